// The software renderer's shortcuts against SDL's own calls, pixel for pixel, on the cases the
// screens of the game may not reach: every alpha of a blended fill over every channel value, with
// the fill cut by the clip rectangle and rows of any length; scaled copies cut by the clip, and a
// texture made where an earlier one was.
#ifdef BAY_HAVE_DESKTOP

#include "desktop/software_shortcuts.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "desktop/sdl_session.h"

namespace {

constexpr int kWidth = 131, kHeight = 83;  // rows whose length is no multiple of four

class SoftwareShortcutPixels : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    void SetUp() override {
        ASSERT_TRUE(sdl.Ok()) << sdl.Error();
        window = SDL_CreateWindow("test", 0, 0, kWidth, kHeight, 0);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
            SDL_RendererInfo info;
            if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::string(info.name) == "software")
                renderer = SDL_CreateRenderer(window, i, SDL_RENDERER_SOFTWARE);
        }
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        ASSERT_EQ(SDL_GetWindowSurface(window)->format->format, SDL_PIXELFORMAT_XRGB8888);
        // Every value of every channel somewhere in the window.
        std::vector<Uint32> pattern(kWidth * kHeight);
        for (std::size_t i = 0; i < pattern.size(); ++i)
            pattern[i] = 0xFF000000u | static_cast<Uint32>((i * 7) % 256) << 16 |
                         static_cast<Uint32>((i * 13 + 5) % 256) << 8 |
                         static_cast<Uint32>((i * 31 + 11) % 256);
        background = Texture(pattern, kWidth, kHeight);
        SDL_SetTextureBlendMode(background, SDL_BLENDMODE_NONE);
    }
    void TearDown() override {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
    }

    SDL_Texture* Texture(const std::vector<Uint32>& argb, int w, int h) {
        SDL_Texture* t =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        SDL_UpdateTexture(t, nullptr, argb.data(), w * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        return t;
    }
    // Starts a drawing: the pattern everywhere, and the clip rectangle set.
    void Begin(const SDL_Rect& clip) {
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_RenderCopy(renderer, background, nullptr, nullptr);
        SDL_RenderSetClipRect(renderer, &clip);
    }
    std::vector<Uint32> Pixels() {
        std::vector<Uint32> out(kWidth * kHeight);
        SDL_RenderFlush(renderer);
        EXPECT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), kWidth * 4),
                  0);
        return out;
    }

    desktop::SdlSession sdl{desktop::SdlSession::Use::window};
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* background = nullptr;
};

TEST_F(SoftwareShortcutPixels, ABlendedFillGivesSdlsPixelsForEveryAlphaAndColour) {
    desktop::SoftwareShortcuts shortcuts(renderer, window);
    const SDL_Rect clip{2, 1, 125, 80};
    const SDL_Rect rects[] = {{-5, -3, 150, 90}, {3, 2, 1, 1}, {4, 5, 3, 9}, {9, 7, 110, 70}};
    const SDL_Color colours[] = {{0, 0, 0, 0}, {255, 255, 255, 0}, {200, 31, 97, 0}};
    for (int alpha = 0; alpha < 256; ++alpha)
        for (SDL_Color colour : colours) {
            colour.a = static_cast<Uint8>(alpha);
            Begin(clip);
            for (const SDL_Rect& r : rects) shortcuts.BlendFill(r, colour, clip);
            const std::vector<Uint32> fast = Pixels();
            Begin(clip);
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, colour.a);
            for (const SDL_Rect& r : rects) SDL_RenderFillRect(renderer, &r);
            const std::vector<Uint32> plain = Pixels();
            int differing = 0;
            for (std::size_t i = 0; i < plain.size(); ++i) differing += fast[i] != plain[i];
            ASSERT_EQ(differing, 0) << "alpha " << alpha << ", colour " << int{colour.r} << ","
                                    << int{colour.g} << "," << int{colour.b};
        }
}

TEST_F(SoftwareShortcutPixels, ScaledCopiesGiveSdlsPixelsWhereverTheyLieAndWhateverTheTextureWas) {
    // A picture with every kind of pixel: opaque, half and fully transparent.
    auto picture = [](Uint32 seed) {
        std::vector<Uint32> argb(23 * 17);
        for (std::size_t i = 0; i < argb.size(); ++i)
            argb[i] = static_cast<Uint32>((i * 37 + seed) % 256) << 24 |
                      static_cast<Uint32>(i * 2654435761u + seed * 7919u) >> 8;
        return argb;
    };
    const SDL_Rect clip{2, 1, 125, 80};
    // Inside the clip rectangle (kept from the second frame on), and cut by it (scaled as SDL
    // scales it: from the part of the picture left).
    const SDL_Rect places[] = {{5, 4, 101, 67}, {-10, 20, 120, 70}};
    desktop::SoftwareShortcuts shortcuts(renderer, window);
    // Textures made and dropped one after another, each drawn for three frames: where one is
    // made at the address of the one before, its own pixels must be scaled, not the kept ones.
    SDL_Texture* previous = nullptr;
    int sameAddress = 0;
    for (Uint32 seed = 1; seed <= 24; ++seed) {
        SDL_Texture* t = Texture(picture(seed), 23, 17);
        if (t == previous) ++sameAddress;
        SDL_SetTextureAlphaMod(t, static_cast<Uint8>(150 + seed));
        SDL_SetTextureColorMod(t, 250, 128, 255);
        const desktop::TextureRef ref{t, 23, 17};
        for (int frame = 0; frame < 3; ++frame) {
            Begin(clip);
            for (const SDL_Rect& dst : places) shortcuts.Copy(ref, {0, 0, 23, 17}, dst, clip);
            const std::vector<Uint32> fast = Pixels();
            shortcuts.EndFrame();
            Begin(clip);
            for (const SDL_Rect& dst : places) SDL_RenderCopy(renderer, t, nullptr, &dst);
            ASSERT_TRUE(fast == Pixels()) << "picture " << seed << ", frame " << frame;
        }
        EXPECT_EQ(shortcuts.ScaledCount(), 1u) << "the copy inside the clip is kept";
        SDL_DestroyTexture(t);
        previous = t;
    }
    RecordProperty("texturesMadeWhereTheLastOneWas", sameAddress);
}

}  // namespace

#endif  // BAY_HAVE_DESKTOP
