#include "desktop/software_shortcuts.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace desktop {

namespace {

// Smaller scaled draws cost little to scale again.
constexpr std::int64_t kSmallestScaledPixels = 64 * 64;
// What the kept scaled pictures may hold at most (some frames' worth; a full screen at 1080 x
// 1920 is 2 million): past it a picture is scaled for each draw, as SDL does.
constexpr std::int64_t kMostScaledPixels = 8 * 1024 * 1024;

bool Inside(const SDL_Rect& r, const SDL_Rect& clip) {
    return r.x >= clip.x && r.y >= clip.y && r.x + r.w <= clip.x + clip.w && r.y + r.h <= clip.y + clip.h;
}

struct Modulation {
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    static Modulation Of(SDL_Texture* t) {
        Modulation m;
        SDL_GetTextureColorMod(t, &m.r, &m.g, &m.b);
        SDL_GetTextureAlphaMod(t, &m.a);
        SDL_GetTextureBlendMode(t, &m.blend);
        return m;
    }
    void SetOn(SDL_Texture* t) const {
        SDL_SetTextureColorMod(t, r, g, b);
        SDL_SetTextureAlphaMod(t, a);
        SDL_SetTextureBlendMode(t, blend);
    }
    bool Untouched() const { return (r & g & b & a) == 255; }
};

// SDL's blend of a colour over a window pixel without alpha (SDL_BlendFillRect_RGB888): each
// channel d becomes d * (255 - a) / 255 + c * a / 255, divisions rounding down, and the top byte
// is cleared. x / 255 == (x + 1 + (x >> 8)) >> 8 for every x below 65535, which lets sixteen-bit
// lanes do the division.
void BlendRow(Uint32* row, int width, const Uint8 (&add)[3], Uint8 inverse) {
    int x = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i inv = _mm_set1_epi16(static_cast<short>(inverse));
    const __m128i one = _mm_set1_epi16(1);
    // Pixels are B, G, R, X in memory.
    const __m128i plus = _mm_setr_epi16(add[2], add[1], add[0], 0, add[2], add[1], add[0], 0);
    const __m128i rgb = _mm_set1_epi32(0x00FFFFFF);
    auto blend = [&](__m128i wide) {
        const __m128i product = _mm_mullo_epi16(wide, inv);
        const __m128i share =
            _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(product, one), _mm_srli_epi16(product, 8)), 8);
        return _mm_add_epi16(share, plus);
    };
    for (; x + 4 <= width; x += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        const __m128i out =
            _mm_packus_epi16(blend(_mm_unpacklo_epi8(p, zero)), blend(_mm_unpackhi_epi8(p, zero)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_and_si128(out, rgb));
    }
#endif
    for (; x < width; ++x) {
        const Uint32 p = row[x];
        auto channel = [&](int shift, Uint8 colour) {
            return (((p >> shift) & 0xFFu) * inverse / 255u + colour) << shift;
        };
        row[x] = channel(16, add[0]) | channel(8, add[1]) | channel(0, add[2]);
    }
}

}  // namespace

void SoftwareShortcuts::BlendFill(const SDL_Rect& rect, SDL_Color color, const SDL_Rect& clip) {
    SDL_Surface* surface = SDL_GetRenderTarget(renderer_) ? nullptr : SDL_GetWindowSurface(window_);
    SDL_Rect area{};
    if (!surface || surface->format->format != SDL_PIXELFORMAT_XRGB8888 || SDL_MUSTLOCK(surface)) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        SDL_RenderFillRect(renderer_, &rect);
        return;
    }
    const SDL_Rect bounds{0, 0, surface->w, surface->h};
    if (!SDL_IntersectRect(&rect, &clip, &area) || !SDL_IntersectRect(&area, &bounds, &area)) return;
    SDL_RenderFlush(renderer_);  // what SDL was asked to draw before lies under the fill
    auto share = [&](Uint8 c) { return static_cast<Uint8>(unsigned{c} * color.a / 255u); };
    const Uint8 add[3] = {share(color.r), share(color.g), share(color.b)};
    const Uint8 inverse = static_cast<Uint8>(255 - color.a);
    for (int y = area.y; y < area.y + area.h; ++y)
        BlendRow(
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch) + area.x,
            area.w, add, inverse);
}

