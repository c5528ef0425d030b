// Labels at a new pixel scale (a resize of the window, a label growing in a pulse) are rendered
// away from the frames: the texture already made stands in, scaled, until the sharp one arrives.
#ifdef BAY_HAVE_DESKTOP

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/fonts.h"
#include "desktop/sdl_session.h"
#include "desktop/text_cache.h"
#include "platform/ui.h"

namespace {

class Labels : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sdl.Ok()) << sdl.Error();
        if (!fonts.Usable()) GTEST_SKIP() << "no font installed";
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface, nullptr);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
        label.text = "Doubloons 12";
        label.size = 40.0f;
        label.outline = {0.0f, 0.0f, 0.0f, 1.0f};
    }
    void TearDown() override {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }

    desktop::SdlSession sdl{desktop::SdlSession::Use::offscreen};
    desktop::FontLibrary fonts{desktop::LocateFonts()};
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    engine::Text label;
};

TEST_F(Labels, ANewScaleIsDrawnFromTheOldTextureUntilTheSharpOneArrives) {
    desktop::TextCache cache(renderer, fonts, true);
    desktop::TextBlock first = cache.Get(label, 400.0f, 60.0f, 1.0f);
    ASSERT_TRUE(first.texture) << "a label seen for the first time is made in its frame";
    EXPECT_FALSE(cache.Pending());
    const int firstWidth = first.texture.width;

    cache.EndFrame();
    cache.NewScale();  // the window was resized
    desktop::TextBlock standIn = cache.Get(label, 400.0f, 60.0f, 1.5f);
    EXPECT_EQ(standIn.texture.texture, first.texture.texture);
    EXPECT_FLOAT_EQ(standIn.pixelScale, 1.0f) << "drawn scaled from the size it was made at";
    EXPECT_TRUE(cache.Pending());
    cache.EndFrame();
    cache.Settle();
    EXPECT_FALSE(cache.Pending());
    desktop::TextBlock sharp = cache.Get(label, 400.0f, 60.0f, 1.5f);
    ASSERT_TRUE(sharp.texture);
    EXPECT_FLOAT_EQ(sharp.pixelScale, 1.5f);
    EXPECT_NEAR(sharp.texture.width, firstWidth * 1.5, firstWidth * 0.1);
    cache.EndFrame();
    EXPECT_EQ(cache.Size(), 1u) << "the stand-in outlived its replacement";

    // A new text has nothing to stand in for it: made at once, never missing from a frame.
    label.text = "Doubloons 13";
    desktop::TextBlock changed = cache.Get(label, 400.0f, 60.0f, 1.5f);
    EXPECT_TRUE(changed.texture);
    EXPECT_FLOAT_EQ(changed.pixelScale, 1.5f);
    EXPECT_FALSE(cache.Pending());
}

// A window dragged through many sizes: the sizes it only passed through are dropped from the
// worker's queue, the last one arrives, and no texture of the way is left behind; meanwhile the
// main thread renders labels of its own with its own fonts.
TEST_F(Labels, SizesADragPassedThroughAreDroppedAndTheLastOneStays) {
    desktop::TextCache cache(renderer, fonts, true);
    ASSERT_TRUE(cache.Get(label, 400.0f, 60.0f, 1.0f).texture);
    engine::Text counter;
    counter.size = 30.0f;
    float scale = 1.0f;
    for (int step = 1; step <= 20; ++step) {
        scale = 1.0f + 0.05f * static_cast<float>(step);
        cache.NewScale();
        cache.UploadFinished();
        EXPECT_TRUE(cache.Get(label, 400.0f, 60.0f, scale).texture) << "never missing at step " << step;
        counter.text = std::to_string(step);
        EXPECT_TRUE(cache.Get(counter, 100.0f, 40.0f, scale).texture);
        cache.EndFrame();
    }
    cache.Settle();
    desktop::TextBlock last = cache.Get(label, 400.0f, 60.0f, scale);
    EXPECT_FLOAT_EQ(last.pixelScale, scale);
    cache.EndFrame();
    EXPECT_FALSE(cache.Pending());
    EXPECT_EQ(cache.Size(), 2u) << "the label and the last counter, nothing of the way";
}

// A label growing in a pulse at the same output scale keeps its rest texture: back at rest it
// is drawn from it at once, with nothing to render again.
TEST_F(Labels, APulseKeepsTheRestTexture) {
    desktop::TextCache cache(renderer, fonts, true);
    desktop::TextBlock rest = cache.Get(label, 400.0f, 60.0f, 1.0f);
    ASSERT_TRUE(rest.texture);
    cache.EndFrame();
    EXPECT_EQ(cache.Get(label, 400.0f, 60.0f, 1.25f).texture.texture, rest.texture.texture);
    cache.EndFrame();
    cache.Settle();
    EXPECT_FLOAT_EQ(cache.Get(label, 400.0f, 60.0f, 1.25f).pixelScale, 1.25f);
    cache.EndFrame();
    desktop::TextBlock back = cache.Get(label, 400.0f, 60.0f, 1.0f);
    EXPECT_EQ(back.texture.texture, rest.texture.texture);
    EXPECT_FLOAT_EQ(back.pixelScale, 1.0f);
    EXPECT_FALSE(cache.Pending());
}

