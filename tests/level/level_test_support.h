#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/answer_buttons.h"
#include "level/game_manager.h"
#include "level/market.h"
#include "platform/ui.h"
#include "support/game_harness.h"

namespace bay::testing {

// Paths of the game screen.
inline constexpr const char* kGamePanel = "Canvas/Game Panel";
inline constexpr const char* kHeading = "Canvas/Game Panel/Top Bar/Heading";
inline constexpr const char* kHintButton = "Canvas/Hint Button";
inline constexpr const char* kHintCounter = "Canvas/Hint Button/Counter Plate/Counter";
inline constexpr const char* kWinnerPanel = "Canvas/Winner Panel";
inline constexpr const char* kWinCount = "Canvas/Winner Panel/Panel/Coins/Count";
inline constexpr const char* kWinDouble = "Canvas/Winner Panel/Panel/Double Button/Count";
inline constexpr const char* kTakeCoins = "Canvas/Winner Panel/Panel/Take Button";
inline constexpr const char* kStarsEffect = "Canvas/Winner Panel/Stars Effect";
inline constexpr const char* kFailurePanel = "Canvas/Failure Panel";
inline constexpr const char* kRestart = "Canvas/Failure Panel/Panel/Restart Button";
inline constexpr const char* kMarket = "Canvas/Market";
inline constexpr const char* kMarketMessage = "Canvas/Market/Panel/Message";
inline constexpr const char* kMarketUnits = "Canvas/Market/Panel/Quantity/Buy Button/Units";
inline constexpr const char* kMarketPrice = "Canvas/Market/Panel/Price/Amount";
inline constexpr const char* kMarketPlus = "Canvas/Market/Panel/Quantity/Plus";
inline constexpr const char* kMarketMinus = "Canvas/Market/Panel/Quantity/Minus";
inline constexpr const char* kMarketBuy = "Canvas/Market/Panel/Quantity/Buy Button";
inline constexpr const char* kMarketBack = "Canvas/Market/Back Button";
inline constexpr const char* kPlayerHints = "Canvas/Market/Panel/Counters/Player Hints";
inline constexpr const char* kPlayerHearts = "Canvas/Market/Panel/Counters/Player Hearts";
inline constexpr const char* kBlackPanel = "Canvas/Black Panel";

inline std::string LevelPath(int level) {
    return std::string(kGamePanel) + "/Level " + std::to_string(level);
}
inline std::string StarIcon(int index) {
    return std::string(kGamePanel) + "/Stars Panel/Star " + std::to_string(index + 1);
}

// The game screen on the real content, entered as the menu leaves the store.
class GameScreenTest : public ::testing::Test {
protected:
    void Enter(int level, int hearts = 3) {
        game.Store().SetInt("Hearts", hearts);
        game.Store().SetInt("Level", level);
        game.LoadScreen(1);
    }
    GameManager& Manager() { return *game.App().FindObjectOfType<GameManager>(); }
    MarketPanel* Market() { return game.App().FindObjectOfType<MarketPanel>(); }
    // The text of a "/UI" entry in the screen's language (English in the harness).
    std::string UiText(std::size_t position) { return Manager().UIelement.Text(position); }

    // Presses one wrong answer of the level: the first wrong-answer button shown.
    void PressWrong() {
        auto wrong = game.App().FindObjectsOfType<WrongBttn>();
        ASSERT_FALSE(wrong.empty());
        EXPECT_TRUE(game.Press(wrong.front()->GetElement().Path())) << game.Drive().Problem();
    }
    // Presses every correct answer of the level once (a second spot of the same difference is
    // already blocked by the first).
    void PressAllCorrect() {
        std::vector<std::string> paths;
        for (auto* c : game.App().FindObjectsOfType<CorrectBttn>()) paths.push_back(c->GetElement().Path());
        for (const auto& p : paths) {
            if (!game.Find(p)->GetComponent<engine::Button>()->interactable) continue;
            EXPECT_TRUE(game.Press(p)) << game.Drive().Problem();
        }
    }
    // From the last answer to the winner panel: 1 s pause, 1 s of confetti, 1 s of fade-out, and
    // the black panel clears half a second later.
    void RunWinSequence() { game.Run(3.5); }
    // From the third wrong answer to a pressable failure panel.
    void RunFailSequence() { game.Run(1.5); }

    GameHarness game;
};

}  // namespace bay::testing
