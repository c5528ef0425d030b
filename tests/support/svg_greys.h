#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cmath>
#include <cstddef>
#include <filesystem>
#include <vector>

namespace bay::testing {

// Grey levels (0..255, by the usual luma weights) of an SVG picture rasterised at the given
// size; empty when it cannot be read or comes out another size.
inline std::vector<int> SvgGreys(const std::filesystem::path& file, int width, int height) {
    std::vector<int> out;
    SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
    if (!rw) return out;
    SDL_Surface* drawn = IMG_LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
    if (!drawn) return out;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(drawn);
    if (!s || s->w != width || s->h != height) {
        if (s) SDL_FreeSurface(s);
        return out;
    }
    out.resize(static_cast<std::size_t>(width * height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Uint32 p = static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
            const double r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            out[static_cast<std::size_t>(y * width + x)] =
                static_cast<int>(std::lround(0.299 * r + 0.587 * g + 0.114 * b));
        }
    SDL_FreeSurface(s);
    return out;
}

}  // namespace bay::testing
