// Counts of the store: held inside the ranges the rules give them and never overflowing, both
// when the game changes them and when a store is opened with values it could not have written.
#include "core/stored_counts.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/keys.h"
#include "level/level_test_support.h"
#include "platform/log.h"
#include "platform/store.h"

namespace bay::testing {
namespace {

std::string Lines(const engine::MemoryLog& log) {
    std::string all;
    for (const auto& line : log.lines) all += line + "\n";
    return all;
}

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

TEST(StoredCounts, ChangesSaturateAndStayInTheirRange) {
    struct Case {
        std::string_view key;
        int stored;
        int change;  // below 0: taken away
        int expected;
    };
    const Case cases[] = {
        {keys::kCoins, kMax, 30, kMax},        // a win on a full purse
        {keys::kCoins, kMin, -5, kMin},        // a repair on the deepest debt
        {keys::kCoins, 10, -25, -15},          // a repair may leave the player in debt
        {keys::kHints, kMax - 1, 3, kMax},     // a purchase of hints
        {keys::kHints, 0, -1, 0},              // hints never go below zero
        {keys::kHearts, 0, -1, 0},             // nor do hearts
        {keys::kShipImprovements, 10, 1, 10},  // ten ship improvements at most
        {keys::kTeam, 6, 1, 6},                // six crew members at most
        {keys::kLevel, kMax, 1, kMax},         // the level has no bound but the int's
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored) + " " + std::to_string(c.change));
        engine::MemoryStore store;
        store.SetInt(c.key, c.stored);
        if (c.change >= 0)
            AddToStoredCount(store, c.key, c.change);
        else
            TakeFromStoredCount(store, c.key, -c.change);
        EXPECT_EQ(store.GetInt(c.key), c.expected);
    }
}

TEST(StoredCounts, OutOfRangeValuesAreClampedOnceWithALogLine) {
    engine::MemoryStore store;
    engine::MemoryLog log;
    store.SetInt(keys::kShipImprovements, 99);
    store.SetInt(keys::kTeam, -3);
    store.SetInt(keys::kHints, -2);
    store.SetInt(keys::kHearts, 4);
    store.SetInt(keys::kCoins, -250);  // a debt stays as stored
    EXPECT_TRUE(ClampStoredCounts(store, log));
    EXPECT_EQ(store.GetInt(keys::kShipImprovements), 10);
    EXPECT_EQ(store.GetInt(keys::kTeam), 0);
    EXPECT_EQ(store.GetInt(keys::kHints), 0);
    EXPECT_EQ(store.GetInt(keys::kHearts), 4);
    EXPECT_EQ(store.GetInt(keys::kCoins), -250);
    EXPECT_FALSE(store.HasKey(keys::kLevel)) << "an absent key stays absent";
    EXPECT_TRUE(log.Contains("Progress key \"Ship Improvements\" held 99, outside 0..10; it is now 10."))
        << Lines(log);
    EXPECT_TRUE(log.Contains("Progress key \"Hints\" held -2, outside 0..; it is now 0.")) << Lines(log);
    EXPECT_FALSE(ClampStoredCounts(store, log)) << "nothing left to change";
}

class CountsInPlay : public GameScreenTest {};

TEST_F(CountsInPlay, AWinOnAFullPurseKeepsTheCoinsAtTheLargestInt) {
    game.Store().SetInt(keys::kCoins, kMax);
    Enter(2);
    PressAllCorrect();
    RunWinSequence();
    ASSERT_TRUE(game.Press(kTakeCoins)) << game.Drive().Problem();
    EXPECT_EQ(game.Store().SavedInt(keys::kCoins), kMax);
}

}  // namespace
}  // namespace bay::testing
