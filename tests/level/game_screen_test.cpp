// The game screen from start-up to the end of a level: stored progress, stars, coins, hearts.
#include "level/level_test_support.h"
#include "platform/input_routing.h"
#include "support/content_copy.h"

namespace bay::testing {
namespace {

using GameScreenPlay = GameScreenTest;

TEST_F(GameScreenPlay, EmptyStoreStartsLevelOneAndSavesItsKeys) {
    game.Store().SetInt("Hearts", 3);  // as the menu leaves a first store
    game.LoadScreen(1);

    EXPECT_NE(game.Find(LevelPath(1)), nullptr);
    EXPECT_EQ(game.Store().SavedInt("Level"), 1);
    EXPECT_EQ(game.Store().SavedInt("Hints"), 3);
    EXPECT_TRUE(game.Store().SavedHas("Score"));
    EXPECT_EQ(game.Store().SavedInt("Score"), 0);
    EXPECT_FALSE(game.Store().HasKey("Coins"));
    EXPECT_EQ(game.Label(kHeading), UiText(0) + "1");
    EXPECT_EQ(game.Label(kHintCounter), "3");
    EXPECT_TRUE(game.Log().errors.empty()) << game.Log().errors.front();

    game.Drive().Key(engine::Key::escape);
    EXPECT_TRUE(game.App().QuitRequested());
}

TEST_F(GameScreenPlay, ExtraLevelIsPlayedAndOnlyAWinRemovesIt) {
    game.Store().SetInt("Extra Level", 4);
    Enter(9);
    ASSERT_NE(game.Find(LevelPath(4)), nullptr);
    PressAllCorrect();
    EXPECT_FALSE(game.Store().SavedHas("Extra Level"));
    EXPECT_EQ(game.Store().SavedInt("Level"), 9);

    GameHarness again;
    again.Store().SetInt("Extra Level", 4);
    again.Store().SetInt("Level", 9);
    again.Store().SetInt("Hearts", 3);
    again.LoadScreen(1);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(again.Press(LevelPath(4) + "/Wrong Area"));
    again.Run(1.0);
    EXPECT_TRUE(again.Shown(kFailurePanel));
    EXPECT_EQ(again.Store().SavedInt("Hearts"), 2);
    EXPECT_EQ(again.Store().SavedInt("Extra Level"), 4);
    EXPECT_EQ(again.Store().SavedInt("Level"), 9);
}

TEST_F(GameScreenPlay, NoHeartsOpensTheMarketUntilOneIsBought) {
    game.Store().SetInt("Coins", 22);
    Enter(2, 0);
    EXPECT_EQ(game.Find(LevelPath(2)), nullptr);
    ASSERT_TRUE(game.Shown(kMarket));
    EXPECT_TRUE(game.Shown(kPlayerHearts));
    EXPECT_FALSE(game.Shown(kPlayerHints));

    // Leaving without a heart only opens the market again.
    EXPECT_TRUE(game.Press(kMarketBack));
    game.Run(1.0);
    EXPECT_TRUE(game.Shown(kMarket));
    EXPECT_EQ(game.Find(LevelPath(2)), nullptr);

    game.Run(0.5);  // the fade-out is over
    EXPECT_TRUE(game.Press(kMarketBuy)) << game.Drive().Problem();
    EXPECT_EQ(game.Store().SavedInt("Hearts"), 1);
    EXPECT_TRUE(game.Press(kMarketBack));
    game.Run(1.0);
    EXPECT_FALSE(game.Shown(kMarket));
    EXPECT_TRUE(game.Shown(LevelPath(2)));
    EXPECT_EQ(Manager().LevelCost(), 30);
}

// Stars and coins follow the wrong answers given before the win.
struct Outcome {
    int level;
    int wrong;
    int coins;
    int stars;
};

void PrintTo(const Outcome& o, std::ostream* out) {
    *out << "level " << o.level << ", " << o.wrong << " wrong, " << o.coins << " coins, " << o.stars
         << " stars";
}

std::string OutcomeName(const ::testing::TestParamInfo<Outcome>& info) {
    return "Level" + std::to_string(info.param.level) + "_" + std::to_string(info.param.wrong) + "Wrong";
}

class StarsAndCoins : public GameScreenTest, public ::testing::WithParamInterface<Outcome> {};

TEST_P(StarsAndCoins, FollowTheWrongAnswers) {
    const Outcome o = GetParam();
    Enter(o.level);
    for (int i = 0; i < o.wrong; ++i) PressWrong();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(game.Shown(StarIcon(i)), i < o.stars) << "star " << i;

    PressAllCorrect();
    RunWinSequence();
    ASSERT_TRUE(game.Shown(kWinnerPanel));
    EXPECT_FALSE(game.Shown(kGamePanel));
    EXPECT_FALSE(game.Shown(kHintButton));
    EXPECT_EQ(game.Label(kWinCount), std::to_string(o.coins));
    EXPECT_EQ(game.Label(kWinDouble), std::to_string(2 * o.coins));
    EXPECT_EQ(game.Store().SavedInt("Level"), o.level + 1);
    EXPECT_EQ(game.Store().SavedInt("Hearts"), 3);
    game.Run(2.0);
    int revealed = 0;
    for (int i = 1; i <= 3; ++i)
        revealed += game.Shown(std::string(kStarsEffect) + "/Star " + std::to_string(i));
    EXPECT_EQ(revealed, o.stars);
}

INSTANTIATE_TEST_SUITE_P(Levels, StarsAndCoins,
                         ::testing::Values(Outcome{2, 0, 30, 3}, Outcome{2, 1, 21, 2}, Outcome{2, 2, 12, 1},
                                           Outcome{4, 1, 28, 2}, Outcome{7, 2, 20, 1}),
                         OutcomeName);

TEST_F(GameScreenPlay, ThirdWrongAnswerFailsAndChargesOneHeart) {
    Enter(2);
    PressWrong();
    PressWrong();
    PressWrong();
    EXPECT_TRUE(game.Shown(StarIcon(0)));
    EXPECT_FALSE(game.Shown(StarIcon(1)));
    EXPECT_EQ(game.Store().SavedInt("Hearts"), 2);
    EXPECT_TRUE(game.Log().Contains("Fail. Total Hearts = 2"));
    EXPECT_TRUE(game.Shown(kBlackPanel));
    EXPECT_EQ(game.ClipPlays(kBlackPanel, "Dark"), 1);

    // Only the win makes the hint button ignore presses; while the failure waits it still works.
    EXPECT_TRUE(game.Find(kHintButton)->GetComponent<engine::InputBlockingGroup>()->TakesPresses());
    game.Run(1.0);
    ASSERT_TRUE(game.Shown(kFailurePanel));
    EXPECT_FALSE(game.Shown(kGamePanel));
    EXPECT_FALSE(game.Shown(kHintButton));
    EXPECT_EQ(game.SoundPlays("Fire"), 1);
    game.Run(1.0);
    EXPECT_EQ(game.Store().SavedInt("Hearts"), 2);
    EXPECT_EQ(game.Log().Count("Fail. Total Hearts = 2"), 1);
}

TEST_F(GameScreenPlay, FailingLevelOneCostsNoHeart) {
    Enter(1);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(game.Press(LevelPath(1) + "/Wrong Area"));
    EXPECT_EQ(game.SoundPlays("Wrong"), 3);
    game.Run(1.0);
    EXPECT_TRUE(game.Shown(kFailurePanel));
    EXPECT_EQ(game.Store().GetInt("Hearts"), 3);
    EXPECT_FALSE(game.Log().Contains("Fail. Total Hearts = 3"));
}

// A tap on a difference already found lands on the found spot, not on the wrong-answer area under it.
TEST_F(GameScreenPlay, AFoundDifferenceTappedAgainCountsNothing) {
    Enter(4);
    const std::string difference = LevelPath(4) + "/Difference 1";
    ASSERT_TRUE(game.Press(difference + "/Left Spot")) << game.Drive().Problem();
    for (int i = 0; i < 3; ++i)
        for (const char* spot : {"/Left Spot", "/Right Spot"})
            game.Drive().Tap(game.Find(difference + spot)->WorldRect().Center());
    EXPECT_EQ(game.SoundPlays("Wrong"), 0);
    EXPECT_EQ(game.SoundPlays("Correct"), 1);
    EXPECT_EQ(Manager().correctAns, 1);
    EXPECT_EQ(Manager().StarsCount(), 3);
    game.Run(2.0);
    EXPECT_FALSE(game.Shown(kFailurePanel));
    EXPECT_EQ(game.Store().GetInt("Hearts"), 3);
    // The wrong-answer area still counts a tap beside the found spot.
    EXPECT_TRUE(game.Press(LevelPath(4) + "/Wrong Area")) << game.Drive().Problem();
    EXPECT_EQ(Manager().StarsCount(), 2);
}

// A miss on a differences picture costs its star and leaves the picture as it was: the
// wrong-answer area stays, takes the next miss too, and nothing is drawn where it landed.
TEST_F(GameScreenPlay, AMissOnTheDifferencesPicturesLeavesTheAreaAsItWas) {
    Enter(1);
    const std::string area = LevelPath(1) + "/Wrong Area";
    const engine::RectF picture = game.Find(LevelPath(1) + "/Left Picture")->WorldRect();
    for (engine::Vec2 at : {engine::Vec2{picture.x + 30, picture.y + picture.h - 30},
                            engine::Vec2{picture.x + picture.w - 40, picture.y + 300}}) {
        ASSERT_EQ(engine::PressTarget(game.App(), at), game.Find(area));
        game.Drive().Tap(at);
        EXPECT_TRUE(game.Shown(area));
        EXPECT_EQ(game.Find(area)->ChildCount(), 0u);
    }
    EXPECT_EQ(game.SoundPlays("Wrong"), 2);
    EXPECT_EQ(Manager().StarsCount(), 1);
}

// The fade-out's black clears over half a second after the change; the panel it uncovered takes
// presses from the moment it is shown.
TEST_F(GameScreenPlay, APanelTakesPressesAsSoonAsTheFadeOutShowsIt) {
    {
        SCOPED_TRACE("failure panel");
        Enter(2);
        for (int i = 0; i < 3; ++i) PressWrong();
        game.Run(1.0);
        game.Frame();
        ASSERT_TRUE(game.Shown(kFailurePanel));
        EXPECT_TRUE(game.Shown(kBlackPanel));
        EXPECT_TRUE(game.Press(kRestart)) << game.Drive().Problem();
    }
    {
        SCOPED_TRACE("winner panel");
        Enter(2);
        PressAllCorrect();
        game.Run(3.0);
        game.Frame();
        ASSERT_TRUE(game.Shown(kWinnerPanel));
        EXPECT_TRUE(game.Press(kTakeCoins)) << game.Drive().Problem();
    }
    {
        SCOPED_TRACE("market");
        game.Store().SetInt("Hints", 0);
        Enter(2);
        ASSERT_TRUE(game.Press(kHintButton)) << game.Drive().Problem();
        game.Run(1.0);
        game.Frame();
        ASSERT_TRUE(game.Shown(kMarket));
        EXPECT_TRUE(game.Press(kMarketPlus)) << game.Drive().Problem();
    }
}

// The failure takes every wrong-answer button out of play, not only the first one found: on a
// level with two wrong-answer areas a fourth miss in the failure's second costs no second heart.
TEST(FailureWait, EveryWrongAnswerButtonIgnoresPressesSoOneLevelChargesOneHeart) {
    ContentCopy content;
    std::string level = content.Read("Prefabs/Levels/Level 4.xml");
    // After the level's own area, so that the first wrong-answer button found is that one.
    const auto at = level.find("<element name=\"Difference 1\"");
    ASSERT_NE(at, std::string::npos);
    level.insert(
        at,
        "<element name=\"Second Area\" rect=\"30 1400 1020 200\">"
        "<Image color=\"#00000000\"/><Button onClick=\".:WrongBttn.Press\"/><WrongBttn/></element>\n");
    content.Write("Prefabs/Levels/Level 4.xml", level);
    GameHarness::Options options;
    options.contentRoot = content.Root();
    GameHarness game(options);
    game.Store().SetInt("Hearts", 3);
    game.Store().SetInt("Level", 4);
    game.LoadScreen(1);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(game.Press(LevelPath(4) + "/Wrong Area")) << game.Drive().Problem();
    EXPECT_FALSE(game.Press(LevelPath(4) + "/Second Area"));
    game.Run(2.0);
    EXPECT_EQ(game.Store().SavedInt("Hearts"), 2);
    EXPECT_EQ(game.Log().Count("Fail. Total Hearts = 2"), 1);
}

// A hint asked for just before the last answer: its short guard ends inside the win's wait and
// must not hand the hint button its presses back.
TEST_F(GameScreenPlay, AHintJustBeforeTheWinLeavesTheHintButtonOutOfPlay) {
    Enter(2);
    ASSERT_TRUE(game.Press(kHintButton)) << game.Drive().Problem();
    EXPECT_EQ(game.Store().SavedInt("Hints"), 2);
    PressAllCorrect();
    game.Run(0.3);
    EXPECT_FALSE(game.Press(kHintButton));
    EXPECT_EQ(game.Store().SavedInt("Hints"), 2);
}

// Nothing stops the level's answers while the win waits: a wrong option tapped then still costs
// its star and coins before the winner panel reads them. Only the hint button is out of play.
TEST_F(GameScreenPlay, AWrongTapWhileTheWinWaitsStillCostsItsStarAndCoins) {
    Enter(2);
    PressAllCorrect();
    game.Run(0.5);
    EXPECT_FALSE(game.Find(kHintButton)->GetComponent<engine::InputBlockingGroup>()->TakesPresses());
    PressWrong();
    EXPECT_EQ(Manager().StarsCount(), 2);
    RunWinSequence();
    EXPECT_EQ(game.Label(kWinCount), "21");
    EXPECT_EQ(game.Store().SavedInt("Level"), 3);
    EXPECT_EQ(game.SoundPlays("Confetti"), 1);
    // The hint button's own short guard does not hand its presses back during the win.
    EXPECT_FALSE(game.Find(kHintButton)->GetComponent<engine::InputBlockingGroup>()->TakesPresses());
}

TEST_F(GameScreenPlay, TakingTheCoinsPaysThemAndGoesToTheMenu) {
    game.Store().SetInt("Coins", 5);
    Enter(2);
    PressAllCorrect();
    RunWinSequence();
    EXPECT_TRUE(game.Press(kTakeCoins));
    EXPECT_EQ(game.Store().SavedInt("Coins"), 35);
    game.Frame();
    EXPECT_EQ(game.ScreenName(), "Menu");
}

TEST_F(GameScreenPlay, RestartAfterTheLastHeartOpensTheMarketForHearts) {
    Enter(2, 1);
    for (int i = 0; i < 3; ++i) PressWrong();
    RunFailSequence();
    EXPECT_EQ(game.Store().SavedInt("Hearts"), 0);
    EXPECT_TRUE(game.Press(kRestart));
    EXPECT_FALSE(game.App().FindSound("Fire")->IsPlaying());
    game.Run(1.0);
    game.Frame();
    EXPECT_EQ(game.ScreenName(), "Game");
    EXPECT_TRUE(game.Shown(kMarket));
    EXPECT_TRUE(game.Shown(kPlayerHearts));
    EXPECT_EQ(game.Find(LevelPath(2)), nullptr);
    EXPECT_EQ(game.Label(kMarketMessage), UiText(14));
}

struct Rounding {
    int cost;
    int penalty;
};

TEST(LevelPenalty, ThirtyPercentWithHalvesToEven) {
    const Rounding cases[] = {{10, 3}, {15, 4}, {25, 8}, {30, 9}, {40, 12}, {50, 15}, {0, 0}};
    for (const auto& c : cases) EXPECT_EQ(LevelPenaltyFor(c.cost), c.penalty) << "cost " << c.cost;
}

}  // namespace
}  // namespace bay::testing
