// The improvements screen on the real menu screen: the ship line bought in order, the crew hired in
// any order, refusals, the lock while a purchase shows, the sixth improvement's award, the finished
// lines, the tooltip and the improvements menu.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "core/game_rules.h"
#include "core/keys.h"
#include "core/screen_ui.h"
#include "core/text_entries.h"
#include "improvements/improvement_price.h"
#include "menu/menu_test_support.h"
#include "platform/element.h"

namespace bay::testing {
namespace {

// The first four paths lie on the menu behind the improvements screen; they are read to see that a
// purchase reaches the menu too.
constexpr std::string_view kImprovementsButton = "Canvas/Main Panel/Navigation Panel/Improvements Button";
constexpr std::string_view kRaidsButton = "Canvas/Main Panel/Navigation Panel/Raids Button";
constexpr std::string_view kMenuCoins = "Canvas/Main Panel/Top Bar/Coins/Counter";
constexpr std::string_view kShipGoalCounter = "Canvas/Main Panel/Objectives Panel/Ship Goal/Counter";

constexpr std::string_view kScreen = "Canvas/Improvements Panel";
constexpr std::string_view kHeader = "Canvas/Improvements Panel/Controls/Header Text";
constexpr std::string_view kCounter = "Canvas/Improvements Panel/Controls/Counter Text";
constexpr std::string_view kCoins = "Canvas/Improvements Panel/Controls/Coins/Counter";
constexpr std::string_view kExit = "Canvas/Improvements Panel/Controls/Exit Button";
constexpr std::string_view kBackToMenu = "Canvas/Improvements Panel/Controls/Menu Button";
constexpr std::string_view kArrow = "Canvas/Improvements Panel/Button Container/Arrow Button";
// Its children are the offers, so counting them tells how many there are.
constexpr std::string_view kButtonPanel = "Canvas/Improvements Panel/Button Container/Button Panel";
// The offer in view: the first button of the panel.
constexpr std::string_view kOffer =
    "Canvas/Improvements Panel/Button Container/Button Panel/Improvement Button";
constexpr std::string_view kOfferName =
    "Canvas/Improvements Panel/Button Container/Button Panel/Improvement Button/Name";
constexpr std::string_view kOfferPrice =
    "Canvas/Improvements Panel/Button Container/Button Panel/Improvement Button/Price";
constexpr std::string_view kOfferCost =
    "Canvas/Improvements Panel/Button Container/Button Panel/Improvement Button/Price/Cost";
constexpr std::string_view kOfferTooltip =
    "Canvas/Improvements Panel/Button Container/Button Panel/Improvement Button/Tooltip Button";
constexpr std::string_view kTooltip = "Canvas/Improvements Panel/Tooltip Panel";
constexpr std::string_view kTooltipText = "Canvas/Improvements Panel/Tooltip Panel/Text";
constexpr std::string_view kTooltipClose = "Canvas/Improvements Panel/Tooltip Panel/Close Button";
constexpr std::string_view kMenu = "Canvas/Improvements Panel/Improvements Menu";
constexpr std::string_view kShipChoice = "Canvas/Improvements Panel/Improvements Menu/Ship Button";
constexpr std::string_view kCrewChoice = "Canvas/Improvements Panel/Improvements Menu/Crew Button";
constexpr std::string_view kCrewChoiceLock = "Canvas/Improvements Panel/Improvements Menu/Crew Button/Locked";
constexpr std::string_view kCrewChoiceCounter =
    "Canvas/Improvements Panel/Improvements Menu/Crew Button/Counter";
constexpr std::string_view kShipChoiceCounter =
    "Canvas/Improvements Panel/Improvements Menu/Ship Button/Counter";
constexpr std::string_view kMenuExit = "Canvas/Improvements Panel/Improvements Menu/Exit Button";
constexpr std::string_view kCrewPanel = "Canvas/Improvements Panel/Image Panel/Crew Panel";

// The names serve three purposes: they are the store keys of the hired members, the object names
// under the crew panel, and, by their order, the order of the offers. The offer names start at
// entry 26, so the boatswain at index 3 is entry 29.
constexpr std::string_view kMembers[] = {"Lookout",   "Cutthroat",     "Thug",
                                         "Boatswain", "Quartermaster", "Parrot"};

// For the ship, the id is the number of improvements already bought: Price(0) is the cost of the
// first one.
std::string Price(int id) { return std::to_string(ImprovementPrice::Of(id)); }

// Stage n is the picture of the ship with n improvements, from 0 for the bare ship to 10 for the
// finished one.
std::string StagePath(int stage) {
    return "Canvas/Improvements Panel/Image Panel/Ship Panel/Stage " + std::to_string(stage);
}

std::string MemberPath(std::string_view member) {
    return std::string(kCrewPanel) + "/" + std::string(member);
}

// The menu screen on level 12 with the given keys, the improvements screen opened from its
// navigation button; `view` then picks the ship or the crew from the improvements menu.
struct Improvements {
    // Keys are stored before the screen is loaded, and the given ones after the level, so a test
    // may replace it. The checks are EXPECT because ASSERT returns from its function and cannot be
    // used in a constructor; after a failure here the test still runs on.
    explicit Improvements(const std::vector<std::pair<std::string_view, int>>& ints,
                          std::string_view view = kShipChoice) {
        h.Store().SetInt(keys::kLevel, 12);
        for (const auto& [key, value] : ints) h.Store().SetInt(key, value);
        h.LoadScreen(0);
        EXPECT_TRUE(PressAndSettle(h, kImprovementsButton)) << h.Drive().Problem();
        EXPECT_TRUE(PressAndSettle(h, view)) << h.Drive().Problem();
        // Choosing a view has to close the improvements menu, or its buttons would remain in front
        // of what the tests press next.
        EXPECT_FALSE(h.Shown(kMenu));
    }
    // Reads the English text by its index. Ship names start at entry 12, so the offer at a count
    // of n is entry 12 + n; entry 3 is the completion text and entry 1 the refusal.
    std::string Text(std::size_t entry) { return Entry(h, "en_US", "/Improvements", entry); }
    std::size_t Offers() { return ChildCount(h, kButtonPanel); }

