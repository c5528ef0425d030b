// The menu controller and its buttons on the real menu screen: what a visit shows for the stored
// progress, the new-message indicator, the navigation the story unlocks and the panel openings.
#include "menu/menu_controller.h"

#include <gtest/gtest.h>

#include "core/game_rules.h"
#include "core/keys.h"
#include "menu_test_support.h"

namespace bay::testing {
namespace {

// Loads the menu over chosen stored values and checks what a player sees and can reach from it. A
// test builds its own harness, stores its integers, and then calls LoadScreen(0), because the menu
// takes its state from the store when it loads; values written later need a refresh or another
// visit. Buttons are then pressed by path. A press starts a one-second fade-out before its panel
// or screen appears, so tests either step the clock around that moment or use PressAndSettle,
// which waits until the black panel is gone.
constexpr std::string_view kNavigation = "Canvas/Main Panel/Navigation Panel";
constexpr std::string_view kImprovementsButton = "Canvas/Main Panel/Navigation Panel/Improvements Button";
constexpr std::string_view kAdventuresButton = "Canvas/Main Panel/Navigation Panel/Adventures Button";
constexpr std::string_view kRaidsButton = "Canvas/Main Panel/Navigation Panel/Raids Button";
constexpr std::string_view kObjectives = "Canvas/Main Panel/Objectives Panel";
constexpr std::string_view kStartPanel = "Canvas/Main Panel/Start Button Panel";
constexpr std::string_view kLevelLabel = "Canvas/Main Panel/Top Bar/Level";
constexpr std::string_view kHeartsLabel = "Canvas/Main Panel/Top Bar/Hearts/Counter";
constexpr std::string_view kHintsLabel = "Canvas/Main Panel/Top Bar/Hints/Counter";
constexpr std::string_view kCoinsLabel = "Canvas/Main Panel/Top Bar/Coins/Counter";

TEST(MenuController, FirstRunShowsOnlyTheMessageBottle) {
    GameHarness h;
    h.LoadScreen(0);
    // The visit itself writes and saves the three starting hearts. Coins get no key, and their
    // label still reads 0.
    EXPECT_EQ(h.Store().SavedInt(keys::kHearts), 3);
    EXPECT_FALSE(h.Store().HasKey(keys::kCoins));
    EXPECT_EQ(h.Label(kLevelLabel), "Level 1");
    EXPECT_EQ(h.Label(kHeartsLabel), "3");
    EXPECT_EQ(h.Label(kHintsLabel), "0");
    EXPECT_EQ(h.Label(kCoinsLabel), "0");
    EXPECT_FALSE(h.Shown(kNavigation));
    EXPECT_FALSE(h.Shown(kObjectives));
    EXPECT_FALSE(h.Shown(kStartPanel));
    EXPECT_TRUE(h.Shown(kOptionsButton));
    EXPECT_TRUE(h.Shown(kNewMessagePanel));
    // The panel's children are counted, so a second button added beside the first would show up as
    // 2.
    EXPECT_EQ(ChildCount(h, kNewMessagePanel), 1u);
    EXPECT_EQ(h.ClipPlays(kMessageButton, "Attention"), 1);
    EXPECT_EQ(h.ClipPlays(kNewMessagePanel, "Enlarge Panel"), 1);
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(h.Log().errors.empty()) << h.Log().errors.front();
}

TEST(MenuController, EveryVisitOnTheFirstLevelRaisesTheMessageAgain) {
    GameHarness h;
    h.LoadScreen(0);
    // No level is stored, so the game is still on level 1, where a read message does not keep the
    // bottle away.
    h.Store().SetInt(keys::kLevelMessages, 1);  // the first message was read
    h.LoadScreen(0);
    EXPECT_TRUE(h.Shown(kNewMessagePanel));
    EXPECT_EQ(ChildCount(h, kNewMessagePanel), 1u);
    EXPECT_EQ(h.ClipPlays(kMessageButton, "Attention"), 1);
}

TEST(MenuController, TheIndicatorRisesWhenAStoryMessageWaits) {
    struct Case {
        const char* what;
        int level;
        // The list's backing array lives as long as the brace-initialized Case that holds it. A
        // Case copied out of the table would keep a list pointing at the old array.
        std::initializer_list<std::pair<std::string_view, int>> keys;
        bool raised;
    };
    // On levels 11 and 15 kLevelMessages is compared with the level: 10 on level 11 raises the
    // indicator and 11 does not, while 11 on level 15 raises it again. Level 12 has no message of
    // its own, so 11 is enough there. Message 6 stays quiet on level 11 and raises the indicator
    // on level 12.
    const Case cases[] = {
        {"level 11, message 2 not yet read", 11, {{keys::kLevelMessages, 10}}, true},
        {"level 11 read; message 6 waits for another level",
         11,
         {{keys::kLevelMessages, 11}, {keys::kShowMessage6, 1}},
         false},
        {"level 15, message 4 not yet read", 15, {{keys::kLevelMessages, 11}}, true},
        {"level 15 read", 15, {{keys::kLevelMessages, 15}}, false},
        {"level 12 with message 7 waiting", 12, {{keys::kShowMessage7, 1}}, true},
        {"level 12 with message 6 waiting", 12, {{keys::kShowMessage6, 1}}, true},
        {"the never-written message 5 key alone", 2, {{keys::kShowMessage5, 1}}, true},
        {"nothing waits", 12, {{keys::kLevelMessages, 11}}, false},
    };
    for (const auto& c : cases) {
        GameHarness h;
        SeedInts(h, c.keys);
        h.Store().SetInt(keys::kLevel, c.level);
        h.LoadScreen(0);
        EXPECT_EQ(h.Shown(kNewMessagePanel), c.raised) << c.what;
        EXPECT_EQ(ChildCount(h, kNewMessagePanel), c.raised ? 1u : 0u) << c.what;
        // Above level 1 the start button is offered whether or not a message waits.
        EXPECT_TRUE(h.Shown(kStartPanel)) << c.what;
    }
}

TEST(MenuController, TheStoryUnlocksTheNavigationButtonsInOrder) {
    struct Case {
        int level;
        int shipImprovements;
        bool improvements, adventures, raids;
    };
    // One improvement short of the raids, so the rows can stand on both sides of that threshold
    // without fixing its number.
    const int before = rules::kRaidsShipImprovements - 1;
    const int raids = rules::kRaidsShipImprovements;
    const int improvements = rules::kImprovementsLevel;
    const int adventures = rules::kAdventuresLevel;
    // The third and fourth rows separate the two conditions: one has the ship for raids but is a
    // level short of adventures, the other the reverse. The third also expects the improvements
    // button, so kAdventuresLevel - 1 must not lie below kImprovementsLevel.
    const Case cases[] = {
        {improvements - 1, before, false, false, false}, {improvements, 0, true, false, false},
        {adventures - 1, raids, true, false, true},      {adventures, before, true, true, false},
        {adventures, raids, true, true, true},
    };
    for (const auto& c : cases) {
        GameHarness h;
        SeedInts(h, {{keys::kLevel, c.level}, {keys::kShipImprovements, c.shipImprovements}});
        h.LoadScreen(0);
        std::string at = "level " + std::to_string(c.level) + ", ship " + std::to_string(c.shipImprovements);
        EXPECT_EQ(h.Shown(kImprovementsButton), c.improvements) << at;
        EXPECT_EQ(h.Shown(kAdventuresButton), c.adventures) << at;
        EXPECT_EQ(h.Shown(kRaidsButton), c.raids) << at;
    }
}

TEST(MenuController, CountersShowTheStoredValuesAndCapHeartsAndHintsAtNine) {
    struct Case {
        int value;
        const char* shown;
    };
    // 9 is the last value shown as a number; 10 and 57 both become ">9". A stored 0 stays 0 and is
    // not filled up to the starting three hearts. Coins have no such cap and show 1234.
    for (auto c : {Case{0, "0"}, Case{9, "9"}, Case{10, ">9"}, Case{57, ">9"}}) {
        GameHarness h;
        SeedInts(
            h, {{keys::kLevel, 4}, {keys::kHearts, c.value}, {keys::kHints, c.value}, {keys::kCoins, 1234}});
        h.LoadScreen(0);
        EXPECT_EQ(h.Label(kHeartsLabel), c.shown) << c.value;
        EXPECT_EQ(h.Label(kHintsLabel), c.shown) << c.value;
        EXPECT_EQ(h.Label(kCoinsLabel), "1234");
        EXPECT_EQ(h.Label(kLevelLabel), "Level 4");
        EXPECT_EQ(h.Label("Canvas/Main Panel/Start Button Panel/Start Button/Label"),
                  Entry(h, "en_US", "/UI", 1));
    }
}

// Loot brings hints and hearts as well as coins: a refresh shows all three at once.
TEST(MenuController, ARefreshRewritesTheLevelAndEveryCounter) {
    GameHarness h;
    SeedInts(h, {{keys::kLevel, 12}, {keys::kHearts, 2}, {keys::kHints, 1}, {keys::kCoins, 50}});
    h.LoadScreen(0);
    // Changes the store behind a menu that is already on show, so the labels need the two calls
    // below to catch up.
    SeedInts(h, {{keys::kLevel, 13}, {keys::kHearts, 5}, {keys::kHints, 4}, {keys::kCoins, 90}});
    auto* menu = h.App().FindObjectOfType<MenuController>();
    ASSERT_NE(menu, nullptr);
    // The labels are read after both calls, so the test holds the pair to account and not one call
    // for one label.
    menu->CheckStoredValues();
    menu->CheckLanguage();
    EXPECT_EQ(h.Label(kLevelLabel), "Level 13");
    EXPECT_EQ(h.Label(kCoinsLabel), "90");
    EXPECT_EQ(h.Label(kHeartsLabel), "5");
    EXPECT_EQ(h.Label(kHintsLabel), "4");
}

TEST(MenuController, EscapeQuitsEvenDuringAFadeOut) {
    GameHarness h;
    h.Store().SetInt(keys::kLevel, 2);
    h.LoadScreen(0);
    h.Press(kOptionsButton);
    // The black panel proves that the press began a fade-out. No time runs before the key, so the
    // fade is still under way when the game is asked to quit.
    EXPECT_TRUE(h.Shown(kBlackPanel));
    h.Drive().Key(engine::Key::escape);
    EXPECT_TRUE(h.App().QuitRequested());
}

TEST(MenuBttn, TheMessageButtonRingsTheLetterAndOpensTheMessageAfterTheFadeOut) {
    GameHarness h;
    h.LoadScreen(0);
    ASSERT_TRUE(h.Press(kMessageButton)) << h.Drive().Problem();
    // This button has its own sound in place of the usual click.
    EXPECT_EQ(h.SoundPlays("Card"), 1);
    EXPECT_EQ(h.SoundPlays("Click"), 0);
    EXPECT_TRUE(h.Shown(kBlackPanel));
    EXPECT_EQ(h.ClipPlays(kBlackPanel, "Dark"), 1);
    // Stops at 0.95 s, just short of the handover; the next step reaches 1.0 s, where the message
    // opens and the indicator goes.
    h.Run(kFadeSeconds - 0.05);
    EXPECT_FALSE(h.Shown(kMessagePanel));
    h.Run(0.05);
    EXPECT_TRUE(h.Shown(kMessagePanel));
    EXPECT_FALSE(h.Shown(kNewMessagePanel));
}

TEST(MenuBttn, OptionsHideAWaitingIndicatorUntilTheNextVisit) {
    GameHarness h;
    SeedInts(h, {{keys::kLevel, 12}, {keys::kShowMessage7, 1}});
    h.LoadScreen(0);
    ASSERT_TRUE(PressAndSettle(h, kOptionsButton)) << h.Drive().Problem();
    EXPECT_EQ(h.SoundPlays("Click"), 1);
    EXPECT_TRUE(h.Shown(kOptionsPanel));
    EXPECT_FALSE(h.Shown(kNewMessagePanel));
    // The start button is another way on: closing the options leaves the indicator down.
    ASSERT_TRUE(PressAndSettle(h, "Canvas/Options Panel/Exit Button")) << h.Drive().Problem();
    EXPECT_FALSE(h.Shown(kNewMessagePanel));
    // Nothing here has cleared kShowMessage7, so a new visit finds the message still waiting.
    // Opening the options must therefore hide the panel without marking the message as read.
    h.LoadScreen(0);
    EXPECT_TRUE(h.Shown(kNewMessagePanel));
}

// On the first level the message is the only way on: it comes back when the options close, and
// when the credits opened from them close.
TEST(MenuBttn, OnTheFirstLevelTheMessageComesBackWhenTheOptionsClose) {
    // Each way back gets a fresh harness, so the second pass starts again from an unseeded first
    // level.
    for (bool throughCredits : {false, true}) {
        SCOPED_TRACE(throughCredits ? "through the credits" : "options only");
        GameHarness h;
        h.LoadScreen(0);
        ASSERT_TRUE(PressAndSettle(h, kOptionsButton)) << h.Drive().Problem();
        EXPECT_FALSE(h.Shown(kNewMessagePanel));
        if (throughCredits) {
            ASSERT_TRUE(PressAndSettle(h, "Canvas/Options Panel/Credits Button")) << h.Drive().Problem();
            ASSERT_TRUE(PressAndSettle(h, "Canvas/Credits Panel/Exit Button")) << h.Drive().Problem();
        } else {
            ASSERT_TRUE(PressAndSettle(h, "Canvas/Options Panel/Exit Button")) << h.Drive().Problem();
        }
        EXPECT_TRUE(h.Shown(kNewMessagePanel));
        // The indicator has now been raised twice in one visit; a count of 1 shows that the old
        // button was not left beside a new one.
        EXPECT_EQ(ChildCount(h, kNewMessagePanel), 1u);
        // Pressing it again shows that the returned button works and is not merely visible.
        ASSERT_TRUE(PressAndSettle(h, kMessageButton)) << h.Drive().Problem();
        EXPECT_TRUE(h.Shown(kMessagePanel));
    }
}

TEST(MenuBttn, TheStartButtonLoadsTheGameScreenOneSecondAfterThePress) {
    GameHarness h;
    h.Store().SetInt(keys::kLevel, 2);
    h.LoadScreen(0);
    ASSERT_TRUE(h.Press("Canvas/Main Panel/Start Button Panel/Start Button")) << h.Drive().Problem();
    EXPECT_EQ(h.SoundPlays("Click"), 1);
    h.Run(kFadeSeconds - 0.05);
    EXPECT_EQ(h.ScreenName(), "Menu");
    // No load is requested while the fade is still running, so the menu stays whole up to the
    // handover.
    EXPECT_FALSE(h.App().ScreenLoadPending());
    h.Run(0.05);
    // The skip comes after the timing checks, so those still run with content that has only the
    // menu.
    if (!GameScreenExists(h)) GTEST_SKIP() << "no game screen in the content yet";
    // The requested load takes effect with the next frame, not inside the Run that asked for it.
    h.Frame();
    EXPECT_EQ(h.ScreenName(), "Game");
}

// The panels whose own components come later: each opens from its button and closes again.
TEST(MenuBttn, NavigationPanelsOpenAndCanBeLeft) {
    struct Case {
        std::string_view button;
        std::string_view panel;
        // A part inside the panel, checked as well because an open panel could still have its
        // content switched off.
        std::string_view alsoShown;
        std::string_view close;
    };
    const Case cases[] = {
        {kImprovementsButton, "Canvas/Improvements Panel", "Canvas/Improvements Panel/Improvements Menu",
         "Canvas/Improvements Panel/Improvements Menu/Exit Button"},
        {kAdventuresButton, "Canvas/Adventures Panel", "Canvas/Adventures Panel/Start Button Panel",
         "Canvas/Adventures Panel/Close Button"},
        {kRaidsButton, "Canvas/Raids Panel", "Canvas/Raids Panel/Regular Button Panel",
         "Canvas/Raids Panel/Exit Button"},
    };
    for (const auto& c : cases) {
        GameHarness h;
        // One state that offers all three buttons. Message 15 counts as read on level 15, so no
        // indicator is raised.
        SeedInts(h, {{keys::kLevel, 15}, {keys::kLevelMessages, 15}, {keys::kShipImprovements, 6}});
        h.LoadScreen(0);
        ASSERT_TRUE(PressAndSettle(h, c.button)) << h.Drive().Problem();
        EXPECT_TRUE(h.Shown(c.panel)) << c.panel;
        EXPECT_TRUE(h.Shown(c.alsoShown)) << c.alsoShown;
        ASSERT_TRUE(PressAndSettle(h, c.close)) << h.Drive().Problem();
        EXPECT_FALSE(h.Shown(c.panel)) << c.panel;
        EXPECT_TRUE(h.Shown(kMain));
        EXPECT_TRUE(h.Log().errors.empty()) << h.Log().errors.front();
    }
}

// The panel's own first-frame evaluation runs once; a raid started between two openings still
// shows at the second, because the button asks for a fresh evaluation each time.
TEST(MenuBttn, EveryOpeningOfTheRaidsAsksForAFreshRaidState) {
    constexpr std::string_view kRegularButton = "Canvas/Raids Panel/Regular Button Panel";
    GameHarness h;
    SeedInts(h, {{keys::kLevel, 12}, {keys::kShipImprovements, 6}});
    h.LoadScreen(0);
    ASSERT_TRUE(PressAndSettle(h, kRaidsButton)) << h.Drive().Problem();
    EXPECT_TRUE(h.Shown(kRegularButton));  // ready to sail
    ASSERT_TRUE(PressAndSettle(h, "Canvas/Raids Panel/Exit Button")) << h.Drive().Problem();
    // Starts a raid at the harness clock's present moment, written in the application's own date
    // format. The screen is not reloaded, so only the second opening can bring the change onto the
    // panel.
    h.Store().SetString(keys::kRaidDate, h.App().GetDates().Format(h.Clock().LocalNow()));
    ASSERT_TRUE(PressAndSettle(h, kRaidsButton)) << h.Drive().Problem();
    EXPECT_FALSE(h.Shown(kRegularButton));  // under way
}

}  // namespace
}  // namespace bay::testing
