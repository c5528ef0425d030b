// The star reveal on the winner panel: one star per half second with the coin sound, replayed by
// the Down Arrow key.
#include "level/level_end.h"

#include "level/level_test_support.h"

namespace bay::testing {
namespace {

class LevelEnd : public GameScreenTest {
protected:
    int StarsShown() {
        int shown = 0;
        for (int i = 1; i <= 3; ++i)
            shown += game.Shown(std::string(kStarsEffect) + "/Star " + std::to_string(i));
        return shown;
    }
};

TEST_F(LevelEnd, StarsAppearOneByOneWithTheCoinSoundAndReplay) {
    Enter(2);
    PressAllCorrect();
    game.Run(3.0);  // the winner panel and the reveal are shown now
    ASSERT_TRUE(game.Shown(kStarsEffect));
    auto* reveal = starFxController::MyStarFxController(game.App());
    ASSERT_NE(reveal, nullptr);
    EXPECT_EQ(reveal->ea, 3);

    const struct {
        double at;
        int stars;
    } timeline[] = {{0.45, 0}, {0.55, 1}, {0.95, 1}, {1.05, 2}, {1.45, 2}, {1.55, 3}, {2.5, 3}};
    double now = 0.0;
    for (const auto& step : timeline) {
        game.Run(step.at - now);
        now = step.at;
        EXPECT_EQ(StarsShown(), step.stars) << "at " << step.at << " s";
        EXPECT_EQ(game.SoundPlays("Coin"), step.stars) << "at " << step.at << " s";
    }
    EXPECT_TRUE(reveal->isEnd);

    game.Drive().Key(engine::Key::downArrow);
    EXPECT_EQ(StarsShown(), 0);
    game.Run(1.6);
    EXPECT_EQ(StarsShown(), 3);
    EXPECT_EQ(game.SoundPlays("Coin"), 6);
}

TEST_F(LevelEnd, OneStarAfterTwoWrongAnswers) {
    Enter(3);
    PressWrong();
    PressWrong();
    PressAllCorrect();
    RunWinSequence();
    EXPECT_EQ(game.Label(kWinCount), "12");
    EXPECT_EQ(game.Label(kWinDouble), "24");
    game.Run(2.0);
    EXPECT_EQ(StarsShown(), 1);
    EXPECT_EQ(game.SoundPlays("Coin"), 1);
}

}  // namespace
}  // namespace bay::testing
