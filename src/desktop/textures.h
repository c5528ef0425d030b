#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "desktop/picture_jobs.h"
#include "platform/geometry.h"
#include "platform/services.h"

namespace engine {
class Log;
class Resources;
}  // namespace engine

namespace desktop {

// A texture and the size it was made at, in pixels.
struct TextureRef {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    // The block from the top-left corner known to have no transparent pixel (0 x 0: none known).
    int opaqueWidth = 0;
    int opaqueHeight = 0;
    explicit operator bool() const { return texture != nullptr; }
    // No pixel of `r` is transparent.
    bool OpaqueIn(const SDL_Rect& r) const {
        return r.x >= 0 && r.y >= 0 && r.x + r.w <= opaqueWidth && r.y + r.h <= opaqueHeight;
    }
};

// Owns one texture; frees it with its renderer still alive.
struct OwnedTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    std::uint64_t lastUsed = 0;
    int opaqueWidth = 0;  // as in TextureRef
    int opaqueHeight = 0;
    OwnedTexture() = default;
    OwnedTexture(SDL_Texture* t, int w, int h) : texture(t), width(w), height(h) {}
    OwnedTexture(OwnedTexture&& o) noexcept
        : texture(o.texture),
          width(o.width),
          height(o.height),
          lastUsed(o.lastUsed),
          opaqueWidth(o.opaqueWidth),
          opaqueHeight(o.opaqueHeight) {
        o.texture = nullptr;
    }
    OwnedTexture& operator=(OwnedTexture&&) = delete;
    OwnedTexture(const OwnedTexture&) = delete;
    ~OwnedTexture() {
        if (texture) SDL_DestroyTexture(texture);
    }
    TextureRef Ref() const { return {texture, width, height, opaqueWidth, opaqueHeight}; }
};

// A white rounded rectangle's pixels, its edges smooth (each pixel's alpha its share inside the
// outline), to be tinted.
Pixels RoundedRectPixels(int width, int height, int radius);

// Makes a texture from a surface (which it frees), with alpha blending and smooth scaling.
OwnedTexture TextureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface);

// The pixel size a picture is rasterised at for a box of `width` x `height` pixels (clamped to
// what a texture may be); a PNG always comes at its own size, named 0 x 0.
PictureKey PixelKey(const std::string& path, bool svg, int width, int height);
// The part of an element's box a picture covers: all of it, or (keeping its proportions) the
// largest centred box of its own shape.
engine::RectF FittedBox(engine::Vec2 size, bool preserveAspect, std::optional<std::pair<float, float>> own);
// Asks the workers for the pictures a screen will show, for an output scaled by `scale` from the
// reference space: before a renderer exists (the window's start) or from the picture cache.
void RequestPicturesAhead(PictureWorkers& workers, engine::Resources& resources,
                          const std::vector<engine::PictureUse>& pictures, float scale);

// Pictures as textures at the size they are shown at, and rounded rectangles. The pixels come
// from the workers: a picture asked for the first time (or at a new size) is drawn at another size
// it has (scaled) or not at all until its pixels are ready, and never rasterised inside a frame
// unless the workers have no threads. Entries not used for a while are dropped, so pictures that
// change size (a slider's fill) do not pile up.
class PictureCache {
public:
    PictureCache(SDL_Renderer* renderer, PictureWorkers& workers) : renderer_(renderer), workers_(workers) {}

    // Uploads what the workers finished (main thread, before drawing); how many textures it made.
    int UploadFinished(engine::Log& log);
    // The picture for a resource path at about `width` x `height` pixels: an SVG rasterised so that
    // it covers that size (the renderer scales it the rest of the way), a PNG at its own size.
    // While that is being made: the same picture at another size, else empty. Empty as well when
    // the picture is missing or unreadable (logged once).
    TextureRef Picture(engine::Resources& resources, engine::Log& log, const std::string& path, int width,
                       int height);
    // Asks for pictures ahead of time at `scale` pixels per reference unit (the next screen's).
    void Prepare(engine::Resources& resources, const std::vector<engine::PictureUse>& pictures, float scale);
    // True while pictures asked for are not textures yet.
    bool Pending() const { return workers_.Busy(); }
    // Waits for the workers and uploads what they made.
    void Settle(engine::Log& log);
    // The picture's own size in its units (SVG width/height or viewBox, PNG pixels); empty when
    // unknown.
    std::optional<std::pair<float, float>> IntrinsicSize(engine::Resources& resources,
                                                         const std::string& path);
    // A white rounded rectangle with smooth edges, to be tinted.
    TextureRef RoundedRect(int width, int height, int radius);

    // Call once a frame after drawing; drops what went unused for `idleFrames` frames, the sizes a
    // picture was shown at before its new one arrived, and queued work nobody wants any more.
    void EndFrame(std::uint64_t idleFrames = 240);
    // Before EndFrame: drops every texture this frame did not draw, but for pictures in `paths`
    // (what the screen on show has, hidden or faded out) that it drew at no size.
    void ForgetAllBut(const std::set<std::string, std::less<>>& paths);
    void Clear();
    std::size_t Size() const { return textures_.size(); }
    std::vector<PictureKey> Keys() const {
        std::vector<PictureKey> keys;
        for (const auto& entry : textures_) keys.push_back(entry.first);
        return keys;
    }
    bool Has(const std::string& path, int width, int height) const {
        return textures_.count(PictureKey{path, width, height}) > 0;
    }

private:
    struct Source {
        std::optional<std::filesystem::path> file;
        bool svg = false;
        std::optional<std::pair<float, float>> size;
        bool reported = false;
        bool unreadable = false;  // no texture could be made of it
    };
    Source& Find(engine::Resources& resources, const std::string& path);
    TextureRef StandIn(const std::string& path);

    SDL_Renderer* renderer_;
    PictureWorkers& workers_;
    std::uint64_t frame_ = 1;
    std::map<std::string, Source, std::less<>> sources_;
    std::map<PictureKey, OwnedTexture> textures_;
    std::set<PictureKey> wanted_;         // asked for to draw this frame
    std::set<std::string> arrivedPaths_;  // pictures uploaded this frame
};

}  // namespace desktop
