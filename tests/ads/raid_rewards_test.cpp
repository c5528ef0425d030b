// The raids panel's video buttons on the real menu screen: the doubled loot and the repair.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "core/keys.h"
#include "menu/menu_test_support.h"
#include "platform/ui.h"

namespace bay::testing {
namespace {

constexpr std::string_view kRaidsButton = "Canvas/Main Panel/Navigation Panel/Raids Button";
constexpr std::string_view kRaidsPanel = "Canvas/Raids Panel";
constexpr std::string_view kRegularButton = "Canvas/Raids Panel/Regular Button Panel/Regular Button";
constexpr std::string_view kDoubleLoot = "Canvas/Raids Panel/Loot Panel/Double Loot Button";
constexpr std::string_view kFixVideo = "Canvas/Raids Panel/Fix For Video Panel/Fix For Video Button";
constexpr std::string_view kCoinsLabel = "Canvas/Main Panel/Top Bar/Coins/Counter";

// A menu with the raids open (six ship improvements) and a raid that set out two hours ago.
struct RaidMenu {
    GameHarness h;
    RaidMenu() {
        SeedInts(h, {{keys::kLevel, 12}, {keys::kShipImprovements, 6}});
        h.Store().SetString(keys::kRaidDate,
                            h.App().GetDates().Format(h.Clock().LocalNow() - std::chrono::hours(2)));
    }
    // Loads the menu only now, so a test can seed the store first. A failed ASSERT here leaves
    // this helper, not the test that called it.
    void OpenRaids() {
        h.LoadScreen(0);
        ASSERT_TRUE(PressAndSettle(h, kRaidsButton)) << h.Drive().Problem();
    }
};

TEST(RaidRewards, ADoubleLootVideoDoublesTheCoinsButNotTheExtrasAndClosesThePanel) {
    RaidMenu m;
    SeedInts(m.h, {{keys::kLoot, 30}, {keys::kExtraHints, 2}, {keys::kCoins, 100}, {keys::kHints, 1}});
    m.OpenRaids();
    ASSERT_TRUE(PressAndSettle(m.h, kRegularButton)) << m.h.Drive().Problem();
    ASSERT_TRUE(m.h.Shown(kDoubleLoot));

    ASSERT_TRUE(m.h.Press(kDoubleLoot)) << m.h.Drive().Problem();
    m.h.Frame();
    // 100 coins and twice the 30 of loot make 160.
    EXPECT_EQ(m.h.Store().SavedInt(keys::kCoins), 160);
    // The extra hints are paid once: 1 + 2 = 3, where doubling would give 5.
    EXPECT_EQ(m.h.Store().SavedInt(keys::kHints), 3);
    // The collected rewards are removed from the store, not set to zero, so they cannot be paid
    // again. Extra hearts were never seeded and must not appear either.
    for (auto key : {keys::kLoot, keys::kExtraHints, keys::kExtraHearts})
        EXPECT_FALSE(m.h.Store().HasKey(key));
    EXPECT_EQ(m.h.Label(kCoinsLabel), "160");
    EXPECT_EQ(m.h.Label(kHintsCounter), "3");
    // The coins are paid within one frame, but the panel needs time to close.
    m.h.Run(1.5);
    EXPECT_FALSE(m.h.Shown(kRaidsPanel));
}

TEST(RaidRewards, ARepairVideoMendsTheShipAfterTheFadeOutForFree) {
    RaidMenu m;
    SeedInts(m.h, {{keys::kDamage, 12}, {keys::kCoins, 100}});
    // Replaces the constructor's date of two hours ago, putting the raid's start thirty hours
    // back.
    m.h.Store().SetString(keys::kRaidDate,
                          m.h.App().GetDates().Format(m.h.Clock().LocalNow() - std::chrono::hours(30)));
    m.OpenRaids();
    ASSERT_TRUE(m.h.Shown(kFixVideo));

    ASSERT_TRUE(m.h.Press(kFixVideo)) << m.h.Drive().Problem();
    m.h.Frame();
    EXPECT_TRUE(m.h.Store().HasKey(keys::kDamage));  // the repair waits for the fade-out
    // Long enough for the fade-out to end and the damage to be cleared.
    m.h.Run(1.1);
    EXPECT_FALSE(m.h.Store().HasKey(keys::kDamage));
    EXPECT_EQ(m.h.Store().SavedInt(keys::kCoins), 100);
    // Unlike the doubled loot, a repair leaves the panel open and takes away only its own button.
    EXPECT_TRUE(m.h.Shown(kRaidsPanel));
    EXPECT_FALSE(m.h.Shown(kFixVideo));
}

}  // namespace
}  // namespace bay::testing
