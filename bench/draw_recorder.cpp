// Records what a program draws with SDL's renderer up to its first shown frame, for the same-menu
// floor (bare_window --menu): loaded with LD_PRELOAD into the game, it notes every texture's
// pixels and every clear, fill, shape and copy, with the colours, blending and clipping in force,
// and at the first SDL_RenderPresent writes them to $BAY_BENCH_RECORD_DIR:
//
//   draws.txt     one drawing step a line (see Write below), in order
//   texture-N.raw a texture's pixels, 32-bit ARGB rows without padding
//
// After that frame it only passes the calls on. Never part of the game: the bench builds it.
#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace {

struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<Uint32> argb;  // empty until the texture's pixels are known
};

std::mutex mutex;
std::map<SDL_Texture*, Pixels> textures;
std::vector<std::string> steps;
std::map<SDL_Texture*, int> used;  // textures drawn, by their number in the files
bool done = false;

template <typename F>
F Next(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

bool Recording() { return !done && std::getenv("BAY_BENCH_RECORD_DIR"); }

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
    char buffer[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return buffer;
}

int TextureNumber(SDL_Texture* t) {
    auto it = used.find(t);
    if (it != used.end()) return it->second;
    const int n = static_cast<int>(used.size());
    used.emplace(t, n);
    return n;
}

// The texture's colour and alpha mods and its blending, as the draw finds them.
std::string TextureState(SDL_Texture* t) {
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetTextureColorMod(t, &r, &g, &b);
    SDL_GetTextureAlphaMod(t, &a);
    SDL_GetTextureBlendMode(t, &blend);
    return Format("%d %d %d %d %d", r, g, b, a, static_cast<int>(blend));
}

std::string DrawState(SDL_Renderer* renderer) {
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a);
    SDL_GetRenderDrawBlendMode(renderer, &blend);
    return Format("%d %d %d %d %d", r, g, b, a, static_cast<int>(blend));
}

void Write(SDL_Renderer* renderer) {
    const std::string dir = std::getenv("BAY_BENCH_RECORD_DIR");
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    std::FILE* out = std::fopen((dir + "/draws.txt").c_str(), "w");
    if (!out) return;
    // size W H | texture N W H | clear R G B A BLEND | clip X Y W H | clip none
    // fill X Y W H R G B A BLEND | shape NV NI (x y r g b a)*NV (index)*NI R G B A BLEND
    // copy N R G B A BLEND SX SY SW SH DX DY DW DH | copyex N R G B A BLEND DX DY DW DH ANGLE FLIP
    std::fprintf(out, "size %d %d\n", w, h);
    for (const auto& [texture, n] : used) {
        const Pixels& p = textures[texture];
        std::fprintf(out, "texture %d %d %d\n", n, p.width, p.height);
        std::FILE* raw = std::fopen((dir + "/texture-" + std::to_string(n) + ".raw").c_str(), "wb");
        if (!raw) continue;
        std::vector<Uint32> pixels = p.argb;
        pixels.resize(static_cast<std::size_t>(p.width) * p.height);
        std::fwrite(pixels.data(), 4, pixels.size(), raw);
        std::fclose(raw);
    }
    for (const auto& s : steps) std::fprintf(out, "%s\n", s.c_str());
    std::fclose(out);
}

}  // namespace

extern "C" {

SDL_Texture* SDL_CreateTexture(SDL_Renderer* renderer, Uint32 format, int access, int w, int h) {
    static auto real = Next<SDL_Texture* (*)(SDL_Renderer*, Uint32, int, int, int)>("SDL_CreateTexture");
    SDL_Texture* t = real(renderer, format, access, w, h);
    if (t && Recording()) {
        std::lock_guard lock(mutex);
        textures[t] = Pixels{w, h, {}};
    }
    return t;
}

int SDL_UpdateTexture(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch) {
    static auto real = Next<int (*)(SDL_Texture*, const SDL_Rect*, const void*, int)>("SDL_UpdateTexture");
    if (Recording() && pixels) {
        std::lock_guard lock(mutex);
        auto it = textures.find(texture);
        Uint32 format = 0;
        SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr);
        if (it != textures.end() && format == SDL_PIXELFORMAT_ARGB8888) {
            Pixels& p = it->second;
            SDL_Rect r = rect ? *rect : SDL_Rect{0, 0, p.width, p.height};
            p.argb.resize(static_cast<std::size_t>(p.width) * p.height);
            for (int y = 0; y < r.h && r.y + y < p.height; ++y)
                std::memcpy(&p.argb[static_cast<std::size_t>(r.y + y) * p.width + r.x],
                            static_cast<const Uint8*>(pixels) + static_cast<std::size_t>(y) * pitch,
                            static_cast<std::size_t>(std::min(r.w, p.width - r.x)) * 4);
        }
    }
    return real(texture, rect, pixels, pitch);
}