    GameHarness h;
};

// With no count stored, opening the ship view writes and saves a zero, shows stage 0 and offers
// the first improvement.
TEST(ImprovementsScreen, FirstShowingOnAnEmptyLineOffersTheFirstImprovement) {
    Improvements s({});
    EXPECT_EQ(s.h.Store().SavedInt(keys::kShipImprovements), 0);
    // The value 0 alone would not show that the key was written, so its presence is checked too.
    EXPECT_TRUE(s.h.Store().SavedHas(keys::kShipImprovements));
    EXPECT_EQ(s.h.Label(kHeader), s.Text(11));
    EXPECT_EQ(s.h.Label(kCounter), s.Text(0) + "0/10");
    EXPECT_EQ(s.h.Label(std::string(kExit) + "/Label"), s.Text(2));
    EXPECT_EQ(s.h.Label(std::string(kBackToMenu) + "/Label"), s.Text(8));
    EXPECT_TRUE(s.h.Shown(StagePath(0)));
    EXPECT_FALSE(s.h.Shown(StagePath(1)));
    EXPECT_EQ(s.Offers(), 1u);
    EXPECT_EQ(s.h.Label(kOfferName), s.Text(12));
    EXPECT_EQ(s.h.Label(kOfferCost), Price(0));
    // The ship line offers one improvement at a time, so there is nothing for the arrow to turn
    // to.
    EXPECT_FALSE(s.h.Shown(kArrow));
    EXPECT_TRUE(s.h.Log().errors.empty()) << s.h.Log().errors.front();
}

// The comparisons are strict, so rectangles that only share an edge do not overlap: one from 0 to
// 10 and one starting at 10 give 10 < 10, which is false.
bool Overlap(const engine::RectF& a, const engine::RectF& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The offer in view stands in the middle of the screen, and an open tooltip hides neither the
// ship, nor a hired crew member, nor the offers' own tooltip button.
TEST(ImprovementsScreen, TheOfferIsCentredAndTheTooltipHidesNothingItExplains) {
    for (bool crew : {false, true}) {
        SCOPED_TRACE(crew ? "crew" : "ship");
        std::vector<std::pair<std::string_view, int>> ints{{keys::kCoins, 900}};
        if (crew) {
            for (auto key : {keys::kLookout, keys::kThug, keys::kBoatswain, keys::kParrot})
                ints.push_back({key, 1});
            // The team count is stored apart from the members' own keys, so the seed has to keep
            // the two in step: four keys, count 4.
            ints.push_back({keys::kTeam, 4});
        } else {
            ints.push_back({keys::kShipImprovements, 5});
        }
        Improvements s(ints, crew ? kCrewChoice : kShipChoice);
        const engine::RectF offer = s.h.Find(kOffer)->WorldRect();
        // Compares the middle of the offer with the middle of the reference width and allows one
        // unit for rounding in the layout.
        EXPECT_NEAR(offer.x + offer.w / 2, engine::kReferenceWidth / 2, 1.0f);
        ASSERT_TRUE(s.h.Press(kOfferTooltip)) << s.h.Drive().Problem();
        ASSERT_TRUE(s.h.Shown(kTooltip));
        const engine::RectF tooltip = s.h.Find(kTooltip)->WorldRect();
        EXPECT_FALSE(Overlap(tooltip, s.h.Find(kOfferTooltip)->WorldRect()));
        std::vector<std::string> pictures;
        if (crew) {
            for (auto member : kMembers)
                if (s.h.Shown(MemberPath(member))) pictures.push_back(MemberPath(member));
            // Guards the loop below: with no picture found, the overlap checks would pass without
            // comparing anything.
            EXPECT_EQ(pictures.size(), 4u);
        } else {
            pictures.push_back(StagePath(5));
        }
        for (const auto& picture : pictures)
            EXPECT_FALSE(Overlap(tooltip, s.h.Find(picture)->WorldRect())) << picture;
    }
}

// Buys one improvement at three points of the line and checks the store, both stages, the counters
// here and on the menu, and the next offer. The purchase made at a count of kRaidsImprovement is
// left out, since it closes the screen and has its own test.
TEST(ImprovementsScreen, ABoughtShipImprovementTakesItsPriceAndOffersTheNext) {
    struct Case {
        int count;
        int coinsLeft;  // coins beyond the price
    };
    // The first, the one before the purchase that readies the raids, and one after it.
    const Case cases[] = {{0, 0}, {kRaidsImprovement - 1, 170}, {kRaidsShipImprovements + 1, 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "ship count " << c.count);
        // The coins are the price plus what should remain, so the expected rest is coinsLeft
        // itself. The first case leaves 0 and so shows that the exact price is enough.
        Improvements s({{keys::kShipImprovements, c.count},
                        {keys::kCoins, ImprovementPrice::Of(c.count) + c.coinsLeft}});
        // The sound is compared with its count before the press, so that only this purchase is
        // measured.
        const int doubloons = s.h.SoundPlays("Doubloons");
        ASSERT_TRUE(PressAndSettle(s.h, kOffer)) << s.h.Drive().Problem();
        EXPECT_EQ(s.h.SoundPlays("Doubloons"), doubloons + 1);
        EXPECT_EQ(s.h.Store().SavedInt(keys::kShipImprovements), c.count + 1);
        EXPECT_EQ(s.h.Store().SavedInt(keys::kCoins), c.coinsLeft);
        // The message key belongs to the purchase that readies the raids; another one must not set
        // it.
        EXPECT_FALSE(s.h.Store().HasKey(keys::kShowMessage6));
        // The old stage fades out for good, the new one in with its sparkle.
        EXPECT_EQ(s.h.ClipPlays(StagePath(c.count), "Dissolution"), 1);
        // Both the clip and its final alpha are checked, since a clip could have played and still
        // left the old stage visible over the new one.
        EXPECT_FLOAT_EQ(s.h.Find(StagePath(c.count))->alpha, 0.0f);
        EXPECT_TRUE(s.h.Shown(StagePath(c.count + 1)));
        EXPECT_EQ(s.h.ClipPlays(StagePath(c.count + 1), "Appearance"), 1);
        EXPECT_FLOAT_EQ(s.h.Find(StagePath(c.count + 1))->alpha, 1.0f);
        // Everything that shows the counts is redrawn.
        EXPECT_EQ(s.h.Label(kCounter), s.Text(0) + std::to_string(c.count + 1) + "/10");
        EXPECT_EQ(s.h.Label(kCoins), std::to_string(c.coinsLeft));
        EXPECT_EQ(s.h.Label(kMenuCoins), std::to_string(c.coinsLeft));
        EXPECT_EQ(s.h.Label(kShipChoiceCounter), std::to_string(c.count + 1) + "/10");
        // At the goal the menu shows a mark instead of the counter, so the text is compared only
        // below it.
        if (c.count + 1 < rules::kShipGoal) {
            EXPECT_EQ(s.h.Label(kShipGoalCounter), CountOfText(c.count + 1, rules::kShipGoal));
        }
        EXPECT_EQ(s.Offers(), 1u);
        // After the purchase the count is one higher, and so is the entry of the name: from 0 to 1
        // the offer moves from entry 12 to entry 13.
        EXPECT_EQ(s.h.Label(kOfferName), s.Text(entries::improvements::kShipNames + c.count + 1));
        EXPECT_EQ(s.h.Label(kOfferCost), Price(c.count + 1));
        EXPECT_TRUE(s.h.Shown(kOfferPrice));
        EXPECT_TRUE(s.h.Log().errors.empty()) << s.h.Log().errors.front();
    }
}

// One coin short is refused: the name gives way to the refusal text and the price is hidden. The
// second press proves that an offer in this state is still refused and cannot be bought by
// insisting.
TEST(ImprovementsScreen, TooFewCoinsRefuseThePurchaseOnEveryPress) {
    Improvements s({{keys::kCoins, ImprovementPrice::Of(0) - 1}});
    for (int press = 0; press < 2; ++press) {
        ASSERT_TRUE(PressAndSettle(s.h, kOffer)) << s.h.Drive().Problem();
        EXPECT_EQ(s.h.Label(kOfferName), s.Text(1));
        EXPECT_FALSE(s.h.Shown(kOfferPrice));
    }
    // A refusal must leave no trace of a purchase: no coin sound, no higher count and no coin
    // taken.
    EXPECT_EQ(s.h.SoundPlays("Doubloons"), 0);
    EXPECT_EQ(s.h.Store().GetInt(keys::kShipImprovements), 0);
    EXPECT_EQ(s.h.Store().GetInt(keys::kCoins), ImprovementPrice::Of(0) - 1);
}

// Press() reports false for a button that does not take the press, and the tests use this to see
// the lock. A thousand coins cover two purchases, so the refused second press is due to the lock
// and not to the money.
TEST(ImprovementsScreen, NothingCanBePressedWhileAPurchaseShows) {
    Improvements s({{keys::kCoins, 1000}});
    ASSERT_TRUE(s.h.Press(kOffer)) << s.h.Drive().Problem();
    EXPECT_FALSE(s.h.Press(kOffer));
    EXPECT_FALSE(s.h.Press(kExit));
    EXPECT_FALSE(s.h.Press(kBackToMenu));
    // One fade length is enough for the purchase to finish; the count of 1 shows that the extra
    // press on the offer bought nothing.
    s.h.Run(kFadeSeconds);
    EXPECT_EQ(s.h.Store().GetInt(keys::kShipImprovements), 1);
    EXPECT_EQ(s.h.Store().GetInt(keys::kCoins), 1000 - ImprovementPrice::Of(0));
    // Unlocked with the redraw: the next improvement can be bought.
    ASSERT_TRUE(PressAndSettle(s.h, kOffer)) << s.h.Drive().Problem();
    EXPECT_EQ(s.h.Store().GetInt(keys::kShipImprovements), 2);
    // The second purchase takes the price of the next step, Of(1), and not that of the first
    // again.
    EXPECT_EQ(s.h.Store().GetInt(keys::kCoins), 1000 - ImprovementPrice::Of(0) - ImprovementPrice::Of(1));
    EXPECT_TRUE(s.h.Shown(kScreen));
}

// A purchase locks every group on show for its second, then frees every one it locked, also one
// that ignored presses before.
TEST(ImprovementsScreen, APurchaseLocksEveryGroupForItsSecondThenFreesThemAll) {
    Improvements s({{keys::kCoins, 1000}});
    // Switched off before the purchase, so that the unlocking can be told apart from a return to
    // the earlier state.
    SetTakesPresses(s.h.Find(kBackToMenu), false);
    ASSERT_TRUE(s.h.Press(kOffer)) << s.h.Drive().Problem();
    // The lock is tested on the exit button, because the menu button refused presses already and
    // would prove nothing.
    EXPECT_FALSE(s.h.Press(kExit));
    // Just past the one second that the lock lasts.
    s.h.Run(1.1);
    EXPECT_EQ(s.h.Store().GetInt(keys::kShipImprovements), 1);
    EXPECT_TRUE(s.h.Press(kBackToMenu)) << s.h.Drive().Problem();
}

// Follows the purchase on a time line. At the press the message key, the coins and the raids
// button change; at 1 s the screen is redrawn and starts to fade; at 2 s it closes and the message
// appears. Each step is looked at shortly before and after, at 0.9, 1.1, 1.9 and 2.1 s.
TEST(ImprovementsScreen, TheSixthImprovementUnlocksRaidsAndClosesTheScreen) {
    Improvements s({{keys::kShipImprovements, kRaidsImprovement},
                    {keys::kCoins, ImprovementPrice::Of(kRaidsImprovement)}});
    // Hidden before the purchase, so its appearance below is due to the press.
    EXPECT_FALSE(s.h.Shown(kRaidsButton));
    EXPECT_EQ(s.h.Label(kOfferCost), Price(kRaidsImprovement));
    ASSERT_TRUE(s.h.Press(kOffer)) << s.h.Drive().Problem();
    // Saved at the press, before the animations, so that quitting during the next two seconds
    // loses neither the award nor the purchase.
    EXPECT_EQ(s.h.Store().SavedInt(keys::kShowMessage6), 1);
    EXPECT_EQ(s.h.Store().SavedInt(keys::kCoins), 0);
    EXPECT_TRUE(s.h.Shown(kRaidsButton));
    s.h.Run(0.9);
    // The counter still shows the old count although the store has changed: the redraw waits for
    // the stages to finish fading.
    EXPECT_EQ(s.h.Label(kCounter), s.Text(0) + CountOfText(kRaidsImprovement, kShipImprovementCount));
    EXPECT_FALSE(s.h.Shown(kNewMessagePanel));
    s.h.Run(0.2);  // refreshed at 1 s while the fade-out starts
    EXPECT_EQ(s.h.Label(kCounter), s.Text(0) + CountOfText(kRaidsShipImprovements, kShipImprovementCount));
    EXPECT_EQ(s.h.Label(kOfferName), s.Text(entries::improvements::kShipNames + kRaidsShipImprovements));
    EXPECT_TRUE(s.h.Shown(kScreen));
    EXPECT_TRUE(s.h.Shown(kBlackPanel));
    s.h.Run(0.8);  // closed at 2 s, with a message waiting on the menu
    EXPECT_TRUE(s.h.Shown(kScreen));
    s.h.Run(0.2);
    EXPECT_FALSE(s.h.Shown(kScreen));
    EXPECT_TRUE(s.h.Shown(kNewMessagePanel));
    // One message only: the award must not be shown twice.
    EXPECT_EQ(ChildCount(s.h, kNewMessagePanel), 1u);
    // The ship goal, when this purchase reaches it: the counter gives way to the mark.
    const bool goalReached = kRaidsShipImprovements >= rules::kShipGoal;
    // Written against the two rules' values, so the test follows if the goal or the raids'
    // threshold is changed.
    EXPECT_EQ(s.h.Shown(kShipGoalCounter), !goalReached);
    EXPECT_EQ(s.h.Shown("Canvas/Main Panel/Objectives Panel/Ship Goal/Done"), goalReached);
}

// The last two stages belong together: a finished ship shows stage 9 and stage 10 at once, whether
// it was opened finished or the tenth improvement was just bought. The only offer left is the
// completion button, which has no price or tooltip and takes no press.
TEST(ImprovementsScreen, AFinishedShipShowsTheLastTwoStagesAndTheCompletionButton) {
    struct Case {
        const char* what;
        int count;
        int coins;
        bool buyTheLast;
    };
    const Case cases[] = {{"opened finished", 10, 0, false}, {"the tenth bought", 9, 210, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Improvements s({{keys::kShipImprovements, c.count}, {keys::kCoins, c.coins}});
        if (c.buyTheLast) {
            EXPECT_EQ(s.h.Label(kOfferCost), "210");
            ASSERT_TRUE(PressAndSettle(s.h, kOffer)) << s.h.Drive().Problem();
            // Other purchases fade the old stage out; the tenth must not, as stage 9 stays on show
            // beneath the last one.
            EXPECT_EQ(s.h.ClipPlays(StagePath(9), "Dissolution"), 0);
            EXPECT_EQ(s.h.Store().SavedInt(keys::kCoins), 0);
        }
        EXPECT_EQ(s.h.Store().GetInt(keys::kShipImprovements), 10);
        // Runs over all eleven stages, so a forgotten earlier stage is caught as well as a missing
        // last one.
        for (int stage = 0; stage <= 10; ++stage)
            EXPECT_EQ(s.h.Shown(StagePath(stage)), stage >= 9) << "stage " << stage;
        // Being shown is not enough: a stage faded to alpha 0 would still be active.
        EXPECT_FLOAT_EQ(s.h.Find(StagePath(9))->alpha, 1.0f);
        EXPECT_EQ(s.Offers(), 1u);
        EXPECT_EQ(s.h.Label(kOfferName), s.Text(3));
        EXPECT_FALSE(s.h.Shown(kOfferPrice));
        EXPECT_FALSE(s.h.Shown(kOfferTooltip));
        EXPECT_FALSE(s.h.Press(kOffer));
        EXPECT_FALSE(s.h.Shown(kArrow));
    }
}

// No coins are stored here: an offer shows its name, price and tooltip whether or not it can be
// paid for.
TEST(ImprovementsScreen, ShipOffersShowTheirNamePriceAndTooltip) {
    struct Case {
        int count;
        std::size_t name;
        std::size_t tooltip;
    };
    // Names go up one by one, 12 + count, so a count of 7 gives 19. Tooltips are shared by several
    // improvements: counts 3 and 5 both use entry 22.
    const Case cases[] = {{3, 15, 22}, {5, 17, 22}, {7, 19, 23}, {9, 21, 24}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "ship count " << c.count);
        Improvements s({{keys::kShipImprovements, c.count}});
        EXPECT_EQ(s.h.Label(kOfferName), s.Text(c.name));
        EXPECT_EQ(s.h.Label(kOfferCost), Price(c.count));
        ASSERT_TRUE(s.h.Press(kOfferTooltip)) << s.h.Drive().Problem();
        EXPECT_TRUE(s.h.Shown(kTooltip));
        EXPECT_EQ(s.h.Label(kTooltipText), s.Text(c.tooltip));
        // The same button opens and closes the tooltip.
        ASSERT_TRUE(s.h.Press(kOfferTooltip)) << s.h.Drive().Problem();
        EXPECT_FALSE(s.h.Shown(kTooltip));
    }
}

// Covers the two other ways the tooltip goes away: its own close button, and a purchase made while
// it is open.
TEST(ImprovementsScreen, TheTooltipClosesByItsButtonAndBeforeAPurchase) {
    Improvements s({{keys::kCoins, ImprovementPrice::Of(0)}});
    ASSERT_TRUE(s.h.Press(kOfferTooltip));
    ASSERT_TRUE(s.h.Press(kTooltipClose)) << s.h.Drive().Problem();
    EXPECT_FALSE(s.h.Shown(kTooltip));
    ASSERT_TRUE(s.h.Press(kOfferTooltip));
    ASSERT_TRUE(s.h.Press(kOffer)) << s.h.Drive().Problem();
    // Checked straight after the press, without running the purchase to its end: the tooltip,
    // which explains the old offer, goes first, and the count is already stored.
    EXPECT_FALSE(s.h.Shown(kTooltip));
    EXPECT_EQ(s.h.Store().GetInt(keys::kShipImprovements), 1);
}

// The crew view offers everyone not hired yet, 6 - team offers in the order of kMembers, and shows
// the arrow only while there are two or more. With the first four hired, 2 remain and the first is
// entry 26 + 4 = 30. With all six hired, the completion button takes the place of the offers.
TEST(CrewView, TheHiredCountDecidesTheOffersAndTheArrow) {
    struct Case {
        int team;
        std::size_t offers;
        bool arrow;
        std::size_t firstName;
    };
    const Case cases[] = {
        {0, 6, true, 26},  // everybody, from the lookout on
        {4, 2, true, 30},  // quartermaster and parrot left
        {5, 1, false, 31},
        {6, 1, false, 3},  // the completion button
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "team " << c.team);
        // The first `team` members are hired.
        std::vector<std::pair<std::string_view, int>> stored{{keys::kTeam, c.team}};
        // The names in kMembers double as store keys; the count seeded above must match the number
        // of keys set here.
        for (int i = 0; i < c.team; ++i) stored.emplace_back(kMembers[i], 1);
        Improvements s(stored, kCrewChoice);
        EXPECT_EQ(s.h.Label(kHeader), s.Text(25));
        EXPECT_EQ(s.h.Label(kCounter), s.Text(7) + std::to_string(c.team) + "/6");
        EXPECT_TRUE(s.h.Shown(kCrewPanel));
        EXPECT_FALSE(s.h.Shown(StagePath(0)));
        EXPECT_EQ(s.Offers(), c.offers);
        EXPECT_EQ(s.h.Shown(kArrow), c.arrow);
        EXPECT_EQ(s.h.Label(kOfferName), s.Text(c.firstName));
        // Checks the pictures both ways: the hired are shown and the others are not.
        for (int i = 0; i < 6; ++i) EXPECT_EQ(s.h.Shown(MemberPath(kMembers[i])), i < c.team) << kMembers[i];
        if (c.team == 6) {
            EXPECT_FALSE(s.h.Shown(kOfferPrice));
            EXPECT_FALSE(s.h.Press(kOffer));
        }
    }
}

// The crew has no fixed order: the boatswain, fourth in the list, is hired first, and the offers
// before him stay open.
TEST(CrewView, AnyMemberCanBeHiredFirst) {
    Improvements s({{keys::kTeam, 0}, {keys::kCoins, 500}}, kCrewChoice);
    // The arrow brings the boatswain into view and closes an open tooltip on the way.
    ASSERT_TRUE(s.h.Press(kOfferTooltip));
    // Three presses go from the lookout past the cutthroat and the thug to the boatswain. kOffer
    // always names the first button of the panel, so the same path now leads to him.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(s.h.Press(kArrow)) << s.h.Drive().Problem();
    EXPECT_FALSE(s.h.Shown(kTooltip));
    EXPECT_EQ(s.h.Label(kOfferName), s.Text(29));
    EXPECT_EQ(s.h.Label(kOfferCost), "500");
    ASSERT_TRUE(s.h.Press(kOfferTooltip));
    EXPECT_EQ(s.h.Label(kTooltipText), s.Text(35));
    ASSERT_TRUE(PressAndSettle(s.h, kOffer)) << s.h.Drive().Problem();
    EXPECT_EQ(s.h.Store().SavedInt(keys::kBoatswain), 1);
    // A hire writes the member's own key and the team count; the two must change together, since
    // the offers and the counter both depend on them.
    EXPECT_EQ(s.h.Store().SavedInt(keys::kTeam), 1);
    EXPECT_EQ(s.h.Store().SavedInt(keys::kCoins), 0);
    EXPECT_TRUE(s.h.Shown(MemberPath("Boatswain")));
    EXPECT_EQ(s.h.ClipPlays(MemberPath("Boatswain"), "Appearance"), 1);
    EXPECT_EQ(s.h.Label(kCounter), s.Text(7) + "1/6");
    EXPECT_EQ(s.h.Label(kCrewChoiceCounter), "1/6");
    EXPECT_EQ(s.Offers(), 5u);
    // After the redraw the offers begin again from the lookout, not from the place the arrow had
    // reached.
    EXPECT_EQ(s.h.Label(kOfferName), s.Text(26));
    // The lookout, cutthroat and thug are still for hire; the next costs more than is left.
    ASSERT_TRUE(s.h.Press(kOffer));
    EXPECT_EQ(s.h.Label(kOfferName), s.Text(1));
    // The 500 coins went to the boatswain, so the refused hire must not leave the lookout's key
    // behind.
    EXPECT_FALSE(s.h.Store().HasKey(keys::kLookout));
}

TEST(CrewView, TheSixthHireLeavesOnlyTheCompletionButton) {
    // The parrot is the one member without a key, so he is the only offer, and 250 coins are
    // enough for him.
    Improvements s({{keys::kTeam, 5},
                    {keys::kCoins, 250},
                    {keys::kLookout, 1},
                    {keys::kCutthroat, 1},
                    {keys::kThug, 1},
                    {keys::kBoatswain, 1},
                    {keys::kQuartermaster, 1}},
                   kCrewChoice);
    EXPECT_EQ(s.h.Label(kOfferName), s.Text(31));
    ASSERT_TRUE(PressAndSettle(s.h, kOffer)) << s.h.Drive().Problem();
    EXPECT_EQ(s.h.Store().SavedInt(keys::kTeam), 6);
    EXPECT_EQ(s.h.Store().SavedInt(keys::kParrot), 1);
    EXPECT_EQ(s.Offers(), 1u);
    EXPECT_EQ(s.h.Label(kOfferName), s.Text(3));
    EXPECT_FALSE(s.h.Shown(kArrow));
    for (auto member : kMembers) EXPECT_TRUE(s.h.Shown(MemberPath(member))) << member;
}

// The lock depends on whether the team count is stored, not on its size: without the key the crew
// button is locked although its counter reads "0/6", while a stored 0 lets the crew view open, as
// the hiring test above relies on.
TEST(ImprovementsMenu, TheCrewStaysLockedUntilTheCrewExists) {
    GameHarness h;
    SeedInts(h, {{keys::kLevel, 12}, {keys::kShipImprovements, 3}});
    h.LoadScreen(0);
    ASSERT_TRUE(PressAndSettle(h, kImprovementsButton)) << h.Drive().Problem();
    EXPECT_EQ(h.Label(kShipChoiceCounter), "3/10");
    EXPECT_EQ(h.Label(kCrewChoiceCounter), "0/6");
    EXPECT_TRUE(h.Shown(kCrewChoiceLock));
    EXPECT_FALSE(h.Press(kCrewChoice));
    EXPECT_TRUE(h.Shown(kMenu));

    // A second harness starts with the key present, so it shows the unlocked button as the screen
    // first sets it up.
    GameHarness unlocked;
    SeedInts(unlocked, {{keys::kLevel, 12}, {keys::kTeam, 2}});
    unlocked.LoadScreen(0);
    ASSERT_TRUE(PressAndSettle(unlocked, kImprovementsButton));
    EXPECT_FALSE(unlocked.Shown(kCrewChoiceLock));
    EXPECT_TRUE(unlocked.Shown(kCrewChoiceCounter));
    EXPECT_EQ(unlocked.Label(kCrewChoiceCounter), "2/6");
    ASSERT_TRUE(PressAndSettle(unlocked, kCrewChoice)) << unlocked.Drive().Problem();
    EXPECT_FALSE(unlocked.Shown(kMenu));
    EXPECT_TRUE(unlocked.Shown(kCrewPanel));
}

// Both ways out fade first and switch afterwards: right after the press the old view still stands,
// and one clip length later it has changed. The menu button leads back to the improvements menu,
// and the exit buttons close the whole screen.
TEST(ImprovementsMenu, LeavingAndComingBackFadeOutFirst) {
    Improvements s({});
    ASSERT_TRUE(s.h.Press(kBackToMenu));
    EXPECT_FALSE(s.h.Shown(kMenu));
    s.h.Run(kFadeClipSeconds);
    EXPECT_TRUE(s.h.Shown(kMenu));
    ASSERT_TRUE(s.h.Press(kMenuExit)) << s.h.Drive().Problem();
    EXPECT_TRUE(s.h.Shown(kScreen));
    s.h.Run(kFadeClipSeconds);
    EXPECT_FALSE(s.h.Shown(kScreen));
    // Opened again, the screen is as it was left: no second set-up.
    ASSERT_TRUE(PressAndSettle(s.h, kImprovementsButton));
    // Reopening leads to the improvements menu again, so a view has to be chosen before its own
    // exit button can be pressed.
    ASSERT_TRUE(PressAndSettle(s.h, kShipChoice));
    ASSERT_TRUE(s.h.Press(kExit)) << s.h.Drive().Problem();
    s.h.Run(kFadeClipSeconds);
    EXPECT_FALSE(s.h.Shown(kScreen));
    EXPECT_TRUE(s.h.Shown(kMain));
}

}  // namespace
}  // namespace bay::testing
