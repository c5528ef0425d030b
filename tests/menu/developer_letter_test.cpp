// The developer's letter on the real game screen: it takes the place of every level beyond the
// last level template and leads back to the menu.
#include <gtest/gtest.h>

#include "core/keys.h"
#include "level/game_manager.h"
#include "menu_test_support.h"

namespace bay::testing {
namespace {

constexpr std::string_view kLetter = "Canvas/Game Panel/Developer Letter";

// The first level number that has no template of its own.
int FirstUnchartedLevel(GameHarness& h) {
    int level = 1;
    while (h.App().TemplateExists(std::string(kLevelTemplatePrefix) + std::to_string(level))) ++level;
    return level;
}

class DeveloperLetterTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!GameScreenExists(h)) GTEST_SKIP() << "no game screen in the content yet";
        level = FirstUnchartedLevel(h);
        SeedInts(h, {{keys::kLevel, level}, {keys::kCoins, 40}, {keys::kHearts, 2}});
        h.LoadScreen(1);
        ASSERT_TRUE(h.Shown(kLetter));
    }
    GameHarness h;
    int level = 0;
};

TEST_F(DeveloperLetterTest, EndsTheLevelsAndHidesTheHeadingStarsAndHintButton) {
    auto* gamePanel = h.Find("Canvas/Game Panel");
    ASSERT_NE(gamePanel, nullptr);
    EXPECT_FALSE(gamePanel->Child(0)->ActiveSelf());
    EXPECT_FALSE(gamePanel->Child(1)->ActiveSelf());
    EXPECT_FALSE(h.Shown("Canvas/Game Panel/Stars Panel"));
    EXPECT_FALSE(h.Find("Canvas")->Child(3)->ActiveSelf()) << "the hint button";
    EXPECT_EQ(h.Label(std::string(kLetter) + "/Letter/Text"), Entry(h, "en_US", "/UI", 22));
    EXPECT_EQ(h.Label(std::string(kLetter) + "/Exit Button/Label"), Entry(h, "en_US", "/UI", 21));
}

TEST_F(DeveloperLetterTest, ItsExitLoadsTheMenuOneSecondLaterAndChangesNothing) {
    ASSERT_TRUE(h.Press(std::string(kLetter) + "/Exit Button")) << h.Drive().Problem();
    EXPECT_EQ(h.SoundPlays("Click"), 1);
    EXPECT_TRUE(h.Shown("Canvas/Black Panel"));
    h.Run(kFadeSeconds - 0.05);
    EXPECT_EQ(h.ScreenName(), "Game");
    h.Run(0.1);
    EXPECT_EQ(h.ScreenName(), "Menu");
    EXPECT_EQ(h.Store().GetInt(keys::kLevel), level);
    EXPECT_EQ(h.Store().GetInt(keys::kCoins), 40);
    EXPECT_EQ(h.Store().GetInt(keys::kHearts), 2);
}

}  // namespace
}  // namespace bay::testing