void SoftwareShortcuts::Copy(const TextureRef& t, const SDL_Rect& src, const SDL_Rect& dst,
                             const SDL_Rect& clip) {
    const Modulation m = Modulation::Of(t.texture);
    if (src.w == dst.w && src.h == dst.h) {
        // Blending an opaque pixel without modulation puts the picture's colour in the window
        // (whose pixels have no alpha to keep): what a plain copy does, some three times faster.
        if (t.OpaqueIn(src) && m.blend == SDL_BLENDMODE_BLEND && m.Untouched()) {
            SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_NONE);
            SDL_RenderCopy(renderer_, t.texture, &src, &dst);
            SDL_SetTextureBlendMode(t.texture, m.blend);
            return;
        }
        SDL_RenderCopy(renderer_, t.texture, &src, &dst);
        return;
    }
    // SDL scales a draw that lies within the clip rectangle whole into a picture of the drawn
    // size, then blends that; one the clip cuts it scales from the part of the source left
    // (which a kept whole copy would not match), so that one is drawn as SDL draws it.
    const bool whole = src.x == 0 && src.y == 0 && src.w == t.width && src.h == t.height;
    if (whole && Inside(dst, clip) && std::int64_t{dst.w} * dst.h >= kSmallestScaledPixels)
        if (SDL_Texture* scaled = ScaledCopy(t, dst.w, dst.h)) {
            m.SetOn(scaled);
            SDL_RenderCopy(renderer_, scaled, nullptr, &dst);
            return;
        }
    SDL_RenderCopy(renderer_, t.texture, &src, &dst);
}

std::uintptr_t SoftwareShortcuts::Number(SDL_Texture* texture) {
    auto number = reinterpret_cast<std::uintptr_t>(SDL_GetTextureUserData(texture));
    if (number == 0) {
        number = ++numbers_;
        SDL_SetTextureUserData(texture, reinterpret_cast<void*>(number));
    }
    return number;
}

SDL_Texture* SoftwareShortcuts::ScaledCopy(const TextureRef& t, int width, int height) {
    Scaled& entry = scaled_[Key{Number(t.texture), width, height}];
    const bool seenBefore = entry.lastUsed != 0;
    entry.lastUsed = frame_;
    if (entry.texture) return entry.texture->texture;
    const std::int64_t pixels = std::int64_t{width} * height;
    if (!seenBefore || scaledPixels_ + pixels > kMostScaledPixels) return nullptr;
    SDL_Texture* made = MakeScaled(t.texture, width, height);
    if (!made) return nullptr;
    entry.texture.emplace(made, width, height);
    scaledPixels_ += pixels;
    return made;
}

SDL_Texture* SoftwareShortcuts::MakeScaled(SDL_Texture* source, int width, int height) {
    // The temporary picture SDL scales into has the source's format; that is the one case
    // checked to give the same pixels.
    Uint32 format = 0;
    int access = 0;
    if (SDL_QueryTexture(source, &format, &access, nullptr, nullptr) != 0 ||
        format != SDL_PIXELFORMAT_ARGB8888)
        return nullptr;
    SDL_Texture* scaled = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!scaled) return nullptr;
    // Scaled as SDL scales into its temporary picture: linear, not blended, not modulated.
    SDL_ScaleMode scaleMode = SDL_ScaleModeLinear;
    SDL_GetTextureScaleMode(source, &scaleMode);
    SDL_SetTextureScaleMode(scaled, scaleMode);
    const Modulation m = Modulation::Of(source);
    Modulation{255, 255, 255, 255, SDL_BLENDMODE_NONE}.SetOn(source);
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    bool ok = SDL_SetRenderTarget(renderer_, scaled) == 0 &&
              SDL_RenderCopy(renderer_, source, nullptr, nullptr) == 0;
    ok = SDL_SetRenderTarget(renderer_, target) == 0 && ok;
    m.SetOn(source);
    if (!ok) {
        SDL_DestroyTexture(scaled);
        return nullptr;
    }
    return scaled;
}

void SoftwareShortcuts::EndFrame() {
    for (auto it = scaled_.begin(); it != scaled_.end();) {
        if (it->second.lastUsed < frame_) {
            if (const auto& t = it->second.texture) scaledPixels_ -= std::int64_t{t->width} * t->height;
            it = scaled_.erase(it);
        } else {
            ++it;
        }
    }
    ++frame_;
}

std::size_t SoftwareShortcuts::ScaledCount() const {
    std::size_t n = 0;
    for (const auto& [key, entry] : scaled_) n += entry.texture.has_value();
    return n;
}

}  // namespace desktop
