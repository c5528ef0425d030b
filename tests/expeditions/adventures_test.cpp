// The adventures panel on the real menu screen: the daily refill, three adventures a period, the
// drawn earlier level and the countdown to the next refill.
#include <gtest/gtest.h>

#include "expeditions/adventures_panel.h"
#include "expeditions_test_support.h"

namespace bay::testing {
namespace {

using std::chrono::hours;
using std::chrono::seconds;

constexpr std::string_view kAdventuresButton = "Canvas/Main Panel/Navigation Panel/Adventures Button";
constexpr std::string_view kPanel = "Canvas/Adventures Panel";
constexpr std::string_view kUpper = "Canvas/Adventures Panel/Upper Text";
constexpr std::string_view kLowerPanel = "Canvas/Adventures Panel/Lower Text Panel";
constexpr std::string_view kLower = "Canvas/Adventures Panel/Lower Text Panel/Lower Text";
constexpr std::string_view kCount = "Canvas/Adventures Panel/Count";
constexpr std::string_view kStartPanel = "Canvas/Adventures Panel/Start Button Panel";
constexpr std::string_view kStartButton = "Canvas/Adventures Panel/Start Button Panel/Start Button";
constexpr std::string_view kStartLabel = "Canvas/Adventures Panel/Start Button Panel/Start Button/Label";
constexpr std::string_view kCloseButton = "Canvas/Adventures Panel/Close Button";
constexpr std::string_view kCloseLabel = "Canvas/Adventures Panel/Close Button/Label";

std::string Ui(GameHarness& h, std::size_t entry) { return Entry(h, kEnglish, kUiTable, entry); }

// A menu past level 15 whose story message was read, so the adventures button is open.
void OpenAdventures(GameHarness& h, int level = 16) {
    SeedInts(h, {{keys::kLevel, level}, {keys::kLevelMessages, 15}});
    h.LoadScreen(0);
    OpenFromMenu(h, kAdventuresButton);
}

TEST(Adventures, TheFirstOpeningStartsAPeriodOfThreeWithoutSaving) {
    GameHarness h;
    OpenAdventures(h);
    EXPECT_EQ(h.Store().GetInt(keys::kAdventures), 3);
    EXPECT_EQ(h.Store().GetString(keys::kAdventureDate), DateFromNow(h, hours(24)));
    EXPECT_FALSE(h.Store().Saved().Has(keys::kAdventures));  // reaches storage with the next save
    EXPECT_EQ(h.Label(kUpper), Ui(h, 17));
    EXPECT_EQ(h.Label(kLower), Ui(h, 18));
    EXPECT_EQ(h.Label(kCount), "3/3");
    EXPECT_EQ(h.Label(kStartLabel), Ui(h, 19));
    EXPECT_EQ(h.Label(kCloseLabel), Ui(h, 21));
    EXPECT_TRUE(h.Shown(kStartPanel));

    ASSERT_TRUE(PressAndSettle(h, kCloseButton)) << h.Drive().Problem();
    EXPECT_FALSE(h.Shown(kPanel));
}

TEST(Adventures, AnAdventureStoresAnEarlierLevelAndLoadsTheGameScreen) {
    struct Case {
        int level;
        int draw;
        int extraLevel;  // the draw as the range 1..level-1 allows it
    };
    const Case cases[] = {{15, 99, 14}, {15, 0, 1}, {20, 7, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << " draw " << c.draw);
        GameHarness h;
        h.Random().Queue(c.draw);
        OpenAdventures(h, c.level);
        ASSERT_TRUE(h.Press(kStartButton)) << h.Drive().Problem();
        EXPECT_EQ(h.Store().GetInt(keys::kExtraLevel), c.extraLevel);
        EXPECT_EQ(h.Store().GetInt(keys::kAdventures), 2);
        h.Run(0.9);
        EXPECT_EQ(h.ScreenName(), "Menu");
        h.Run(0.2);
        EXPECT_EQ(h.ScreenName(), "Game");
        // The game screen saves what the adventure wrote, and the period's refill with it.
        EXPECT_EQ(h.Store().SavedInt(keys::kExtraLevel), c.extraLevel);
        EXPECT_EQ(h.Store().SavedInt(keys::kAdventures), 2);
        EXPECT_EQ(h.Store().SavedInt(keys::kLevel), c.level);
    }
}

TEST(Adventures, ThreeADayThenACountdownToTheRefill) {
    GameHarness h;
    SeedInts(h, {{keys::kLevel, 16}, {keys::kLevelMessages, 15}});
    for (int adventure = 1; adventure <= 3; ++adventure) {
        h.LoadScreen(0);
        OpenFromMenu(h, kAdventuresButton);
        ASSERT_EQ(h.Label(kCount), std::to_string(4 - adventure) + "/3");
        ASSERT_TRUE(h.Press(kStartButton)) << h.Drive().Problem();
        h.Run(1.1);
        ASSERT_EQ(h.ScreenName(), "Game");
        h.Clock().Advance(hours(1));
    }
    h.LoadScreen(0);
    OpenFromMenu(h, kAdventuresButton);
    h.Frame();
    EXPECT_EQ(h.Label(kUpper), Ui(h, 27));
    EXPECT_FALSE(h.Shown(kLowerPanel));
    EXPECT_FALSE(h.Shown(kStartPanel));
    EXPECT_EQ(h.Label(kCount), "21 : 0 : 0");  // the period began at the first look, 3 hours ago

    h.Clock().Advance(hours(21) - seconds(1));
    h.Frame();
    EXPECT_EQ(h.Label(kCount), "0 : 0 : 1");
    h.Clock().Advance(seconds(1));  // at the stored end itself: no refill yet
    h.Frame();
    EXPECT_EQ(h.Label(kCount), "0 : 0 : 0");
    h.Clock().Advance(seconds(1));
    h.Frame();
    EXPECT_EQ(h.Label(kCount), "3/3");
    EXPECT_TRUE(h.Shown(kStartPanel));
    EXPECT_TRUE(h.Shown(kLowerPanel));
    EXPECT_EQ(h.Store().GetString(keys::kAdventureDate), DateFromNow(h, hours(24)));
}

TEST(Adventures, ARefillAfterThePeriodDoesNotCarryLeftoversOver) {
    GameHarness h;
    h.Store().SetInt(keys::kAdventures, 1);
    h.Store().SetString(keys::kAdventureDate, DateFromNow(h, -hours(50)));
    OpenAdventures(h);
    EXPECT_EQ(h.Label(kCount), "3/3");
    EXPECT_EQ(h.Store().GetString(keys::kAdventureDate), DateFromNow(h, hours(24)));
}

// A refill time that cannot be read back counts as long past: the adventures refill at once and
// a readable time replaces it.
TEST(Adventures, AnUnreadableRefillTimeCountsAsLongPast) {
    GameHarness h;
    h.Store().SetInt(keys::kAdventures, 0);
    h.Store().SetString(keys::kAdventureDate, "2026-12-24T15:00:00");
    OpenAdventures(h);
    EXPECT_EQ(h.Label(kCount), "3/3");
    EXPECT_TRUE(h.Shown(kStartPanel));
    EXPECT_EQ(h.Store().GetString(keys::kAdventureDate), DateFromNow(h, hours(24)));
    EXPECT_TRUE(h.Log().errors.empty()) << h.Log().errors.front();
}

}  // namespace
}  // namespace bay::testing
