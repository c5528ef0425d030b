// The desktop build's stand-in video on the real game screen: a full-screen card with a countdown
// that pays when it runs out and pays nothing when skipped.
#ifdef BAY_HAVE_DESKTOP

#include "desktop/standin_video.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "core/keys.h"
#include "desktop/fonts.h"
#include "desktop/offscreen.h"
#include "desktop/sdl_session.h"
#include "platform/audio.h"
#include "platform/ui.h"
#include "support/game_harness.h"

namespace bay::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kHintButton = "Canvas/Hint Button";
constexpr const char* kHintVideo = "Canvas/Market/Panel/Hint For Video";
constexpr const char* kMarketBack = "Canvas/Market/Back Button";
constexpr const char* kCard = "Canvas/Video Stand-in";
constexpr const char* kCountdown = "Canvas/Video Stand-in/Countdown";
constexpr const char* kSkip = "Canvas/Video Stand-in/Skip Button";

// The game screen's market in hints mode, with the stand-in in place of the scripted service.
struct StandinMarket {
    GameHarness h;
    // Not owned: the app's services hold the object, so this is valid only while they keep it.
    desktop::StandinVideoService* video = nullptr;
    StandinMarket() {
        auto owned = std::make_unique<desktop::StandinVideoService>();
        video = owned.get();
        // The pointer is taken before the move empties `owned`, and the service is in place before
        // the screen loads.
        h.App().GetServices().video = std::move(owned);
        video->Bind(h.App());
        // Starting from zero hints makes one payment read as exactly 1.
        h.Store().SetInt(keys::kHints, 0);
        h.Store().SetInt(keys::kHearts, 3);
        h.Store().SetInt(keys::kLevel, 2);
        h.LoadScreen(1);
        // EXPECT, because gtest's ASSERT macros return from the function and cannot be used in a
        // constructor.
        EXPECT_TRUE(h.Press(kHintButton)) << h.Drive().Problem();
        h.Run(1.5);
        // Music has to be playing first, or its pause and resumption could not be seen.
        Music().Play();
    }
    engine::AudioSource& Music() {
        return *h.App().FindWithTag("Music")->GetComponent<engine::AudioSource>();
    }
    bool VideoButtonReady() { return h.Find(kHintVideo)->GetComponent<engine::Button>()->interactable; }
};

TEST(StandinVideo, AVideoWatchedToTheEndPaysAndIsReadyAgain) {
    StandinMarket m;
    ASSERT_TRUE(m.h.Press(kHintVideo)) << m.h.Drive().Problem();
    ASSERT_TRUE(m.h.Shown(kCard));
    EXPECT_EQ(m.h.Label(kCountdown), "Reward in 5");
    m.h.Frame();
    EXPECT_EQ(m.Music().GetState(), engine::AudioSource::State::paused);
    EXPECT_FALSE(m.h.Press(kMarketBack));  // the card covers the screen

    // Just over 2 of the 5 seconds are gone, so slightly under 3 remain and the label rounds up.
    m.h.Run(2.0);
    EXPECT_EQ(m.h.Label(kCountdown), "Reward in 3");
    // About 4.9 seconds in, nothing may be paid yet; the next 0.2 crosses 5.
    m.h.Run(2.9);
    EXPECT_EQ(m.h.Store().GetInt(keys::kHints), 0);
    m.h.Run(0.2);
    EXPECT_FALSE(m.h.Shown(kCard));
    EXPECT_EQ(m.h.Store().SavedInt(keys::kHints), 1);
    EXPECT_TRUE(m.Music().IsPlaying());
    EXPECT_TRUE(m.VideoButtonReady());
}

TEST(StandinVideo, ASkippedVideoPaysNothing) {
    StandinMarket m;
    ASSERT_TRUE(m.h.Press(kHintVideo));
    m.h.Run(1.0);
    ASSERT_TRUE(m.h.Press(kSkip)) << m.h.Drive().Problem();
    m.h.Frame();
    EXPECT_FALSE(m.h.Shown(kCard));
    EXPECT_FALSE(m.video->Playing());
    // Longer than the whole countdown, so a payment still pending after the skip would show.
    m.h.Run(6.0);
    EXPECT_EQ(m.h.Store().GetInt(keys::kHints), 0);
    EXPECT_TRUE(m.Music().IsPlaying());
    EXPECT_TRUE(m.VideoButtonReady());
}

TEST(StandinVideo, ALoadedScreenEndsAPlayingVideoUnpaid) {
    StandinMarket m;
    ASSERT_TRUE(m.h.Press(kHintVideo));
    m.h.App().LoadScreen(0);
    m.h.Run(6.0);
    EXPECT_FALSE(m.video->Playing());
    EXPECT_EQ(m.h.Store().GetInt(keys::kHints), 0);
    EXPECT_EQ(m.h.ScreenName(), "Menu");
}

// The card is really drawn over the market: the countdown's box changes with its text.
TEST(StandinVideo, TheCardIsDrawnOverTheScreen) {
    desktop::SdlSession sdl{desktop::SdlSession::Use::offscreen};
    desktop::FontLibrary fonts{desktop::LocateFonts()};
    ASSERT_TRUE(sdl.Ok()) << sdl.Error();
    ASSERT_TRUE(fonts.Usable()) << "no font found (fonts-dejavu-core)";
    desktop::OffscreenRenderer renderer{1080, 1920, fonts};
    StandinMarket m;
    ASSERT_TRUE(m.h.Press(kHintVideo));
    m.h.Run(2.5);

    auto countPixels = [&] {
        renderer.Render(m.h.App());
        SDL_Surface* s = renderer.Pixels();
        engine::RectF box = m.h.Find(kCountdown)->WorldRect();
        std::vector<Uint32> pixels;
        // Copies the box row by row; pitch is in bytes, so dividing by 4 gives the row's step in
        // 32-bit pixels.
        for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.h); ++y)
            for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.w); ++x)
                pixels.push_back(static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x]);
        return pixels;
    };
    std::vector<Uint32> withText = countPixels();
    ASSERT_TRUE(
        renderer.SavePng(fs::path(BAY_TEST_BINARY_DIR) / "test-output" / "screens" / "video-standin.png"));
    auto* text = m.h.Find(kCountdown)->GetComponent<engine::Text>();
    // No game frame runs before the next render, so the countdown cannot write its text back.
    text->text.clear();
    std::vector<Uint32> without = countPixels();
    std::size_t changed = 0;
    for (std::size_t i = 0; i < withText.size(); ++i) changed += withText[i] != without[i];
    // At least 2% must differ: a box of 10,000 pixels needs more than 200 changed.
    EXPECT_GT(changed, withText.size() / 50);
}

}  // namespace
}  // namespace bay::testing

#endif  // BAY_HAVE_DESKTOP
