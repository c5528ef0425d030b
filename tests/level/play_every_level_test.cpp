// Every numbered level can be won by a player: each is played on the real game screen with
// presses through the real input routing, to the winner panel and back to the menu with its coins.
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "level/level_controller.h"
#include "level/level_test_support.h"
#include "level/memory_cards.h"
#include "support/content_levels.h"

namespace bay::testing {
namespace {

const int kLastLevel = ContentLevelCount();

class PlayEveryLevel : public GameScreenTest {
protected:
    // Turns the twelve cards pair by pair, waiting out the panel's one-second block after each.
    void FindAllPairs(int level) {
        engine::Element* cards = game.Find(LevelPath(level) + "/Cards");
        ASSERT_NE(cards, nullptr);
        std::map<std::string, std::vector<std::string>> pairs;
        for (std::size_t i = 0; i < cards->ChildCount(); ++i)
            pairs[cards->Child(i)->GetComponent<Card>()->Face().path].push_back(cards->Child(i)->Path());
        for (const auto& [face, paths] : pairs) {
            for (std::size_t k = 0; k + 1 < paths.size(); k += 2) {
                EXPECT_TRUE(game.Press(paths[k])) << game.Drive().Problem();
                EXPECT_TRUE(game.Press(paths[k + 1])) << game.Drive().Problem();
                game.Run(1.1);
            }
        }
    }
};

// Played without a mistake, and as the typical player of the balance table plays: one wrong
// answer first wherever a level has wrong answers, which takes 30 % of the worth (an exact half
// to the even number).
class PlayEveryLevelWith : public PlayEveryLevel, public ::testing::WithParamInterface<int> {};

TEST_P(PlayEveryLevelWith, EachIsWonThroughItsButtonsAndPaysItsWorth) {
    const int mistakes = GetParam();
    for (int level = 1; level <= kLastLevel; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        game.Store().DeleteAll();
        Enter(level);
        LevelController* definition = Manager().CurrentLevelController();
        ASSERT_NE(definition, nullptr);
        int worth = Manager().LevelCost();
        if (definition->levelType == LevelController::Type::memoCard) {
            FindAllPairs(level);
        } else {
            for (int i = 0; i < mistakes; ++i) PressWrong();
            worth -= mistakes * static_cast<int>(std::nearbyint(worth * 0.3));
            PressAllCorrect();
        }
        RunWinSequence();
        ASSERT_TRUE(game.Shown(kWinnerPanel));
        EXPECT_EQ(game.Label(kWinCount), std::to_string(worth));
        EXPECT_TRUE(game.Press(kTakeCoins)) << game.Drive().Problem();
        game.Frame();
        EXPECT_EQ(game.ScreenName(), "Menu");
        EXPECT_EQ(game.Store().GetInt("Coins"), worth);
        EXPECT_EQ(game.Store().GetInt("Level"), level + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Mistakes, PlayEveryLevelWith, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& param) {
                             return param.param == 0 ? std::string("None") : std::string("One");
                         });

}  // namespace
}  // namespace bay::testing