SDL_Texture* SDL_CreateTextureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
    static auto real = Next<SDL_Texture* (*)(SDL_Renderer*, SDL_Surface*)>("SDL_CreateTextureFromSurface");
    SDL_Texture* t = real(renderer, surface);
    if (t && surface && Recording()) {
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        if (argb) {
            std::lock_guard lock(mutex);
            Pixels p{argb->w, argb->h, {}};
            p.argb.resize(static_cast<std::size_t>(argb->w) * argb->h);
            for (int y = 0; y < argb->h; ++y)
                std::memcpy(
                    &p.argb[static_cast<std::size_t>(y) * argb->w],
                    static_cast<const Uint8*>(argb->pixels) + static_cast<std::size_t>(y) * argb->pitch,
                    static_cast<std::size_t>(argb->w) * 4);
            textures[t] = std::move(p);
            SDL_FreeSurface(argb);
        }
    }
    return t;
}

void SDL_DestroyTexture(SDL_Texture* texture) {
    static auto real = Next<void (*)(SDL_Texture*)>("SDL_DestroyTexture");
    if (Recording()) {
        std::lock_guard lock(mutex);
        // A texture drawn in the frame keeps its pixels for the files.
        if (!used.count(texture)) textures.erase(texture);
    }
    real(texture);
}

int SDL_RenderSetClipRect(SDL_Renderer* renderer, const SDL_Rect* rect) {
    static auto real = Next<int (*)(SDL_Renderer*, const SDL_Rect*)>("SDL_RenderSetClipRect");
    if (Recording()) {
        std::lock_guard lock(mutex);
        steps.push_back(rect ? Format("clip %d %d %d %d", rect->x, rect->y, rect->w, rect->h) : "clip none");
    }
    return real(renderer, rect);
}

int SDL_RenderClear(SDL_Renderer* renderer) {
    static auto real = Next<int (*)(SDL_Renderer*)>("SDL_RenderClear");
    if (Recording()) {
        std::lock_guard lock(mutex);
        steps.push_back("clear " + DrawState(renderer));
    }
    return real(renderer);
}

int SDL_RenderFillRect(SDL_Renderer* renderer, const SDL_Rect* rect) {
    static auto real = Next<int (*)(SDL_Renderer*, const SDL_Rect*)>("SDL_RenderFillRect");
    if (Recording() && rect) {
        std::lock_guard lock(mutex);
        steps.push_back(Format("fill %d %d %d %d ", rect->x, rect->y, rect->w, rect->h) +
                        DrawState(renderer));
    }
    return real(renderer, rect);
}

int SDL_RenderGeometry(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices, int nv,
                       const int* indices, int ni) {
    static auto real = Next<int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Vertex*, int, const int*, int)>(
        "SDL_RenderGeometry");
    if (Recording() && !texture && vertices) {
        std::lock_guard lock(mutex);
        std::string s = Format("shape %d %d", nv, indices ? ni : 0);
        for (int i = 0; i < nv; ++i)
            s += Format(" %.3f %.3f %d %d %d %d", vertices[i].position.x, vertices[i].position.y,
                        vertices[i].color.r, vertices[i].color.g, vertices[i].color.b, vertices[i].color.a);
        for (int i = 0; indices && i < ni; ++i) s += Format(" %d", indices[i]);
        steps.push_back(s + " " + DrawState(renderer));
    }
    return real(renderer, texture, vertices, nv, indices, ni);
}

int SDL_RenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect* dst) {
    static auto real =
        Next<int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_Rect*)>("SDL_RenderCopy");
    if (Recording() && texture) {
        std::lock_guard lock(mutex);
        int w = 0, h = 0, ow = 0, oh = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
        SDL_GetRendererOutputSize(renderer, &ow, &oh);
        SDL_Rect s = src ? *src : SDL_Rect{0, 0, w, h};
        SDL_Rect d = dst ? *dst : SDL_Rect{0, 0, ow, oh};
        steps.push_back(Format("copy %d ", TextureNumber(texture)) + TextureState(texture) +
                        Format(" %d %d %d %d %d %d %d %d", s.x, s.y, s.w, s.h, d.x, d.y, d.w, d.h));
    }
    return real(renderer, texture, src, dst);
}

int SDL_RenderCopyExF(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect* dst,
                      const double angle, const SDL_FPoint* centre, const SDL_RendererFlip flip) {
    static auto real = Next<int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_FRect*, double,
                                    const SDL_FPoint*, SDL_RendererFlip)>("SDL_RenderCopyExF");
    // The game turns whole pictures about their centres only.
    if (Recording() && texture && dst && !src && !centre) {
        std::lock_guard lock(mutex);
        steps.push_back(Format("copyex %d ", TextureNumber(texture)) + TextureState(texture) +
                        Format(" %.3f %.3f %.3f %.3f %.4f %d", dst->x, dst->y, dst->w, dst->h, angle,
                               static_cast<int>(flip)));
    }
    return real(renderer, texture, src, dst, angle, centre, flip);
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
    static auto real = Next<void (*)(SDL_Renderer*)>("SDL_RenderPresent");
    if (Recording()) {
        std::lock_guard lock(mutex);
        Write(renderer);
        done = true;
        textures.clear();
        steps.clear();
    }
    real(renderer);
}

}  // extern "C"
