// The references the game's window is measured against: a bare SDL2 program that opens a window
// the way the game does (same hints, size rule, flags and renderer) and draws one frame.
//
//   bare_window                 draws the frame, prints the time to it, quits
//   bare_window --hold SECONDS  then waits for events like an idle game, and prints its peak RSS
//   bare_window --picture       also draws one blended picture over the frame: the least any
//                               program that shows a picture pays the driver (on Mesa's software
//                               GL, compiling the texture's shader), for comparison only
//   bare_window --menu DIR      the same-menu floor: draws the game's first frame as the draw
//                               recorder wrote it (bench/draw_recorder.cpp), its pictures and
//                               labels read from the files rasterised beforehand, every fill, shape
//                               and copy as the game made them: what the game's first frame costs
//                               without the game
//   bare_window --save FILE.bmp after the frame, writes what it drew (to check a floor against
//                               the game's own screenshot)
//   bare_window --renderer gl|software
//                               draws with that renderer, made as the game makes it (default: GL,
//                               software when GL cannot start)
//
// Times are counted from $BAY_BENCH_T0_NS (CLOCK_MONOTONIC nanoseconds taken by the launcher just
// before it started this program), else from the start of main().
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

long long MonotonicNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1'000'000'000LL + t.tv_nsec;
}

long long PeakRssKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atoll(line.c_str() + 6);
    return -1;
}

int SoftwareDriver() {
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, "software") == 0) return i;
    }
    return -1;
}

