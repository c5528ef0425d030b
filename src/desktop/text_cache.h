#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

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

// How a label's text lays out in a box of `boxWidth` x `boxHeight` pixels, by the renderer's rule:
// at `fontPixels`, made smaller step by step (down to a little over half) while it overflows the
// box or has to cut a word between letters.
struct TextFit {
    std::vector<std::string> lines;
    std::vector<int> widths;  // of each line, without the outline
    int width = 0;            // of the block, outline included
    int height = 0;
    int fontPixels = 0;      // the size it settled at
    int outline = 0;         // pixels of outline around the block
    bool overflows = false;  // still taller (or, unwrapped, wider) than the box at the smallest size
    bool cutsWord = false;   // still cuts a word too wide for a line at the smallest size
};
// `fontPixels` 0 in the result: the font could not be opened.
TextFit FitText(FontLibrary& fonts, const engine::Text& text, int fontPixels, int boxWidth, int boxHeight);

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
