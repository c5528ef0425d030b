#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "desktop/affine.h"
#include "desktop/fonts.h"
#include "desktop/software_shortcuts.h"
#include "desktop/text_cache.h"
#include "desktop/textures.h"
#include "desktop/viewport.h"

namespace engine {
class Application;
class Element;
class Image;
class Text;
class ParticleEffect;
}  // namespace engine

namespace desktop {

// Draws an application's screens with an SDL renderer: every root with a Canvas, children in
// order (later siblings on top), alpha multiplied down the tree, scale and rotation about each
// element's centre, pictures, plain and rounded rectangles, labels and particle effects, in the
// reference space fitted into the output with bars around it.
class SceneRenderer {
public:
    // Pictures come from `workers` (which must outlive the renderer); without any, the renderer
    // makes them itself at once, inside the frame that first shows them (offscreen drawing). With
    // workers, labels at a new scale are rendered on a thread too; `labelReady` is called on that
    // thread when one is done.
    SceneRenderer(SDL_Renderer* renderer, FontLibrary& fonts, PictureWorkers* workers = nullptr,
                  std::function<void()> labelReady = {});
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Clears the whole output and draws one frame (without presenting it). It reads the tree
    // only; the application is needed for its resources and log.
    void Draw(engine::Application& app);
    // Draws a frame with every picture and label in it: waits for those still being made (captures).
    void DrawSettled(engine::Application& app);
    // Uploads the pictures and labels the workers finished; true when any arrived (the frame should
    // be drawn).
    bool UploadFinishedPictures(engine::Log& log);
    // True while pictures or labels asked for are still being made.
    bool PicturesPending() const { return pictures_.Pending() || texts_.Pending(); }
    // Asks for pictures a screen will show, at this output's scale.
    void PreparePictures(engine::Application& app, const std::vector<engine::PictureUse>& pictures);
    // Drops every cached texture.
    void ForgetTextures();
    // Drops the textures of what the screen on show does not have (after its first frame).
    void ForgetOtherScreens(engine::Application& app);
    const Viewport& CurrentViewport() const { return viewport_; }
    // Pictures and labels kept as textures.
    std::size_t TextureCount() const { return pictures_.Size() + texts_.Size(); }
    const PictureCache& Pictures() const { return pictures_; }
    // SDL's software renderer drawing into a window takes shortcuts of the same pixels
    // (software_shortcuts.h); on by itself there, off anywhere else. Off: every copy as SDL makes it.
    void UseSoftwareShortcuts(bool on);
    bool UsesSoftwareShortcuts() const { return software_ != nullptr; }

private:
    // Where an element is drawn and how opaque: none when it is not (hidden, faded out, flat).
    struct Placed {
        Affine m;
        engine::Vec2 size;
        float alpha;
    };
    static std::optional<Placed> Place(const engine::Element& e, const Affine& parent, float parentAlpha);
    // Output pixels per reference pixel a label or picture under `m` is made at.
    float DetailPixelScale(const Affine& m) const;
    static bool ShowsText(const engine::Text& text, float alpha);
    // The labels a frame will draw under `e`, as DrawElement gives them to the text cache.
    void CollectLabels(const engine::Element& e, const Affine& parent, float parentAlpha,
                       std::vector<TextCache::LabelUse>& uses);
    void DrawElement(engine::Application& app, const engine::Element& e, const Affine& parent,
                     float parentAlpha);
    void DrawImage(engine::Application& app, const engine::Image& img, const Affine& m, engine::Vec2 size,
                   float alpha);
    void DrawText(const engine::Text& text, const Affine& m, engine::Vec2 size, float alpha);
    void DrawParticles(engine::Application& app, const engine::ParticleEffect& fx, const Affine& m,
                       engine::Vec2 size, float alpha);
    void FillRect(const Affine& m, engine::RectF local, engine::Color color, float alpha);
    // Draws a texture over a rectangle of the element's own space.
    // `additive` adds its light to what lies under it (glowing particles).
    void DrawTexture(const TextureRef& t, const Affine& m, engine::RectF local, engine::Color tint,
                     float alpha, bool additive = false);

    SDL_Renderer* renderer_;
    std::unique_ptr<PictureWorkers> ownWorkers_;
    PictureCache pictures_;
    TextCache texts_;
    std::vector<TextCache::LabelUse> labelUses_;  // a frame's labels, kept for its capacity
    Viewport viewport_;
    SDL_Rect clip_{};                     // the reference screen in the output, where everything is drawn
    std::uint64_t drawnScreenLoads_ = 0;  // the application's screen loads at the last frame drawn
    std::unique_ptr<desktop::SoftwareShortcuts> software_;
};

// The colour of the bars beside the reference screen.
inline constexpr SDL_Color kLetterboxColor{8, 20, 32, 255};

}  // namespace desktop