// Replays a recorded first frame; false (with the reason on stderr) when the files are unusable.
bool DrawRecordedMenu(SDL_Renderer* renderer, const std::string& dir) {
    std::ifstream in(dir + "/draws.txt");
    if (!in) {
        std::fprintf(stderr, "bare_window: no %s/draws.txt\n", dir.c_str());
        return false;
    }
    std::vector<SDL_Texture*> textures;
    auto texture = [&](int n) {
        return n >= 0 && n < static_cast<int>(textures.size()) ? textures[n] : nullptr;
    };
    auto blend = [](int b) { return static_cast<SDL_BlendMode>(b); };
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream w(line);
        std::string step;
        w >> step;
        int r = 0, g = 0, b = 0, a = 0, mode = 0;
        if (step == "size") {
            int width = 0, height = 0, ow = 0, oh = 0;
            w >> width >> height;
            SDL_GetRendererOutputSize(renderer, &ow, &oh);
            if (width != ow || height != oh)
                std::fprintf(stderr, "bare_window: recorded at %dx%d, drawing at %dx%d\n", width, height, ow,
                             oh);
        } else if (step == "texture") {
            int n = 0, width = 0, height = 0;
            w >> n >> width >> height;
            std::vector<Uint32> pixels(static_cast<std::size_t>(width) * height);
            std::ifstream raw(dir + "/texture-" + std::to_string(n) + ".raw", std::ios::binary);
            raw.read(reinterpret_cast<char*>(pixels.data()), static_cast<std::streamsize>(pixels.size() * 4));
            SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                               width, height);
            if (!raw || !t || SDL_UpdateTexture(t, nullptr, pixels.data(), width * 4) != 0) {
                std::fprintf(stderr, "bare_window: texture %d: %s\n", n, raw ? SDL_GetError() : "unreadable");
                return false;
            }
            if (static_cast<int>(textures.size()) <= n) textures.resize(n + 1, nullptr);
            textures[n] = t;
        } else if (step == "clear") {
            w >> r >> g >> b >> a >> mode;
            SDL_SetRenderDrawColor(renderer, r, g, b, a);
            SDL_SetRenderDrawBlendMode(renderer, blend(mode));
            SDL_RenderClear(renderer);
        } else if (step == "clip") {
            SDL_Rect c{};
            if (w >> c.x >> c.y >> c.w >> c.h)
                SDL_RenderSetClipRect(renderer, &c);
            else
                SDL_RenderSetClipRect(renderer, nullptr);
        } else if (step == "fill") {
            SDL_Rect f{};
            w >> f.x >> f.y >> f.w >> f.h >> r >> g >> b >> a >> mode;
            SDL_SetRenderDrawColor(renderer, r, g, b, a);
            SDL_SetRenderDrawBlendMode(renderer, blend(mode));
            SDL_RenderFillRect(renderer, &f);
        } else if (step == "shape") {
            int nv = 0, ni = 0;
            w >> nv >> ni;
            std::vector<SDL_Vertex> v(std::max(0, nv));
            for (auto& x : v) {
                w >> x.position.x >> x.position.y >> r >> g >> b >> a;
                x.color = {static_cast<Uint8>(r), static_cast<Uint8>(g), static_cast<Uint8>(b),
                           static_cast<Uint8>(a)};
            }
            std::vector<int> indices(std::max(0, ni));
            for (int& i : indices) w >> i;
            w >> r >> g >> b >> a >> mode;
            SDL_SetRenderDrawBlendMode(renderer, blend(mode));
            SDL_RenderGeometry(renderer, nullptr, v.data(), nv, ni ? indices.data() : nullptr, ni);
        } else if (step == "copy" || step == "copyex") {
            int n = 0;
            w >> n >> r >> g >> b >> a >> mode;
            SDL_Texture* t = texture(n);
            if (!t) continue;
            SDL_SetTextureColorMod(t, r, g, b);
            SDL_SetTextureAlphaMod(t, a);
            SDL_SetTextureBlendMode(t, blend(mode));
            if (step == "copy") {
                SDL_Rect src{}, dst{};
                w >> src.x >> src.y >> src.w >> src.h >> dst.x >> dst.y >> dst.w >> dst.h;
                SDL_RenderCopy(renderer, t, &src, &dst);
            } else {
                SDL_FRect dst{};
                double angle = 0.0;
                int flip = 0;
                w >> dst.x >> dst.y >> dst.w >> dst.h >> angle >> flip;
                SDL_RenderCopyExF(renderer, t, nullptr, &dst, angle, nullptr,
                                  static_cast<SDL_RendererFlip>(flip));
            }
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const long long start = MonotonicNs();
    const char* t0Text = std::getenv("BAY_BENCH_T0_NS");
    const long long t0 = t0Text && *t0Text ? std::atoll(t0Text) : start;
    double hold = 0.0;
    bool picture = false;
    std::string menu;
    std::string kind;
    std::string save;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--hold") == 0 && i + 1 < argc) hold = std::atof(argv[i + 1]);
        if (std::strcmp(argv[i], "--picture") == 0) picture = true;
        if (std::strcmp(argv[i], "--menu") == 0 && i + 1 < argc) menu = argv[i + 1];
        if (std::strcmp(argv[i], "--renderer") == 0 && i + 1 < argc) kind = argv[i + 1];
        if (std::strcmp(argv[i], "--save") == 0 && i + 1 < argc) save = argv[i + 1];
    }
    // The steps of the start, named as the game's frame trace names them, to set beside its own.
    auto staged = [t0](const char* stage) {
        std::printf("start %.2f %s\n", static_cast<double>(MonotonicNs() - t0) / 1e6, stage);
    };
    staged("loaded");
    if (!kind.empty() && kind != "gl" && kind != "software") {
        std::fprintf(stderr, "bare_window: --renderer is gl or software, not '%s'\n", kind.c_str());
        return 64;
    }

    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 2;
    }
    staged("sdl");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    int height = 960;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0)
        height = std::max(480, usable.h * 9 / 10);
    int width = static_cast<int>(std::lround(height * 1080.0 / 1920.0));
    SDL_Window* window = SDL_CreateWindow("Bare window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 2;
    }
    staged("window");
    // As the game makes them: GL with vsync, or the software renderer straight into the window's
    // memory (without the hint SDL would show that memory through a GL texture).
    SDL_Renderer* renderer = nullptr;
    if (kind != "software")
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer && kind != "gl") {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer = SDL_CreateRenderer(window, SoftwareDriver(), SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 2;
    }
    staged("renderer");
    SDL_SetRenderDrawColor(renderer, 12, 40, 64, 255);
    SDL_RenderClear(renderer);
    if (!menu.empty()) {
        if (!DrawRecordedMenu(renderer, menu)) return 2;
        if (!save.empty()) {
            // Read back before the present: afterwards the back buffer's content is undefined.
            int w = 0, h = 0;
            SDL_GetRendererOutputSize(renderer, &w, &h);
            SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
            if (shot && SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                             shot->pitch) == 0)
                SDL_SaveBMP(shot, save.c_str());
            SDL_FreeSurface(shot);
        }
        SDL_RenderPresent(renderer);
    } else if (picture) {
        // A 256 x 256 gradient with soft edges, blended and stretched over the window.
        constexpr int kSide = 256;
        SDL_Texture* texture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kSide, kSide);
        if (texture) {
            std::vector<Uint32> pixels(kSide * kSide);
            for (int y = 0; y < kSide; ++y)
                for (int x = 0; x < kSide; ++x)
                    pixels[y * kSide + x] = (static_cast<Uint32>(std::min(x, kSide - 1 - x) * 2) << 24) |
                                            (static_cast<Uint32>(x) << 16) | (static_cast<Uint32>(y) << 8) |
                                            0x40u;
            SDL_UpdateTexture(texture, nullptr, pixels.data(), kSide * 4);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        }
        SDL_RenderPresent(renderer);
        if (texture) SDL_DestroyTexture(texture);
    } else {
        SDL_RenderPresent(renderer);
    }
    std::printf("first-frame-ms %.2f\n", static_cast<double>(MonotonicNs() - t0) / 1e6);
    std::fflush(stdout);

    const long long end = MonotonicNs() + static_cast<long long>(hold * 1e9);
    while (MonotonicNs() < end) {
        SDL_Event ev;
        int left = static_cast<int>((end - MonotonicNs()) / 1'000'000);
        if (SDL_WaitEventTimeout(&ev, std::max(1, left)) && ev.type == SDL_QUIT) break;
    }
    std::printf("peak-rss-kb %lld\n", PeakRssKb());
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
