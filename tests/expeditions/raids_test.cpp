// The raids panel on the real menu screen: the raid states as the stored start time, loot and
// damage decide them, the rolls of damage and loot, collecting, the repair and the rest.
#include <gtest/gtest.h>

#include <vector>

#include "expeditions/raids_panel.h"
#include "expeditions_test_support.h"
#include "menu/menu_controller.h"
#include "platform/ui.h"

namespace bay::testing {
namespace {

using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

// A path follows the nesting of objects in the loaded screen: kLower sits inside kTimer, so the
// lower message goes out of sight whenever the timer panel does.
constexpr std::string_view kRaidsButton = "Canvas/Main Panel/Navigation Panel/Raids Button";
constexpr std::string_view kPanel = "Canvas/Raids Panel";
constexpr std::string_view kPicture = "Canvas/Raids Panel/Picture Frame/Raid Image";
constexpr std::string_view kUpper = "Canvas/Raids Panel/Upper Message";
constexpr std::string_view kTimer = "Canvas/Raids Panel/Timer Panel";
constexpr std::string_view kLower = "Canvas/Raids Panel/Timer Panel/Lower Message";
constexpr std::string_view kRegularPanel = "Canvas/Raids Panel/Regular Button Panel";
constexpr std::string_view kRegularButton = "Canvas/Raids Panel/Regular Button Panel/Regular Button";
constexpr std::string_view kRegularLabel = "Canvas/Raids Panel/Regular Button Panel/Regular Button/Label";
constexpr std::string_view kFixCoinsPanel = "Canvas/Raids Panel/Fix For Coins Panel";
constexpr std::string_view kFixCoinsButton = "Canvas/Raids Panel/Fix For Coins Panel/Fix For Coins Button";
constexpr std::string_view kFixCoinsLabel =
    "Canvas/Raids Panel/Fix For Coins Panel/Fix For Coins Button/Label";
constexpr std::string_view kFixVideoPanel = "Canvas/Raids Panel/Fix For Video Panel";
constexpr std::string_view kExitButton = "Canvas/Raids Panel/Exit Button";
constexpr std::string_view kExitLabel = "Canvas/Raids Panel/Exit Button/Label";
constexpr std::string_view kLootPanel = "Canvas/Raids Panel/Loot Panel";
constexpr std::string_view kLootCount = "Canvas/Raids Panel/Loot Panel/Coin Loot/Count";
constexpr std::string_view kExtraHints = "Canvas/Raids Panel/Loot Panel/Extra Loot/Extra Hints";
constexpr std::string_view kExtraHintsCount = "Canvas/Raids Panel/Loot Panel/Extra Loot/Extra Hints/Count";
constexpr std::string_view kExtraHearts = "Canvas/Raids Panel/Loot Panel/Extra Loot/Extra Hearts";
constexpr std::string_view kExtraHeartsCount = "Canvas/Raids Panel/Loot Panel/Extra Loot/Extra Hearts/Count";
constexpr std::string_view kLootCloseButton = "Canvas/Raids Panel/Loot Panel/Close Button";
constexpr std::string_view kTakeLootButton = "Canvas/Raids Panel/Loot Panel/Take Loot Button";
constexpr std::string_view kCoinsLabel = "Canvas/Main Panel/Top Bar/Coins/Counter";

// A menu on which the raids are open (six ship improvements), with the keys given.
struct RaidsMenu {
    GameHarness h;
    // The defaults are seeded first and the caller's keys after them, so a caller can replace a
    // default: {kShipImprovements, 9} turns the six into nine. Keys have to be in the store before
    // Open() for the panel to find them when it opens.
    explicit RaidsMenu(std::initializer_list<std::pair<std::string_view, int>> ints = {}) {
        SeedInts(h, {{keys::kLevel, 12}, {keys::kShipImprovements, 6}});
        SeedInts(h, ints);
    }
    // Counts back from the clock at this call, so it belongs before any Advance(). Running frames
    // does not move the fake wall clock: a start 53 seconds ago still reads "0 : 7" after the
    // panel has opened and settled.
    void StartedAgo(seconds ago) { h.Store().SetString(keys::kRaidDate, DateFromNow(h, -ago)); }
    // The screen is loaded first, since the button is looked up in it. OpenFromMenu asserts inside
    // a void helper, so a failed press ends only that helper and the test carries on with its own
    // checks.
    void Open() {
        h.LoadScreen(0);
        OpenFromMenu(h, kRaidsButton);
    }
    // Looks a text up by its index in the English table. The indexes used below pair with states:
    // 5 under way, 8 loot waiting, 7 resting, 6 ready; 0 and 2 label the regular button for
    // starting and collecting, and 9 is the prefix before a damage percentage.
    std::string Raids(std::size_t entry) { return Entry(h, kEnglish, kRaidsTable, entry); }
    // Dereferences what it finds without a check, so Open() must have run before.
    std::string Picture() { return h.Find(kPicture)->GetComponent<engine::Image>()->sprite.path; }
    RaidsPanel& Panel() { return *h.Find(kPanel)->GetComponent<RaidsPanel>(); }
};

// The start is written at the end of the fade-out, not at the press: after 0.9 s the panel still
// shows and no date is stored, and after 1.1 s the panel is gone and the date and a zero loot are
// saved.
TEST(Raids, WithoutARaidDateTheShipIsReadyAndARaidStartsAtThePress) {
    RaidsMenu m;
    m.Open();
    EXPECT_TRUE(m.h.Log().Contains("нет записи о прошлом рейде"));
    EXPECT_EQ(m.h.Label(kUpper), m.Raids(6));
    EXPECT_EQ(m.h.Label(kRegularLabel), m.Raids(0));
    EXPECT_EQ(m.h.Label(kExitLabel), m.Raids(1));
    EXPECT_FALSE(m.h.Shown(kTimer));
    EXPECT_EQ(m.Picture(), kRaidReadyPicture);

    // Taken before the press, yet equal to the text stored a second of frames later, because the
    // wall clock moves only by Advance().
    const std::string startText = DateFromNow(m.h, seconds(0));
    ASSERT_TRUE(m.h.Press(kRegularButton)) << m.h.Drive().Problem();
    m.h.Run(0.9);
    EXPECT_TRUE(m.h.Shown(kPanel));
    EXPECT_FALSE(m.h.Store().HasKey(keys::kRaidDate));
    m.h.Run(0.2);
    EXPECT_FALSE(m.h.Shown(kPanel));
    EXPECT_EQ(m.h.Store().Saved().GetString(keys::kRaidDate), startText);
    // Presence is checked apart from the value because a stored zero has a meaning: it marks a
    // raid whose loot is not collected yet. With no loot key, the same start time leads to the
    // rest instead.
    EXPECT_TRUE(m.h.Store().Saved().Has(keys::kLoot));
    EXPECT_EQ(m.h.Store().SavedInt(keys::kLoot), 0);
}

// Walks one raid over its boundary: 53 s after the start leaves 60 - 53 = 7 s, 60 s still counts
// as under way with "0 : 0", and 61 s brings the loot and the damage roll.
TEST(Raids, TheTurnCountsDownAMinuteThenTheLootWaitsWithItsDamage) {
    RaidsMenu m({{keys::kLoot, 0}});
    m.StartedAgo(seconds(53));
    m.Open();
    m.h.Frame();
    EXPECT_EQ(m.Picture(), kRaidTurnPicture);
    EXPECT_EQ(m.h.Label(kUpper), m.Raids(5));
    EXPECT_EQ(m.h.Label(kLower), "0 : 7");
    EXPECT_TRUE(m.h.Shown(kTimer));
    EXPECT_FALSE(m.h.Shown(kRegularPanel));

    m.h.Clock().Advance(seconds(7));  // exactly start + 1 minute: still under way
    m.h.Frame();
    EXPECT_EQ(m.h.Label(kLower), "0 : 0");
    // The damage is not rolled while the turn lasts, even at its very last second.
    EXPECT_FALSE(m.h.Store().HasKey(keys::kDamage));

    // Queued before the frame that ends the turn, since that frame makes the roll. Six
    // improvements and no lookout leave the drawn 21 unchanged.
    m.h.Random().Queue(21);
    m.h.Clock().Advance(seconds(1));
    m.h.Frame();
    EXPECT_EQ(m.h.Label(kUpper), m.Raids(8));
    EXPECT_EQ(m.h.Label(kLower), m.Raids(9) + "21%");
    EXPECT_EQ(m.h.Label(kRegularLabel), m.Raids(2));
    EXPECT_TRUE(m.h.Shown(kRegularPanel));
    EXPECT_EQ(m.h.Store().SavedInt(keys::kDamage), 21);
    EXPECT_EQ(m.Picture(), kRaidTurnPicture);  // left as the turn showed it
}

// The countdown follows the wall clock: while it shows, every frame reads the clock (so the
// window wakes at each of its seconds); once the panel is closed the menu rests.
TEST(Raids, TheCountdownReadsTheWallClockOnlyWhileItShows) {
    // A start 20 s ago leaves 40 s on the countdown, so the turn is still running when the panel
    // is closed and cannot be the reason for the clock no longer being read.
    RaidsMenu m({{keys::kLoot, 0}});
    m.StartedAgo(seconds(20));
    m.Open();
    m.h.Frame();
    EXPECT_TRUE(m.h.App().LastFrameReadClock());
    ASSERT_TRUE(m.h.Press(kExitButton)) << m.h.Drive().Problem();
    // Two seconds outlast the fade-out, so the last frame looked at is one with the panel already
    // closed.
    m.h.Run(2.0);
    EXPECT_FALSE(m.h.Shown(kPanel));
    EXPECT_FALSE(m.h.App().LastFrameReadClock());
    EXPECT_FALSE(m.h.App().NextFrameDue());
}

// With loot pending and no damage key, opening the panel rolls the damage, saves the lowered value
// and logs its steps. Opening it again must show the saved value without drawing.
TEST(Raids, DamageIsRolledOnceAndLoweredByTheLookoutAndTheShip) {
    struct Case {
        int improvements;
        bool lookout;
        // Used in this order: the first draw is the damage, and a full ship takes a second one
        // that decides whether the raid is escaped unharmed.
        std::vector<int> draws;
        int damage;
        std::vector<std::string> lines;
    };
    // The modifier is a percentage taken off the draw, then rounded: 15 with 10 gives 13.5, stored
    // as 14. The lookout adds 10 to the ship's share, so nine improvements with him make 40 and 30
    // becomes 18. On a full ship a second draw of 9 leaves the damage standing, while a 10 brings
    // it to 0.
    const Case cases[] = {
        {6, false, {30}, 30, {"damage = 30", "damageMod = 0"}},
        {6, true, {15}, 14, {"Lookout", "damageMod = 10", "damage = 14"}},
        {7, false, {15}, 14, {"shipImprovements == 7", "damageMod = 10"}},
        {8, false, {10}, 8, {"shipImprovements == 8", "damageMod = 20", "damage = 8"}},
        {9, true, {30}, 18, {"shipImprovements == 9", "damageMod = 40", "damage = 18"}},
        {10, false, {30, 9}, 30, {"damage = 30"}},  // no modifier from a full ship
        {10, true, {30, 10}, 0, {"damage = 27", "Roger"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.improvements << (c.lookout ? " with lookout" : ""));
        RaidsMenu m({{keys::kLoot, 0}, {keys::kShipImprovements, c.improvements}});
        if (c.lookout) m.h.Store().SetInt(keys::kLookout, 1);
        // Two minutes are past the one-minute turn, so the roll is due as soon as the panel opens;
        // that is why the draws are queued before Open().
        m.StartedAgo(minutes(2));
        for (int d : c.draws) m.h.Random().Queue(d);
        m.Open();
        EXPECT_EQ(m.h.Store().SavedInt(keys::kDamage), c.damage);
        EXPECT_EQ(m.h.Label(kLower), m.Raids(9) + std::to_string(c.damage) + "%");
        for (const auto& line : c.lines) EXPECT_TRUE(m.h.Log().Contains(line)) << line;
        // The line must also be absent whenever damage remains, so this compares both ways.
        EXPECT_EQ(m.h.Log().Contains("Roger"), c.damage == 0);

        // Remembers the number of draws so far; an unchanged number after reopening proves that
        // the damage came from the store and not from an equal second roll.
        const int draws = m.h.Random().draws;
        ASSERT_TRUE(PressAndSettle(m.h, kExitButton)) << m.h.Drive().Problem();
        OpenFromMenu(m.h, kRaidsButton);
        EXPECT_EQ(m.h.Random().draws, draws);
        EXPECT_EQ(m.h.Label(kLower), m.Raids(9) + std::to_string(c.damage) + "%");
    }
}

// Follows the loot from the roll to the counters: the regular button rolls and stores it, closing
// leaves it pending, showing it again draws nothing, and taking it adds it to the counts and
// clears the pending keys.
TEST(Raids, LootIsRolledOnceWithTheCrewAndCollectedIntoTheCounts) {
    struct Case {
        std::vector<std::string_view> crew;
        // The coins are drawn first, then the parrot's hints, then the quartermaster's hearts:
        // {30, 2, 3} gives 30 coins, 2 hints and 3 hearts. Without a parrot the second draw goes
        // to the hearts, as in {16, 1}.
        std::vector<int> draws;
        int loot;
        int extraHints;   // 0: no parrot
        int extraHearts;  // 0: no quartermaster
    };
    // The cutthroat and the thug raise the drawn coins: 19 becomes 20 with the cutthroat alone,
    // and 45 becomes 53 with both. The parrot and the quartermaster leave the coins as drawn.
    const Case cases[] = {
        {{}, {45}, 45, 0, 0},
        {{keys::kCutthroat}, {19}, 20, 0, 0},
        {{keys::kCutthroat, keys::kThug}, {45}, 53, 0, 0},
        {{keys::kThug, keys::kCutthroat}, {15}, 17, 0, 0},
        {{keys::kParrot, keys::kQuartermaster}, {30, 2, 3}, 30, 2, 3},
        {{keys::kQuartermaster}, {16, 1}, 16, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "loot " << c.loot);
        // A damage already stored keeps the opening from rolling one, which would use up the first
        // queued draw meant for the loot. The nonzero starting counts show that collecting adds to
        // them and does not replace them.
        RaidsMenu m({{keys::kLoot, 0},
                     {keys::kDamage, 12},
                     {keys::kCoins, 100},
                     {keys::kHints, 1},
                     {keys::kHearts, 2}});
        for (auto crew : c.crew) m.h.Store().SetInt(crew, 1);
        m.StartedAgo(hours(2));
        for (int d : c.draws) m.h.Random().Queue(d);
        m.Open();
        ASSERT_TRUE(PressAndSettle(m.h, kRegularButton)) << m.h.Drive().Problem();
        EXPECT_TRUE(m.h.Shown(kLootPanel));
        EXPECT_EQ(m.h.Label(kLootCount), std::to_string(c.loot));
        // The rolled amount replaces the stored zero as soon as it is shown, which is what lets a
        // later look find the same number.
        EXPECT_EQ(m.h.Store().SavedInt(keys::kLoot), c.loot);
        EXPECT_EQ(m.h.Shown(kExtraHints), c.extraHints > 0);
        EXPECT_EQ(m.h.Shown(kExtraHearts), c.extraHearts > 0);
        if (c.extraHints) {
            EXPECT_EQ(m.h.Label(kExtraHintsCount), std::to_string(c.extraHints));
        }
        if (c.extraHearts) {
            EXPECT_EQ(m.h.Label(kExtraHeartsCount), std::to_string(c.extraHearts));
        }

        // Leaving keeps the loot pending; the next look shows the same numbers.
        const int draws = m.h.Random().draws;
        ASSERT_TRUE(PressAndSettle(m.h, kLootCloseButton)) << m.h.Drive().Problem();
        EXPECT_FALSE(m.h.Shown(kPanel));
        // Asks the loot panel for its own flag, because inside a closed raids panel it would be
        // out of sight anyway. Left active, it would show at once at the next opening.
        EXPECT_FALSE(m.h.Find(kLootPanel)->ActiveSelf());
        OpenFromMenu(m.h, kRaidsButton);
        ASSERT_TRUE(PressAndSettle(m.h, kRegularButton)) << m.h.Drive().Problem();
        EXPECT_EQ(m.h.Label(kLootCount), std::to_string(c.loot));
        EXPECT_EQ(m.h.Random().draws, draws);

        ASSERT_TRUE(PressAndSettle(m.h, kTakeLootButton)) << m.h.Drive().Problem();
        EXPECT_FALSE(m.h.Shown(kPanel));
        EXPECT_EQ(m.h.Store().SavedInt(keys::kCoins), 100 + c.loot);
        EXPECT_EQ(m.h.Store().SavedInt(keys::kHints), 1 + c.extraHints);
        EXPECT_EQ(m.h.Store().SavedInt(keys::kHearts), 2 + c.extraHearts);
        // With the loot key gone the raid counts as collected, so the same amounts cannot be taken
        // twice.
        for (auto key : {keys::kLoot, keys::kExtraHints, keys::kExtraHearts})
            EXPECT_FALSE(m.h.Store().HasKey(key)) << key;
        // Every counter of the menu shows what was collected, at once.
        EXPECT_EQ(m.h.Label(kCoinsLabel), std::to_string(100 + c.loot));
        EXPECT_EQ(m.h.Label(kHintsCounter), std::to_string(1 + c.extraHints));
        EXPECT_EQ(m.h.Label(kHeartsCounter), std::to_string(2 + c.extraHearts));
    }
}

// The rest is counted from the start of the raid, so the minute of the turn is part of it. Both
// cases start 54 min 51 s ago: 24 h less that is 23:05:09, and 12 h less that is 11:05:09. The
// countdown does not pad its numbers with zeros.
TEST(Raids, TheRestLastsADayOrHalfADayWithTheBoatswainFromTheRaidsStart) {
    struct Case {
        bool boatswain;
        hours rest;
        seconds left;
        const char* countdown;
    };
    const Case cases[] = {
        {false, hours(24), hours(23) + minutes(5) + seconds(9), "23 : 5 : 9"},
        {true, hours(12), hours(11) + minutes(5) + seconds(9), "11 : 5 : 9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.countdown);
        // No loot key is seeded, so the panel shows the rest and not a waiting loot.
        RaidsMenu m;
        if (c.boatswain) m.h.Store().SetInt(keys::kBoatswain, 1);
        m.StartedAgo(c.rest - c.left);
        m.Open();
        m.h.Frame();
        EXPECT_EQ(m.Picture(), kRaidRestPicture);
        EXPECT_EQ(m.h.Label(kUpper), m.Raids(7));
        EXPECT_EQ(m.h.Label(kLower), c.countdown);
        EXPECT_FALSE(m.h.Shown(kRegularPanel));

        // Stops one second short to pin the boundary from both sides: the countdown still shows 1
        // here, and the next second makes the ship ready without a "0 : 0 : 0" in between, unlike
        // the turn.
        m.h.Clock().Advance(c.left - seconds(1));
        m.h.Frame();
        EXPECT_EQ(m.h.Label(kLower), "0 : 0 : 1");
        m.h.Clock().Advance(seconds(1));  // the rest ends at start + rest, on the frame it happens
        m.h.Frame();
        EXPECT_EQ(m.Picture(), kRaidReadyPicture);
        EXPECT_EQ(m.h.Label(kUpper), m.Raids(6));
        EXPECT_TRUE(m.h.Shown(kRegularPanel));
        EXPECT_FALSE(m.h.Shown(kTimer));
    }
}

// Once the rest is over, damage still stored puts the repair in place of the next raid. One point
// costs one coin, and the balance may go below zero: 10 - 18 = -8.
TEST(Raids, ADamagedShipIsRepairedForCoinsEvenIntoDebt) {
    RaidsMenu m({{keys::kDamage, 18}, {keys::kCoins, 10}});
    m.StartedAgo(hours(25));
    m.Open();
    EXPECT_EQ(m.Picture(), kRaidReadyPicture);
    EXPECT_EQ(m.h.Label(kUpper), m.Raids(9) + "18%");
    EXPECT_EQ(m.h.Label(kLower), m.Raids(11));
    EXPECT_EQ(m.h.Label(kFixCoinsLabel), m.Raids(4) + "18");
    EXPECT_TRUE(m.h.Shown(kFixCoinsPanel));
    EXPECT_TRUE(m.h.Shown(kFixVideoPanel));
    EXPECT_FALSE(m.h.Shown(kRegularPanel));

    // Paying and mending are one saved change at the press: a quit during the fade-out keeps
    // neither a payment for a ship still damaged nor a repair unpaid.
    ASSERT_TRUE(m.h.Press(kFixCoinsButton)) << m.h.Drive().Problem();
    EXPECT_EQ(m.h.Store().SavedInt(keys::kCoins), -8);
    EXPECT_FALSE(m.h.Store().Saved().Has(keys::kDamage));
    // A second tap during the fade-out finds nothing left to pay for.
    m.h.Drive().Tap(m.h.Find(kFixCoinsButton)->WorldRect().Center());
    // A second charge would have made this -26.
    EXPECT_EQ(m.h.Store().GetInt(keys::kCoins), -8);
    m.h.Run(1.5);
    EXPECT_EQ(m.h.Store().SavedInt(keys::kCoins), -8);
    EXPECT_FALSE(m.h.Store().Saved().Has(keys::kDamage));
    EXPECT_EQ(m.h.Label(kCoinsLabel), "-8");
    EXPECT_EQ(m.h.Label(kUpper), m.Raids(6));
    EXPECT_EQ(m.h.Label(kRegularLabel), m.Raids(0));
    EXPECT_TRUE(m.h.Shown(kRegularPanel));
    EXPECT_FALSE(m.h.Shown(kFixCoinsPanel));
    EXPECT_FALSE(m.h.Shown(kFixVideoPanel));
}

// Fix() mends the ship but takes no coins, so whoever starts the sequence decides about payment:
// the coins stay at 10 and the damage key goes.
TEST(Raids, TheRepairRunsOnAnotherComponentWithoutCharging) {
    RaidsMenu m({{keys::kDamage, 18}, {keys::kCoins, 10}});
    m.StartedAgo(hours(25));
    m.Open();
    // The repair video owns the sequence on its own button.
    auto* videoButton = m.h.Find("Canvas/Raids Panel/Fix For Video Panel/Fix For Video Button");
    auto& owner = videoButton->AddComponent<engine::Component>();
    owner.StartSequence(m.Panel().Fix());
    // Just over the one second that the repair takes to fade and redraw the panel.
    m.h.Run(1.1);
    EXPECT_FALSE(m.h.Store().Saved().Has(keys::kDamage));
    EXPECT_EQ(m.h.Store().SavedInt(keys::kCoins), 10);
    EXPECT_TRUE(m.h.Shown(kRegularPanel));
    EXPECT_FALSE(m.h.Shown(kFixVideoPanel));
}

// A stored damage of 0 is dropped when the panel opens after the rest, so the repair buttons do
// not appear with nothing to mend. Exactly 24 hours also checks that the rest is over at its
// boundary.
TEST(Raids, NoDamageLeftMeansNoRepairWhenTheRestEnds) {
    RaidsMenu m({{keys::kDamage, 0}});
    m.StartedAgo(hours(24));
    m.Open();
    EXPECT_FALSE(m.h.Store().Saved().Has(keys::kDamage));
    EXPECT_EQ(m.h.Label(kUpper), m.Raids(6));
    EXPECT_FALSE(m.h.Shown(kFixCoinsPanel));
}

// A start time that cannot be read back (written under other regional settings) counts as long
// past: the turn and the rest are over, and the next raid writes a readable time.
TEST(Raids, AnUnreadableStartTimeCountsAsLongPast) {
    {
        // The loot key leads to the waiting loot and the stored damage stands in for a roll, so no
        // draw needs to be queued.
        RaidsMenu m({{keys::kLoot, 0}, {keys::kDamage, 11}});
        m.h.Store().SetString(keys::kRaidDate, "23.12.2026 15:00:00");
        m.Open();
        EXPECT_EQ(m.h.Label(kUpper), m.Raids(8));
        EXPECT_EQ(m.h.Label(kLower), m.Raids(9) + "11%");
        EXPECT_TRUE(m.h.Log().Contains(
            "Unreadable date text, taken as long past: Raid Date = \"23.12.2026 15:00:00\""));
    }
    // The same unreadable start without loot or damage goes past the rest as well, straight to a
    // ship that is ready.
    RaidsMenu m;
    m.h.Store().SetString(keys::kRaidDate, "yesterday");
    m.Open();
    EXPECT_EQ(m.h.Label(kUpper), m.Raids(6));
    ASSERT_TRUE(PressAndSettle(m.h, kRegularButton)) << m.h.Drive().Problem();
    EXPECT_EQ(m.h.Store().Saved().GetString(keys::kRaidDate), DateFromNow(m.h, seconds(0)));
    // The unreadable date is logged, but not as an error. front() is evaluated only when the check
    // fails, so it is not called on an empty list.
    EXPECT_TRUE(m.h.Log().errors.empty()) << m.h.Log().errors.front();
}

}  // namespace
}  // namespace bay::testing
