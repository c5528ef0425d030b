// The video buttons on the real screens with the scripted video service: what a finished video
// pays, what a skipped or failed one leaves, readiness, and which button pays.
#include <gtest/gtest.h>

#include <string>

#include "ads/ads_controller.h"
#include "core/keys.h"
#include "level/level_end.h"
#include "level/level_test_support.h"
#include "menu/developer_letter.h"
#include "platform/audio.h"
#include "platform/loader.h"
#include "platform/ui.h"

namespace bay::testing {
namespace {

constexpr const char* kDoubleButton = "Canvas/Winner Panel/Panel/Double Button";
constexpr const char* kHintVideo = "Canvas/Market/Panel/Hint For Video";
constexpr const char* kHeartVideo = "Canvas/Market/Panel/Heart For Video";
constexpr const char* kMarketCoins = "Canvas/Market/Panel/Counters/Player Coins/Amount";
constexpr const char* kMarketHints = "Canvas/Market/Panel/Counters/Player Hints/Amount";
constexpr const char* kMarketHearts = "Canvas/Market/Panel/Counters/Player Hearts/Amount";

// Neither lookup is checked, so the path must name an existing element that has a button. Tests
// use it to read whether the button can be pressed.
engine::Button& ButtonAt(GameHarness& h, const char* path) {
    return *h.Find(path)->GetComponent<engine::Button>();
}

engine::AudioSource& MusicSource(GameHarness& h) {
    return *h.App().FindWithTag("Music")->GetComponent<engine::AudioSource>();
}

// Each opener sets up the store, enters level 2 and ends with the wanted video button on screen.
// Their ASSERTs return from the helper only, so a test goes on after a failed opening.
class RewardedVideo : public GameScreenTest {
protected:
    void OpenHintsMarket(int coins) {
        game.Store().SetInt(keys::kCoins, coins);
        // With no hints in the store, pressing the hint button brings up the market instead.
        game.Store().SetInt(keys::kHints, 0);
        Enter(2);
        ASSERT_TRUE(game.Press(kHintButton)) << game.Drive().Problem();
        game.Run(1.5);
        ASSERT_TRUE(game.Shown(kHintVideo));
    }
    void OpenHeartsMarket(int coins) {
        game.Store().SetInt(keys::kCoins, coins);
        // Here the market is up as soon as the level is entered, with nothing pressed.
        Enter(2, 0);
        ASSERT_TRUE(game.Shown(kHeartVideo));
    }
    void WinLevel() {
        PressAllCorrect();
        RunWinSequence();
        ASSERT_TRUE(game.Shown(kDoubleButton));
    }
    // The video's notices arrive at the start of the next frame.
    bool Watch(const char* button) {
        bool pressed = game.Press(button);
        game.Frame();
        return pressed;
    }
};

TEST_F(RewardedVideo, TheDoubleButtonPaysTwiceTheWinnerPanelsCoinsAndLoadsTheMenuAtOnce) {
    game.Store().SetInt(keys::kCoins, 5);
    Enter(2);
    WinLevel();
    // Fixes the panel's coins at a known amount, so the payment does not depend on how the level
    // was won.
    game.App().FindObjectOfType<WinnerPanel>()->SetCoins(12);

    ASSERT_TRUE(Watch(kDoubleButton)) << game.Drive().Problem();
    // Twice the panel's 12 coins on top of the 5 already held: 29 in all.
    EXPECT_EQ(game.Store().SavedInt(keys::kCoins), 5 + 24);
    EXPECT_TRUE(game.Log().Contains("LevelReward"));
    EXPECT_FALSE(game.Shown(kBlackPanel));  // no fade-out
    game.Frame();
    EXPECT_EQ(game.ScreenName(), "Menu");
}

TEST_F(RewardedVideo, AHintVideoAddsOneHintAndRefreshesTheMarketAndTheCounter) {
    OpenHintsMarket(40);
    // A hint video does not change the coins, so the label reads 40 again only if the whole market
    // is refreshed.
    game.Find(kMarketCoins)->GetComponent<engine::Text>()->text = "stale";
    ASSERT_TRUE(Watch(kHintVideo)) << game.Drive().Problem();
    EXPECT_EQ(game.Store().SavedInt(keys::kHints), 1);
    EXPECT_EQ(game.Store().SavedInt(keys::kCoins), 40);
    EXPECT_EQ(game.Label(kMarketHints), "1");
    EXPECT_EQ(game.Label(kMarketCoins), "40");
    EXPECT_EQ(game.Label(kHintCounter), "1");  // the game screen's counter follows at once
}

TEST(RewardedVideoHearts, AHeartVideoAddsOneHeartAndRefreshesTheMarket) {
    GameHarness h;
    h.Store().SetInt(keys::kCoins, 3);
    h.Store().SetInt(keys::kHearts, 0);
    // Level 2 with no hearts left makes the hearts market appear when the game screen loads.
    h.Store().SetInt(keys::kLevel, 2);
    h.LoadScreen(1);
    ASSERT_TRUE(h.Shown(kHeartVideo));
    // The coins stay at 3, so only a rewritten label can replace this text.
    h.Find(kMarketCoins)->GetComponent<engine::Text>()->text = "stale";
    ASSERT_TRUE(h.Press(kHeartVideo)) << h.Drive().Problem();
    h.Frame();
    EXPECT_EQ(h.Store().SavedInt(keys::kHearts), 1);
    EXPECT_EQ(h.Store().SavedInt(keys::kCoins), 3);
    EXPECT_EQ(h.Label(kMarketHearts), "1");
    EXPECT_EQ(h.Label(kMarketCoins), "3");
}

TEST(RewardedVideoResults, ASkippedOrFailedVideoPaysNothingAndTheMusicPlaysOn) {
    for (auto result : {engine::VideoResult::skipped, engine::VideoResult::failed}) {
        SCOPED_TRACE(static_cast<int>(result));
        // A new harness for each result, so the first round's store, listeners and show count
        // cannot affect the second.
        GameHarness h;
        h.Store().SetInt(keys::kHints, 0);
        h.Store().SetInt(keys::kCoins, 40);
        h.Store().SetInt(keys::kHearts, 3);
        h.Store().SetInt(keys::kLevel, 2);
        h.LoadScreen(1);
        ASSERT_TRUE(h.Press(kHintButton)) << h.Drive().Problem();
        h.Run(1.5);
        // Started by the test itself, so that the check after the video shows it was left playing.
        MusicSource(h).Play();
        h.Video().nextResult = result;
        ASSERT_TRUE(h.Press(kHintVideo)) << h.Drive().Problem();
        h.Frame();
        // The video was really shown, so the missing payment comes from its result and not from a
        // press that did nothing.
        EXPECT_EQ(h.Video().shows, 1);
        EXPECT_EQ(h.Store().GetInt(keys::kHints), 0);
        EXPECT_TRUE(MusicSource(h).IsPlaying());
        // Only a paid video disables the button; after a skipped or failed one the player may try
        // again at once.
        EXPECT_TRUE(ButtonAt(h, kHintVideo).interactable);
    }
}

TEST_F(RewardedVideo, APaidButtonWaitsForItsPlacementToBeReadyAgain) {
    OpenHintsMarket(40);
    ASSERT_TRUE(Watch(kHintVideo));
    // The payment itself disables the button, and it stays so until its own placement is
    // announced.
    EXPECT_FALSE(ButtonAt(game, kHintVideo).interactable);
    EXPECT_FALSE(game.Press(kHintVideo));

    // A notice for a different placement must not enable the button.
    game.Video().AnnounceReady("another placement");
    game.Frame();
    EXPECT_FALSE(ButtonAt(game, kHintVideo).interactable);

    game.Video().AnnounceReady(std::string(kDefaultPlacement));
    game.Frame();
    EXPECT_TRUE(ButtonAt(game, kHintVideo).interactable);
    // The second video pays as the first did, taking the hints from 1 to 2.
    ASSERT_TRUE(Watch(kHintVideo));
    EXPECT_EQ(game.Store().SavedInt(keys::kHints), 2);
}

TEST_F(RewardedVideo, AButtonShownWhileNoVideoIsReadyCannotBePressed) {
    // Set before the market opens, since the test is about the state the button takes when it is
    // shown.
    game.Video().ready = false;
    OpenHintsMarket(40);
    EXPECT_FALSE(ButtonAt(game, kHintVideo).interactable);
    EXPECT_FALSE(game.Press(kHintVideo));
    EXPECT_EQ(game.Video().shows, 0);
}

// The market's hint button and the winner panel's double button both listen once shown; the
// video of the double button pays the level's coins only.
TEST_F(RewardedVideo, OnlyTheButtonThatStartedTheVideoPays) {
    // Starting from no coins, the final total is the double button's payment alone.
    OpenHintsMarket(0);
    ASSERT_TRUE(game.Press(kMarketBack));
    game.Run(1.5);
    WinLevel();
    // The hint button still listens although its market was closed, so it too hears the double
    // button's video finish.
    EXPECT_EQ(game.Video().ListenerCount(), 2u);
    const int coins = game.App().FindObjectOfType<WinnerPanel>()->Coins();

    ASSERT_TRUE(Watch(kDoubleButton)) << game.Drive().Problem();
    EXPECT_EQ(game.Store().GetInt(keys::kHints), 0);
    EXPECT_EQ(game.Store().GetInt(keys::kCoins), 2 * coins);
    game.Frame();
    EXPECT_EQ(game.ScreenName(), "Menu");
    // Leaving the game screen must remove both listeners, and the log shows one removal for each.
    EXPECT_EQ(game.Video().ListenerCount(), 0u);
    EXPECT_EQ(game.Log().Count("RemoveListener"), 2);
}

TEST(RewardedVideoUnsupported, WithoutTheServiceTheButtonsStayAsDesignedAndDoNothing) {
    GameHarness h;
    h.Video().supported = false;
    h.Store().SetInt(keys::kHearts, 0);
    h.Store().SetInt(keys::kLevel, 2);
    h.LoadScreen(1);
    // The press is accepted, unlike when the service exists but has no video ready, yet no video
    // is shown and no listener is added.
    EXPECT_TRUE(h.Press(kHeartVideo));
    h.Frame();
    EXPECT_EQ(h.Video().shows, 0);
    EXPECT_EQ(h.Video().ListenerCount(), 0u);
    EXPECT_EQ(h.Store().GetInt(keys::kHearts), 0);
    EXPECT_FALSE(h.Log().Contains("AddListener"));
}

// The letter stands for every level beyond the last template.
class DonationVideo : public ::testing::Test {
protected:
    void SetUp() override {
        h.Store().SetInt(keys::kCoins, 7);
        h.Store().SetInt(keys::kHearts, 3);
        h.Store().SetInt(keys::kLevel, 999);
    }
    void OpenLetter() {
        h.LoadScreen(1);
        auto* letter = h.App().FindObjectOfType<DeveloperLetter>();
        ASSERT_NE(letter, nullptr);
        // The path is taken from the letter found on screen, so OpenLetter must run before a test
        // uses the button.
        button = letter->GetElement().Path() + "/Donation Button";
    }
    GameHarness h;
    std::string button;
};

TEST_F(DonationVideo, AWatchedVideoPaysThirtyCoinsOnceAndClosesTheLetter) {
    OpenLetter();
    ASSERT_TRUE(h.Press(button)) << h.Drive().Problem();
    EXPECT_EQ(h.Store().GetInt(keys::kCoins), 7) << "nothing is paid before the video ends";
    h.Frame();
    EXPECT_EQ(h.Video().shows, 1);
    // 7 coins and the thirty paid make 37.
    EXPECT_EQ(h.Store().SavedInt(keys::kCoins), 37);
    EXPECT_EQ(h.Store().GetInt(keys::kLevel), 999);

    // Pressing again while the letter fades out neither shows a video nor pays.
    EXPECT_FALSE(h.Press(button));
    h.Frame();
    EXPECT_EQ(h.Video().shows, 1);
    EXPECT_EQ(h.Store().GetInt(keys::kCoins), 37);
    h.Run(1.1);
    EXPECT_EQ(h.ScreenName(), "Menu");
}

TEST_F(DonationVideo, ASkippedOrFailedVideoPaysNothingAndTheLetterStays) {
    for (auto result : {engine::VideoResult::skipped, engine::VideoResult::failed}) {
        SCOPED_TRACE(static_cast<int>(result));
        // The harness is shared by both rounds, so the screen is loaded again, and coins paid in
        // the first would also show in the second.
        OpenLetter();
        h.Video().nextResult = result;
        ASSERT_TRUE(h.Press(button)) << h.Drive().Problem();
        // Longer than the 1.1 seconds in which a paid letter gives way to the menu, so still being
        // on the game screen means it is not closing.
        h.Run(1.5);
        EXPECT_EQ(h.Store().GetInt(keys::kCoins), 7);
        EXPECT_EQ(h.ScreenName(), "Game");
        EXPECT_TRUE(ButtonAt(h, button.c_str()).interactable) << "another video may still be watched";
    }
}

// The letter's thanks is no reward type: its button shows the video itself and pays through the
// handler its designer bound, so a video button cannot be set to pay it.
TEST_F(DonationVideo, NoRewardTypeLeadsToTheThanks) {
    try {
        engine::BuildTemplate(
            h.App(), *engine::ParseSourceText(
                         "<element name=\"A\"><Button/><AdsController rewardType=\"donation\"/></element>",
                         "Letter.xml"));
        // Reached only when the template is built without an error.
        ADD_FAILURE() << "a video button that pays the letter's thanks was accepted";
    } catch (const engine::ContentError& e) {
        // The message must name the refused value, so that an unrelated content error does not
        // pass the test.
        EXPECT_NE(std::string(e.what()).find("donation"), std::string::npos) << e.what();
    }
}

TEST_F(DonationVideo, WithoutTheServiceTheButtonPaysNothing) {
    h.Video().supported = false;
    OpenLetter();
    // The result of the press is left unchecked: what counts is that no video is shown, nothing is
    // paid and the screen stays.
    h.Press(button);
    h.Run(1.5);
    EXPECT_EQ(h.Video().shows, 0);
    EXPECT_EQ(h.Store().GetInt(keys::kCoins), 7);
    EXPECT_EQ(h.ScreenName(), "Game");
}

}  // namespace
}  // namespace bay::testing