// Without a worker (offscreen captures) every scale is rendered in the frame that asks for it.
TEST_F(Labels, WithoutAWorkerEveryScaleIsMadeAtOnce) {
    desktop::TextCache cache(renderer, fonts);
    ASSERT_TRUE(cache.Get(label, 400.0f, 60.0f, 1.0f).texture);
    desktop::TextBlock bigger = cache.Get(label, 400.0f, 60.0f, 2.0f);
    EXPECT_FLOAT_EQ(bigger.pixelScale, 2.0f);
    EXPECT_FALSE(cache.Pending());
}

// The pixels of a texture, copied 1:1 into a clean target of its size.
std::vector<Uint32> PixelsOf(SDL_Renderer* renderer, const desktop::TextureRef& t) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_NONE);
    SDL_Rect box{0, 0, t.width, t.height};
    SDL_RenderCopy(renderer, t.texture, nullptr, &box);
    std::vector<Uint32> pixels(static_cast<std::size_t>(t.width) * static_cast<std::size_t>(t.height));
    SDL_RenderReadPixels(renderer, &box, SDL_PIXELFORMAT_ARGB8888, pixels.data(), t.width * 4);
    return pixels;
}

// A frame showing several labels for the first time (a story message opening): rendered side by
// side before it is drawn, on threads with fonts of their own, the very pixels one thread makes
// alone; the frame's drawing then finds each of them made.
TEST_F(Labels, AFramesNewLabelsRenderedSideBySideMatchOneByOne) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 1024, 512, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(target, nullptr);
    SDL_Renderer* wide = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(wide, nullptr);
    struct Shown {
        engine::Text text;
        float width = 0.0f, height = 0.0f, scale = 1.0f;
    };
    const char* texts[] = {"Ahoy!",
                           "The tide turns at dawn; stow the doubloons below deck and keep watch.",
                           "Chapter 3",
                           "Captain",
                           "12 / 40",
                           "A long tale of sea and salt, told twice over, line after line, until the box "
                           "can hold no more and the words must shrink."};
    constexpr int kLabels = 6;
    Shown shown[kLabels];
    for (int i = 0; i < kLabels; ++i) {
        Shown& s = shown[i];
        s.text.text = texts[i];
        s.text.size = 20.0f + 4.0f * static_cast<float>(i);
        s.text.bold = i % 3 == 0;
        s.text.align = static_cast<engine::Text::Align>(i % 3);
        s.text.outline = label.outline;
        s.width = 300.0f + 40.0f * static_cast<float>(i);
        s.height = 50.0f + 30.0f * static_cast<float>(i);
        s.scale = i % 2 ? 1.5f : 1.0f;
    }
    std::vector<desktop::TextCache::LabelUse> uses;
    for (const Shown& s : shown) uses.push_back({&s.text, s.width, s.height, s.scale});
    uses.push_back(uses[2]);  // the same label twice in a frame is rendered once

    desktop::TextCache together(wide, fonts, true);
    together.RenderNew(uses);
    EXPECT_EQ(together.Size(), std::size_t{kLabels}) << "each new label made before the drawing";

    desktop::TextCache alone(wide, fonts);
    for (const Shown& s : shown) {
        desktop::TextBlock mine = alone.Get(s.text, s.width, s.height, s.scale);
        desktop::TextBlock theirs = together.Get(s.text, s.width, s.height, s.scale);
        ASSERT_TRUE(mine.texture && theirs.texture) << s.text.text;
        ASSERT_EQ(theirs.texture.width, mine.texture.width) << s.text.text;
        ASSERT_EQ(theirs.texture.height, mine.texture.height) << s.text.text;
        EXPECT_EQ(PixelsOf(wide, theirs.texture), PixelsOf(wide, mine.texture)) << s.text.text;
    }
    EXPECT_EQ(together.Size(), std::size_t{kLabels}) << "the drawing rendered nothing again";
    EXPECT_FALSE(together.Pending());

    // Without threads (offscreen, the browser) the drawing renders them as before.
    desktop::TextCache unthreaded(wide, fonts);
    unthreaded.RenderNew(uses);
    EXPECT_EQ(unthreaded.Size(), 0u);
    SDL_DestroyRenderer(wide);
    SDL_FreeSurface(target);
}

}  // namespace

#endif  // BAY_HAVE_DESKTOP
