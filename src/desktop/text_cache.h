#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <map>
#include <string>

#include "desktop/fonts.h"
#include "desktop/textures.h"
#include "platform/ui.h"

namespace desktop {

// A label rendered for one pixel scale: the texture holds the laid-out block of lines, which the
// renderer places in the label's box by its alignment.
struct TextBlock {
    TextureRef texture;
    float pixelScale = 1.0f;  // output pixels per reference pixel the block was made for
};

// Rendered labels keyed by everything that changes their pixels. A label that does not fit its
// box is made smaller (down to a little over half its size) before it is allowed to overflow.
class TextCache {
public:
    TextCache(SDL_Renderer* renderer, FontLibrary& fonts) : renderer_(renderer), fonts_(fonts) {}

    // `boxWidth` x `boxHeight` is the label's box in reference pixels, `pixelScale` output pixels
    // per reference pixel.
    TextBlock Get(const engine::Text& text, float boxWidth, float boxHeight, float pixelScale);
    void EndFrame(std::uint64_t idleFrames = 240);
    void Clear() { entries_.clear(); }
    std::size_t Size() const { return entries_.size(); }

private:
    struct Key {
        std::string text;
        int fontPixels;
        bool bold;
        std::uint32_t color;
        std::uint32_t outline;
        int align;
        bool wrap;
        int boxWidth;
        int boxHeight;
        auto Tie() const {
            return std::tie(text, fontPixels, bold, color, outline, align, wrap, boxWidth, boxHeight);
        }
        bool operator<(const Key& o) const { return Tie() < o.Tie(); }
    };
    SDL_Surface* Render(const engine::Text& text, int fontPixels, int boxWidth, int boxHeight);

    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    std::uint64_t frame_ = 1;
    std::map<Key, OwnedTexture> entries_;
};

// Packs a colour into 0xAARRGGBB.
std::uint32_t PackColor(const engine::Color& c);

}  // namespace desktop
