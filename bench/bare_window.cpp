// The reference the game's window is measured against: a bare SDL2 program that opens a window
// the way the game does (same hints, size rule, flags and renderer) and draws one frame.
//
//   bare_window                 draws the frame, prints the time to it, quits
//   bare_window --hold SECONDS  then waits for events like an idle game, and prints its peak RSS
//   bare_window --picture       also draws one blended picture over the frame: the least any
//                               program that shows a picture pays the driver (on Mesa's software
//                               GL, compiling the texture's shader), for comparison only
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

}  // namespace

int main(int argc, char** argv) {
    const long long start = MonotonicNs();
    const char* t0Text = std::getenv("BAY_BENCH_T0_NS");
    const long long t0 = t0Text && *t0Text ? std::atoll(t0Text) : start;
    double hold = 0.0;
    bool picture = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--hold") == 0 && i + 1 < argc) hold = std::atof(argv[i + 1]);
        if (std::strcmp(argv[i], "--picture") == 0) picture = true;
    }

    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 2;
    }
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
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 2;
    }
    SDL_SetRenderDrawColor(renderer, 12, 40, 64, 255);
    SDL_RenderClear(renderer);
    if (picture) {
        // A 256 x 256 gradient with soft edges, blended and stretched over the window.
        constexpr int kSide = 256;
        SDL_Texture* texture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kSide, kSide);
        if (texture) {
            std::vector<Uint32> pixels(kSide * kSide);
            for (int y = 0; y < kSide; ++y)
                for (int x = 0; x < kSide; ++x)
                    pixels[y * kSide + x] = (static_cast<Uint32>(std::min(x, kSide - 1 - x) * 2) << 24) |
                                            (static_cast<Uint32>(x) << 16) | (static_cast<Uint32>(y) << 8) | 0x40u;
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
