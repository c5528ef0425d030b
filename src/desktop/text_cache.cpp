#include "desktop/text_cache.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "desktop/text_layout.h"

namespace desktop {

namespace {

constexpr float kShrinkStep = 0.92f;
constexpr float kSmallestShrink = 0.55f;
// Outline thickness as a share of the font size.
constexpr float kOutlineShare = 0.07f;

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
SDL_Color ToSdl(const engine::Color& c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

// Draws `src` over `dst` at (x, y): straight-alpha "over" on ARGB8888 surfaces, which SDL's own
// blitter gets wrong on a transparent destination.
void BlendOver(SDL_Surface* src, SDL_Surface* dst, int x, int y) {
    SDL_Surface* s = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!s) return;
    SDL_LockSurface(s);
    SDL_LockSurface(dst);
    for (int row = 0; row < s->h; ++row) {
        int dy = y + row;
        if (dy < 0 || dy >= dst->h) continue;
        auto* sp = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + row * s->pitch);
        auto* dp = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + dy * dst->pitch);
        for (int col = 0; col < s->w; ++col) {
            int dx = x + col;
            if (dx < 0 || dx >= dst->w) continue;
            Uint32 sv = sp[col];
            float sa = static_cast<float>(sv >> 24) / 255.0f;
            if (sa <= 0.0f) continue;
            Uint32 dv = dp[dx];
            float da = static_cast<float>(dv >> 24) / 255.0f;
            float oa = sa + da * (1.0f - sa);
            auto mix = [&](int shift) {
                float sc = static_cast<float>((sv >> shift) & 0xFF);
                float dc = static_cast<float>((dv >> shift) & 0xFF);
                return static_cast<Uint32>(std::lround((sc * sa + dc * da * (1.0f - sa)) / oa)) << shift;
            };
            dp[dx] = (static_cast<Uint32>(std::lround(oa * 255.0f)) << 24) | mix(16) | mix(8) | mix(0);
        }
    }
    SDL_UnlockSurface(dst);
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
}

int OutlinePixels(const engine::Text& text, int fontPixels) {
    if (text.outline.a <= 0.0f) return 0;
    return std::max(1, static_cast<int>(std::lround(fontPixels * kOutlineShare)));
}

void LayOut(TTF_Font* font, const engine::Text& text, int wrapWidth, int outline, TextFit& fit) {
    auto measure = [font](std::string_view s) {
        int w = 0, h = 0;
        std::string copy(s);
        TTF_SizeUTF8(font, copy.c_str(), &w, &h);
        return w;
    };
    fit = TextFit{};
    fit.outline = outline;
    fit.lines =
        BreakLines(text.text, text.wrap ? std::max(wrapWidth - 2 * outline, 1) : 0, measure, &fit.cutsWord);
    for (auto& line : fit.lines) {
        int w = line.empty() ? 0 : measure(line);
        fit.widths.push_back(w);
        fit.width = std::max(fit.width, w);
    }
    int n = static_cast<int>(fit.lines.size());
    fit.width += 2 * outline;
    fit.height = (n > 0 ? TTF_FontLineSkip(font) * (n - 1) + TTF_FontHeight(font) : 0) + 2 * outline;
}

}  // namespace

std::uint32_t PackColor(const engine::Color& c) {
    SDL_Color s = ToSdl(c);
    return (static_cast<std::uint32_t>(s.a) << 24) | (static_cast<std::uint32_t>(s.r) << 16) |
           (static_cast<std::uint32_t>(s.g) << 8) | s.b;
}

TextFit FitText(FontLibrary& fonts, const engine::Text& text, int fontPixels, int boxWidth, int boxHeight) {
    TextFit fit;
    TTF_Font* font = fonts.Get(fontPixels, text.bold);
    if (!font) return fit;
    LayOut(font, text, boxWidth, OutlinePixels(text, fontPixels), fit);
    fit.fontPixels = fontPixels;
    auto tooBig = [&] { return fit.height > boxHeight || (!text.wrap && fit.width > boxWidth); };
    // Too big for the box, or a word broken between letters: try smaller sizes, measuring only.
    int smallest = std::max(4, static_cast<int>(std::floor(fontPixels * kSmallestShrink)));
    int size = fontPixels;
    while ((tooBig() || fit.cutsWord) && boxHeight > 0 && size > smallest) {
        size = std::max(smallest, static_cast<int>(std::floor(size * kShrinkStep)));
        font = fonts.Get(size, text.bold);
        if (!font) return TextFit{};
        LayOut(font, text, boxWidth, OutlinePixels(text, size), fit);
        fit.fontPixels = size;
    }
    fit.overflows = boxHeight > 0 && tooBig();
    return fit;
}

SDL_Surface* TextCache::Render(const engine::Text& text, int fontPixels, int boxWidth, int boxHeight) {
    TextFit layout = FitText(fonts_, text, fontPixels, boxWidth, boxHeight);
    TTF_Font* font = layout.fontPixels > 0 ? fonts_.Get(layout.fontPixels, text.bold) : nullptr;
    if (!font) return nullptr;
    int outline = layout.outline;
    if (layout.width <= 0 || layout.height <= 0) return nullptr;
    SDL_Surface* block =
        SDL_CreateRGBSurfaceWithFormat(0, layout.width, layout.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!block) return nullptr;
    SDL_FillRect(block, nullptr, 0);
    int skip = TTF_FontLineSkip(font);
    auto lineX = [&](std::size_t i) {
        int free = layout.width - 2 * outline - layout.widths[i];
        switch (text.align) {
            case engine::Text::Align::left:
                return 0;
            case engine::Text::Align::center:
                return free / 2;
            case engine::Text::Align::right:
                return free;
        }
        return 0;
    };
    if (outline > 0) {
        TTF_SetFontOutline(font, outline);
        for (std::size_t i = 0; i < layout.lines.size(); ++i) {
            if (layout.lines[i].empty()) continue;
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, layout.lines[i].c_str(), ToSdl(text.outline))) {
                BlendOver(s, block, lineX(i), static_cast<int>(i) * skip);
                SDL_FreeSurface(s);
            }
        }
        TTF_SetFontOutline(font, 0);
    }
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        if (layout.lines[i].empty()) continue;
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, layout.lines[i].c_str(), ToSdl(text.color))) {
            BlendOver(s, block, lineX(i) + outline, static_cast<int>(i) * skip + outline);
            SDL_FreeSurface(s);
        }
    }
    return block;
}

TextBlock TextCache::Get(const engine::Text& text, float boxWidth, float boxHeight, float pixelScale) {
    TextBlock out;
    out.pixelScale = pixelScale;
    if (text.text.empty() || text.size <= 0.0f) return out;
    Key key{text.text,
            std::max(1, static_cast<int>(std::lround(text.size * pixelScale))),
            text.bold,
            PackColor(text.color),
            PackColor(text.outline),
            static_cast<int>(text.align),
            text.wrap,
            static_cast<int>(std::lround(boxWidth * pixelScale)),
            static_cast<int>(std::lround(boxHeight * pixelScale))};
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        SDL_Surface* s = Render(text, key.fontPixels, key.boxWidth, key.boxHeight);
        it = entries_.emplace(key, TextureFromSurface(renderer_, s)).first;
    }
    it->second.lastUsed = frame_;
    out.texture = it->second.Ref();
    return out;
}

void TextCache::EndFrame(std::uint64_t idleFrames) {
    ++frame_;
    if (frame_ % 60 != 0) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > idleFrames)
            it = entries_.erase(it);
        else
            ++it;
    }
}

}  // namespace desktop
