#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <map>
#include <optional>
#include <tuple>

#include "desktop/textures.h"

namespace desktop {

// Upright copies of pictures and half-transparent fills for SDL's software renderer drawing into
// a window, with less work than SDL's calls do for them and the very pixels they draw (the
// renderers' tests compare the two on every screen of the game):
// - a picture without transparency, shown at its own size and neither tinted nor faded, is
//   copied where SDL would blend it pixel by pixel;
// - a picture shown at a size other than its pixels' (a panel rasterised in its own shape and
//   stretched to its box) is scaled once into a texture of the shown size, kept while it is
//   shown at that size frame after frame, and blended from there. SDL_RenderCopy scales it
//   into a temporary picture of that size for every draw, then blends that, the same way.
// - a half-transparent fill (the dimming behind a panel, the black panel's fade) is blended
//   into the window's pixels four at a time, by SDL's own arithmetic, where SDL_RenderFillRect
//   blends one channel of one pixel at a time.
// Only for a window without an alpha channel (what an opaque copy leaves in it is the same).
class SoftwareShortcuts {
public:
    SoftwareShortcuts(SDL_Renderer* renderer, SDL_Window* window) : renderer_(renderer), window_(window) {}
    SoftwareShortcuts(const SoftwareShortcuts&) = delete;
    SoftwareShortcuts& operator=(const SoftwareShortcuts&) = delete;

    // Draws the `src` part of `t` over `dst` with the colour, alpha and blend mode set on the
    // texture, as SDL_RenderCopy would; `clip` is the clip rectangle set on the renderer.
    void Copy(const TextureRef& t, const SDL_Rect& src, const SDL_Rect& dst, const SDL_Rect& clip);
    // Fills `rect` with `color` blended by its alpha (SDL_BLENDMODE_BLEND), as SDL_RenderFillRect
    // would with that clip rectangle.
    void BlendFill(const SDL_Rect& rect, SDL_Color color, const SDL_Rect& clip);
    // After each frame: drops the scaled pictures the frame did not draw.
    void EndFrame();
    // Scaled pictures kept, and their pixels.
    std::size_t ScaledCount() const;
    std::int64_t ScaledPixels() const { return scaledPixels_; }

private:
    struct Key {
        std::uintptr_t source;  // the source texture's number (see Number)
        int width;
        int height;
        bool operator<(const Key& o) const {
            return std::tie(source, width, height) < std::tie(o.source, o.width, o.height);
        }
    };
    struct Scaled {
        std::optional<OwnedTexture> texture;  // none until the size is seen a second time
        std::uint64_t lastUsed = 0;
    };
    // A number for the texture that no other texture gets, also one made later at its address.
    std::uintptr_t Number(SDL_Texture* texture);
    // The whole of `t` scaled to `width` x `height`, made or kept; empty the first time that size
    // is asked for (a size seen once, as in the frames of a panel growing, is not worth keeping).
    SDL_Texture* ScaledCopy(const TextureRef& t, int width, int height);
    SDL_Texture* MakeScaled(SDL_Texture* source, int width, int height);

    SDL_Renderer* renderer_;
    SDL_Window* window_;
    std::uintptr_t numbers_ = 0;
    std::uint64_t frame_ = 1;
    std::map<Key, Scaled> scaled_;
    std::int64_t scaledPixels_ = 0;
};

}  // namespace desktop
