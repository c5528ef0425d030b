// The hint button: a difference marked, a wrong option removed, the guard, the market when empty.
#include "level/level_controller.h"
#include "level/level_test_support.h"

namespace bay::testing {
namespace {

using LevelHints = GameScreenTest;

// k counts from 1, as in the element names, unlike StarIcon, which takes an index from 0.
std::string Difference(int level, int k) { return LevelPath(level) + "/Difference " + std::to_string(k); }

TEST_F(LevelHints, MarkTheFirstUnsolvedDifferenceAgainUntilItIsFound) {
    Enter(4);
    // Differences 1 and 3 are solved, one from each picture, so the first unsolved one is 2, and 4
    // shows that only one marker appears per press.
    EXPECT_TRUE(game.Press(Difference(4, 1) + "/Left Spot"));
    EXPECT_TRUE(game.Press(Difference(4, 3) + "/Right Spot"));

    EXPECT_TRUE(game.Press(kHintButton));
    EXPECT_TRUE(game.Shown(Difference(4, 2) + "/Hint Marker"));
    EXPECT_FALSE(game.Shown(Difference(4, 4) + "/Hint Marker"));
    EXPECT_EQ(game.ClipPlays(Difference(4, 2) + "/Hint Marker", "Hint"), 1);
    EXPECT_EQ(game.SoundPlays("Hint"), 1);
    EXPECT_EQ(game.Store().SavedInt("Hints"), 2);
    EXPECT_EQ(game.Label(kHintCounter), "2");

    // A marked difference that is still unsolved is marked, and paid for, again.
    game.Run(0.2);
    // The press lands because 0.2 s have passed since the last one; difference 2 is still
    // unsolved, so the clip count goes to 2 and the hints from 2 to 1.
    EXPECT_TRUE(game.Press(kHintButton));
    EXPECT_EQ(game.ClipPlays(Difference(4, 2) + "/Hint Marker", "Hint"), 2);
    EXPECT_EQ(game.Store().SavedInt("Hints"), 1);
}

TEST_F(LevelHints, NothingIsSpentWhenEveryDifferenceIsSolved) {
    Enter(1);
    // Solved is set on the State components directly, so no answer press takes part and the hint
    // button meets a level with nothing left to mark.
    for (int k = 1; k <= 3; ++k) game.Find(Difference(1, k))->GetComponent<State>()->SetSolved(true);
    EXPECT_TRUE(game.Press(kHintButton));
    EXPECT_EQ(game.Store().GetInt("Hints"), 3);
    EXPECT_EQ(game.SoundPlays("Hint"), 0);
    // The click sound shows that the press was handled, so the unchanged count of 3 does not come
    // from a press that missed.
    EXPECT_EQ(game.SoundPlays("Click"), 1);
    for (int k = 1; k <= 3; ++k) EXPECT_FALSE(game.Shown(Difference(1, k) + "/Hint Marker"));
}

TEST_F(LevelHints, RemoveAWrongOptionAtRandomThenTheLastWithoutADraw) {
    // Five hints outlast the three removals: 5, 4, 3, 2. The fourth press then finds hints in
    // stock but no wrong option, and the count must stay at 2.
    game.Store().SetInt("Hints", 5);
    Enter(2);
    const std::string option = LevelPath(2) + "/Option ";

    game.Random().Queue(1);  // of A, C, D in screen order: C
    EXPECT_TRUE(game.Press(kHintButton));
    EXPECT_TRUE(game.Log().Contains("Total hints = 3"));
    EXPECT_TRUE(game.Log().Contains("Random hint = 1"));
    for (const char* part : {"/Button", "/Label", "/Wrong Mark"})
        EXPECT_FALSE(game.Find(option + "C" + part)->ActiveSelf()) << part;
    EXPECT_TRUE(game.Shown(option + "A/Label"));
    EXPECT_EQ(game.Store().SavedInt("Hints"), 4);

    game.Run(0.2);
    game.Random().Queue(0);  // of A, D: A
    EXPECT_TRUE(game.Press(kHintButton));
    EXPECT_TRUE(game.Log().Contains("Total hints = 2"));
    EXPECT_FALSE(game.Shown(option + "A/Label"));

    game.Run(0.2);
    // With D as the only wrong option left, the draw count must not move. The log agrees: "Random
    // hint = 0" stands there once, from the second press, and a needless draw of 0 would make it
    // two.
    int draws = game.Random().draws;
    EXPECT_TRUE(game.Press(kHintButton));
    EXPECT_TRUE(game.Log().Contains("Total hints = 1"));
    EXPECT_EQ(game.Random().draws, draws);
    EXPECT_EQ(game.Log().Count("Random hint = 0"), 1);
    EXPECT_FALSE(game.Shown(option + "D/Label"));
    EXPECT_TRUE(game.Shown(option + "B/Label"));
    EXPECT_EQ(game.Store().SavedInt("Hints"), 2);

    game.Run(0.2);
    EXPECT_TRUE(game.Press(kHintButton));
    EXPECT_TRUE(game.Log().Contains("Total hints = 0"));
    EXPECT_EQ(game.Store().SavedInt("Hints"), 2);
}

TEST_F(LevelHints, TwoPressesWithinTheGuardActOnce) {
    Enter(2);
    EXPECT_TRUE(game.Press(kHintButton));
    // No time runs between the two presses, so the guard refuses the second and one hint is spent,
    // 3 to 2. After 0.2 s a press counts again.
    EXPECT_FALSE(game.Press(kHintButton));
    EXPECT_EQ(game.Store().GetInt("Hints"), 2);
    game.Run(0.2);
    EXPECT_TRUE(game.Press(kHintButton)) << game.Drive().Problem();
    EXPECT_EQ(game.Store().GetInt("Hints"), 1);
}

TEST_F(LevelHints, NoHintsLeftOpensTheMarketForHintsAfterTheFadeOut) {
    // Set before Enter, so the counter already shows the caption instead of a number when the
    // screen loads.
    game.Store().SetInt("Hints", 0);
    Enter(3);
    EXPECT_EQ(game.Label(kHintCounter), UiText(11));

    EXPECT_TRUE(game.Press(kHintButton));
    EXPECT_EQ(game.SoundPlays("Click"), 1);
    EXPECT_TRUE(game.Shown(kBlackPanel));
    EXPECT_EQ(game.ClipPlays(kBlackPanel, "Dark"), 1);
    // The two runs bracket the one-second fade: the market is still hidden at 0.9 s and shown at
    // 1.0 s. The black panel takes another 0.5 s to clear.
    game.Run(0.9);
    EXPECT_FALSE(game.Shown(kMarket));
    game.Run(0.1);
    ASSERT_TRUE(game.Shown(kMarket));
    EXPECT_TRUE(game.Shown(kPlayerHints));
    EXPECT_FALSE(game.Shown(kPlayerHearts));
    EXPECT_EQ(game.Label(kMarketMessage), "");
    EXPECT_EQ(game.Label(kMarketPrice), "7");
    EXPECT_EQ(game.Label(kMarketUnits), "1");
    game.Run(0.5);
    EXPECT_FALSE(game.Shown(kBlackPanel));
}

TEST_F(LevelHints, MemoryCardsHideTheHintButton) {
    Enter(9);
    EXPECT_FALSE(game.Shown(kHintButton));
}

}  // namespace
}  // namespace bay::testing
