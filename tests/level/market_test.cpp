// The market: the plus and minus steps, the strict price checks, the message line, reopening.
#include "level/level_test_support.h"

namespace bay::testing {
namespace {

class LevelMarket : public GameScreenTest {
protected:
    // Hearts mode opens at once when there are no hearts; hints mode after the hint button's fade.
    void OpenInHeartsMode(int coins) {
        // The coins are stored before Enter loads the screen, because with 0 hearts the market
        // opens during that load.
        game.Store().SetInt("Coins", coins);
        Enter(2, 0);
    }
    // Zero hints turn the hint button into the way to the market. The 1.5 s cover the one-second
    // fade and the half second until the black panel clears. A failed ASSERT here ends only this
    // helper, not the test that called it.
    void OpenInHintsMode(int coins) {
        game.Store().SetInt("Coins", coins);
        game.Store().SetInt("Hints", 0);
        Enter(2);
        ASSERT_TRUE(game.Press(kHintButton));
        game.Run(1.5);
        ASSERT_TRUE(game.Shown(kMarket));
    }
};

// One run of presses from a fresh market. units and prices hold the labels expected after each
// press, so both need an entry for every character of presses.
struct Steps {
    bool hearts;
    int coins;
    std::string presses;  // '+' and '-'
    std::vector<int> units;
    std::vector<int> prices;
};

// GoogleTest finds this overload through the namespace of Steps and uses it to print the parameter
// in failure messages.
void PrintTo(const Steps& s, std::ostream* out) {
    *out << (s.hearts ? "hearts" : "hints") << " mode, " << s.coins << " coins, presses \"" << s.presses
         << '"';
}

// Test names may hold only letters, digits and underscores, so the signs are spelled out: 22 coins
// in hints mode with "+++" gives Hints22Coins_PlusPlusPlus. Two rows with the same mode, coins and
// presses would clash.
std::string StepsName(const ::testing::TestParamInfo<Steps>& info) {
    std::string name =
        std::string(info.param.hearts ? "Hearts" : "Hints") + std::to_string(info.param.coins) + "Coins_";
    for (char press : info.param.presses) name += press == '+' ? "Plus" : "Minus";
    return name;
}

class MarketSteps : public LevelMarket, public ::testing::WithParamInterface<Steps> {};

TEST_P(MarketSteps, StayBelowTheCoinsAndAboveOne) {
    const Steps s = GetParam();
    if (s.hearts)
        OpenInHeartsMode(s.coins);
    else
        OpenInHintsMode(s.coins);
    for (std::size_t i = 0; i < s.presses.size(); ++i) {
        SCOPED_TRACE("press " + std::to_string(i + 1));
        // Press must succeed even at a limit: the button stays pressable there and only the count
        // refuses to move.
        EXPECT_TRUE(game.Press(s.presses[i] == '+' ? kMarketPlus : kMarketMinus)) << game.Drive().Problem();
        EXPECT_EQ(game.Label(kMarketUnits), std::to_string(s.units[i]));
        EXPECT_EQ(game.Label(kMarketPrice), std::to_string(s.prices[i]));
    }
}

// A hint costs 7 and a heart 21, and the total must stay below the coins. With 22 coins, 3 hints
// cost 21 and fit, while a fourth would make 28. With 43 coins, 2 hearts cost 42 and a third would
// make 63. The last row shows minus stopping at 1.
INSTANTIATE_TEST_SUITE_P(Modes, MarketSteps,
                         ::testing::Values(Steps{false, 22, "+++", {2, 3, 3}, {14, 21, 21}},
                                           Steps{false, 21, "++", {2, 2}, {14, 14}},  // 21 would use them all
                                           Steps{true, 43, "++", {2, 2}, {42, 42}},
                                           Steps{false, 50, "--+-", {1, 1, 2, 1}, {7, 7, 14, 7}}),
                         StepsName);

TEST_F(LevelMarket, BuyingThreeHintsLeavesOneCoinAndCanBeRepeated) {
    OpenInHintsMode(43);
    // In hints mode the message line opens empty and a purchase leaves it so: it speaks only
    // when the coins are short.
    EXPECT_EQ(game.Label(kMarketMessage), "");
    EXPECT_TRUE(game.Press(kMarketPlus));
    EXPECT_TRUE(game.Press(kMarketPlus));
    // Three hints cost 21, so the coins go from 43 to 22, and the next purchase takes them to 1.
    EXPECT_TRUE(game.Press(kMarketBuy));
    EXPECT_EQ(game.Label(kMarketMessage), "");
    EXPECT_EQ(game.Store().SavedInt("Coins"), 22);
    EXPECT_EQ(game.Store().SavedInt("Hints"), 3);
    EXPECT_EQ(game.Label(kHintCounter), "3");
    EXPECT_EQ(game.Label("Canvas/Market/Panel/Counters/Player Hints/Amount"), "3");
    // The count and the price stay for another purchase.
    EXPECT_TRUE(game.Press(kMarketBuy));
    EXPECT_EQ(game.Store().SavedInt("Coins"), 1);
    EXPECT_EQ(game.Store().SavedInt("Hints"), 6);
    EXPECT_EQ(game.Label("Canvas/Market/Panel/Counters/Player Coins/Amount"), "1");
    // The button still takes the press with 1 coin against a price of 21; the refusal shows only
    // in the message line.
    EXPECT_TRUE(game.Press(kMarketBuy));
    EXPECT_EQ(game.Label(kMarketMessage), UiText(16));
}

struct HeartPurchase {
    int coins;
    int heartsAfter;
    int coinsAfter;
    std::size_t message;  // "/UI" entry of the message line after the press
};

void PrintTo(const HeartPurchase& p, std::ostream* out) { *out << p.coins << " coins"; }

// The name is built from the coins alone, so each row needs a different amount.
std::string HeartPurchaseName(const ::testing::TestParamInfo<HeartPurchase>& info) {
    return std::to_string(info.param.coins) + "Coins";
}

class HeartPurchases : public LevelMarket, public ::testing::WithParamInterface<HeartPurchase> {};

// One heart costs 21. With exactly 21 coins nothing changes and the message turns to entry 16;
// with 22 the heart is bought and 1 coin remains.
TEST_P(HeartPurchases, NeedStrictlyMoreCoinsThanThePrice) {
    const HeartPurchase p = GetParam();
    OpenInHeartsMode(p.coins);
    EXPECT_EQ(game.Label(kMarketMessage), UiText(14));
    EXPECT_TRUE(game.Press(kMarketBuy));
    EXPECT_EQ(game.Store().GetInt("Hearts"), p.heartsAfter);
    EXPECT_EQ(game.Store().GetInt("Coins"), p.coinsAfter);
    EXPECT_EQ(game.Label(kMarketMessage), UiText(p.message));
}

INSTANTIATE_TEST_SUITE_P(Coins, HeartPurchases,
                         ::testing::Values(HeartPurchase{21, 0, 21, 16}, HeartPurchase{22, 1, 1, 29}),
                         HeartPurchaseName);

TEST_F(LevelMarket, EachOpeningStartsAgainFromOneUnit) {
    OpenInHintsMode(50);
    EXPECT_TRUE(game.Press(kMarketPlus));
    EXPECT_EQ(game.Label(kMarketUnits), "2");
    EXPECT_TRUE(game.Press(kMarketBack));
    game.Run(1.0);
    EXPECT_FALSE(game.Shown(kMarket));
    EXPECT_TRUE(game.Shown(LevelPath(2)));
    game.Run(0.5);

    // Nothing was bought, so the hints are still 0 and the button leads to the market a second
    // time.
    ASSERT_TRUE(game.Press(kHintButton));
    game.Run(1.5);
    ASSERT_TRUE(game.Shown(kMarket));
    EXPECT_EQ(game.Label(kMarketUnits), "1");
    EXPECT_EQ(game.Label(kMarketPrice), "7");
    // Checks the amount the panel would charge as well as the labels, so resetting only the
    // displayed text would not pass.
    EXPECT_EQ(Market()->CoinsToPay(), 7);
}

TEST_F(LevelMarket, VideoButtonsAreCaptionedForTheirMode) {
    OpenInHeartsMode(0);
    EXPECT_TRUE(game.Shown("Canvas/Market/Panel/Heart For Video"));
    EXPECT_FALSE(game.Shown("Canvas/Market/Panel/Hint For Video"));
    EXPECT_EQ(game.Label("Canvas/Market/Panel/Heart For Video/Caption"), UiText(10));
    EXPECT_EQ(game.Label("Canvas/Market/Back Button/Caption"), UiText(21));
    // The path constant is a plain character pointer, so one side must be a std::string for + to
    // join them.
    EXPECT_EQ(game.Label(kMarketBuy + std::string("/Caption")), UiText(11));
}

}  // namespace
}  // namespace bay::testing
