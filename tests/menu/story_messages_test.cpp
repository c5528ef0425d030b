// Story messages and objectives on the real menu screen: which message a visit shows, its caption,
// picture and marks, where its closing button leads, and the goals' counters and marks.
#include <gtest/gtest.h>

#include "core/keys.h"
#include "menu/menu_controller.h"
#include "menu_test_support.h"

namespace bay::testing {
namespace {

// Paths start at the Canvas root and are looked up by name, so renaming an element in the menu
// breaks the lookup at run time, not at compile time. The close caption is a child of the close
// button.
constexpr std::string_view kMessageText = "Canvas/Message Panel/Message Text";
constexpr std::string_view kImagePanel = "Canvas/Message Panel/Image Panel";
constexpr std::string_view kCloseButton = "Canvas/Message Panel/Close Button";
constexpr std::string_view kCloseCaption = "Canvas/Message Panel/Close Button/Label";
constexpr std::string_view kImprovements = "Canvas/Improvements Panel";
constexpr std::string_view kAdventures = "Canvas/Adventures Panel";
constexpr std::string_view kRaids = "Canvas/Raids Panel";

// Opens the waiting message through the newest bottle (on top of any older one) and lets the
// fade-out end.
void OpenMessage(GameHarness& h) {
    // ASSERT_ macros need a function that returns void, and they end only this helper: the calling
    // test runs on after a failure here.
    auto* panel = h.Find(kNewMessagePanel);
    ASSERT_TRUE(panel && panel->ChildCount() > 0 && h.Shown(kNewMessagePanel));
    h.Drive().Tap(panel->Child(panel->ChildCount() - 1)->WorldRect().Center());
    h.Run(kFadeClipSeconds);
    ASSERT_TRUE(h.Shown(kMessagePanel));
}

// Gives the name of the last picture in the image panel, or an empty string when it holds none,
// which is what a row with an empty picture name expects.
std::string PictureShown(GameHarness& h) {
    auto* panel = h.Find(kImagePanel);
    return panel && panel->ChildCount() > 0 ? panel->Child(panel->ChildCount() - 1)->Name() : std::string();
}

enum class Leads { game, improvements, adventures, raids, nowhere };

// One visit to the menu: the level and keys it starts from, then what must appear. captionEntry
// indexes the "/UI" texts while textEntry indexes "/Messages".
struct StoryCase {
    const char* what;
    int level;
    // An initializer_list only refers to its elements. The rows are constants at namespace scope,
    // so the arrays behind them live as long as the table; a row built as a temporary would not
    // keep them.
    std::initializer_list<std::pair<std::string_view, int>> keys;
    int textEntry;  // -1: no message applies
    std::size_t captionEntry;
    const char* picture;
    Leads leads;
};

// Text entries and picture names are numbered differently: entry 1 goes with "Message 2", entry 4
// with "Message 6". Two rows fix the order of precedence: the level 11 message wins over a waiting
// message 6, and 6 wins over 7. The 11 in the level 15 row is the mark that the level 11 message
// leaves behind.
const StoryCase kStoryCases[] = {
    {"first level", 1, {}, 0, 19, "Message 1", Leads::game},
    {"level 11 before the raids message",
     11,
     {{keys::kShowMessage6, 1}},
     1,
     1,
     "Message 2",
     Leads::improvements},
    {"level 15", 15, {{keys::kLevelMessages, 11}}, 2, 1, "Message 4", Leads::adventures},
    {"message 6 before message 7",
     12,
     {{keys::kShowMessage6, 1}, {keys::kShowMessage7, 1}},
     4,
     1,
     "Message 6",
     Leads::raids},
    {"message 6 on level 3 says let's go", 3, {{keys::kShowMessage6, 1}}, 4, 19, "Message 6", Leads::raids},
    {"message 7 introduces the crew", 12, {{keys::kShowMessage7, 1}}, 5, 1, "Message 7", Leads::improvements},
    {"message 5 has no message", 2, {{keys::kShowMessage5, 1}}, -1, 1, "", Leads::nowhere},
};

TEST(StoryMessages, EachRowShowsItsTextCaptionAndPictureAndLeadsOnAfterOneSecond) {
    for (const auto& c : kStoryCases) {
        SCOPED_TRACE(c.what);
        GameHarness h;
        // Seeding comes before the load, so the menu starts up on these values. Each row has its
        // own harness, so nothing carries over from the row before.
        SeedInts(h, c.keys);
        // Level 1 is left unwritten, so the first row also covers a store in which the test has
        // set nothing.
        if (c.level != 1) h.Store().SetInt(keys::kLevel, c.level);
        h.LoadScreen(0);
        OpenMessage(h);
        EXPECT_EQ(h.Label(kMessageText), c.textEntry < 0 ? "" : Entry(h, "en_US", "/Messages", c.textEntry));
        EXPECT_EQ(h.Label(kCloseCaption), Entry(h, "en_US", "/UI", c.captionEntry));
        EXPECT_EQ(PictureShown(h), c.picture);
        EXPECT_EQ(ChildCount(h, kImagePanel), c.textEntry < 0 ? 0u : 1u);

        ASSERT_TRUE(h.Press(kCloseButton)) << h.Drive().Problem();
        EXPECT_EQ(h.SoundPlays("Click"), 1);
        // Stops just short of the end of the fade to prove that the button does not act early; the
        // remaining 0.05 s is run further down.
        h.Run(kFadeSeconds - 0.05);
        EXPECT_TRUE(h.Shown(kMessagePanel)) << "before the second is over";
        EXPECT_FALSE(h.App().ScreenLoadPending());
        // This row needs its own path because the load replaces the menu, and the panel can be
        // checked only while the load is still pending. The loop therefore stops at the first
        // frame that requests it, and one more frame completes it.
        if (c.leads == Leads::game) {
            // The message panel stays up to the moment the whole screen goes.
            for (int frame = 0; frame < 3 && !h.App().ScreenLoadPending(); ++frame) h.Frame();
            EXPECT_TRUE(h.App().ScreenLoadPending());
            EXPECT_TRUE(h.Shown(kMessagePanel));
            h.Frame();
            EXPECT_EQ(h.ScreenName(), "Game");
            continue;
        }
        h.Run(0.05);
        switch (c.leads) {
            case Leads::game:  // checked above
                break;
            case Leads::improvements:
                EXPECT_TRUE(h.Shown(kImprovements));
                EXPECT_FALSE(h.Shown(kMessagePanel));
                break;
            case Leads::adventures:
                EXPECT_TRUE(h.Shown(kAdventures));
                EXPECT_FALSE(h.Shown(kMessagePanel));
                break;
            case Leads::raids:
                EXPECT_TRUE(h.Shown(kRaids));
                EXPECT_FALSE(h.Shown(kMessagePanel));
                break;
            case Leads::nowhere:
                EXPECT_FALSE(h.Shown(kMessagePanel));
                EXPECT_FALSE(h.Shown(kImprovements) || h.Shown(kAdventures) || h.Shown(kRaids));
                break;
        }
    }
}

TEST(StoryMessages, LevelMessagesAreMarkedWithoutASaveOfTheirOwn) {
    for (int level : {1, 11, 15}) {
        GameHarness h;
        // The mark is written as 0 and saved, so the later check compares against a value that is
        // really there.
        SeedInts(h, {{keys::kLevel, level}, {keys::kLevelMessages, 0}});
        h.Store().Save();
        h.LoadScreen(0);
        h.Store().Save();  // the store as the menu's own start-up left it
        OpenMessage(h);
        // GetInt reads the live store and SavedInt the last save. For level 11 they must give 11
        // and 0: marked in memory, not yet written out.
        EXPECT_EQ(h.Store().GetInt(keys::kLevelMessages), level);
        EXPECT_EQ(h.Store().SavedInt(keys::kLevelMessages), 0) << level;
    }
}

TEST(StoryMessages, TheRaidsMessageHandsOverToTheCrewMessage) {
    GameHarness h;
    SeedInts(h, {{keys::kLevel, 12}, {keys::kShowMessage6, 1}});
    h.LoadScreen(0);
    OpenMessage(h);
    EXPECT_TRUE(h.Store().HasKey(keys::kShowMessage6)) << "kept until the message is closed";
    ASSERT_TRUE(PressAndSettle(h, kCloseButton));
    EXPECT_FALSE(h.Store().Saved().Has(keys::kShowMessage6));
    EXPECT_EQ(h.Store().SavedInt(keys::kShowMessage7), 1);
    // The team key must still be absent, since it is the crew message that creates it.
    EXPECT_FALSE(h.Store().HasKey(keys::kTeam));
}

TEST(StoryMessages, TheCrewMessageHiresNobodyYetAndShowsTheCrewGoal) {
    GameHarness h;
    SeedInts(h, {{keys::kLevel, 12}, {keys::kShowMessage7, 1}, {keys::kShipImprovements, 6}});
    h.LoadScreen(0);
    // Six improvements complete the ship goal, yet the crew goal stays hidden until the message
    // creates the team key.
    EXPECT_FALSE(h.Shown("Canvas/Main Panel/Objectives Panel/Crew Goal"));
    OpenMessage(h);
    // Written and saved the moment the message is shown.
    EXPECT_FALSE(h.Store().Saved().Has(keys::kShowMessage7));
    // Presence and value are checked separately because a team of 0 means a crew with nobody hired
    // yet, which differs from no key at all.
    EXPECT_TRUE(h.Store().SavedHas(keys::kTeam));
    EXPECT_EQ(h.Store().SavedInt(keys::kTeam), 0);
    EXPECT_TRUE(h.Shown("Canvas/Main Panel/Objectives Panel/Crew Goal"));
    // Counted after the message's own save, so any increase belongs to closing it.
    int saves = h.Store().saveCount;
    ASSERT_TRUE(PressAndSettle(h, kCloseButton));
    EXPECT_GT(h.Store().saveCount, saves);
    EXPECT_FALSE(h.Store().HasKey(keys::kShowMessage7));
}

TEST(StoryMessages, OpeningThePanelAgainInTheSameVisitRepeatsTheSameMessage) {
    GameHarness h;
    SeedInts(h, {{keys::kLevel, 12}, {keys::kShowMessage7, 1}});
    h.LoadScreen(0);
    OpenMessage(h);
    ASSERT_TRUE(PressAndSettle(h, kCloseButton));
    // Closing message 7 leads to the improvements panel, which has to be left before the bottle
    // can be tapped again.
    ASSERT_TRUE(PressAndSettle(h, "Canvas/Improvements Panel/Controls/Exit Button"));
    // The store now holds nothing that would choose message 7, yet the panel keeps it.
    h.App().FindObjectOfType<MenuController>()->ShowMessageEffect();
    OpenMessage(h);
    EXPECT_EQ(h.Label(kMessageText), Entry(h, "en_US", "/Messages", 5));
    // A second opening must not stack another picture on the first.
    EXPECT_EQ(ChildCount(h, kImagePanel), 1u);
    ASSERT_TRUE(PressAndSettle(h, kCloseButton));
    EXPECT_TRUE(h.Shown(kImprovements));
}

TEST(StoryMessages, TheFirstMessageBringsTheInstructionsAlong) {
    GameHarness h;
    h.LoadScreen(0);
    OpenMessage(h);
    constexpr std::string_view kInstructions =
        "Canvas/Message Panel/Image Panel/Message 1/Instructions Panel";
    std::string instructions(kInstructions);
    EXPECT_TRUE(h.Shown(kInstructions));
    EXPECT_EQ(h.Label(instructions + "/Text"), Entry(h, "en_US", "/UI", 28));
    EXPECT_EQ(h.Label(instructions + "/Close Button/Label"), Entry(h, "en_US", "/UI", 12));
    ASSERT_TRUE(h.Press(instructions + "/Close Button")) << h.Drive().Problem();
    // Checked without running the fade: the instructions go at once, and the message beneath stays
    // open.
    EXPECT_FALSE(h.Shown(kInstructions));
    EXPECT_TRUE(h.Shown(kMessagePanel));
    EXPECT_EQ(h.SoundPlays("Click"), 1);
}

// --- objectives ---

constexpr std::string_view kGoals = "Canvas/Main Panel/Objectives Panel";

struct GoalView {
    bool shown;
    std::string counter;
    bool reached;
};

// The marks are read through ActiveSelf, the element's own flag, so they can be checked even for a
// goal that is itself hidden.
GoalView ReadGoal(GameHarness& h, std::string_view goal) {
    std::string at = std::string(kGoals) + "/" + std::string(goal);
    bool reached = h.Find(at + "/Done")->ActiveSelf();
    // Children 1 and 3 go together; a reached goal hides both.
    EXPECT_EQ(h.Find(at + "/Counter")->ActiveSelf(), !reached) << goal;
    EXPECT_EQ(h.Find(at + "/Pending")->ActiveSelf(), !reached) << goal;
    return {h.Shown(at), h.Label(at + "/Counter"), reached};
}

TEST(Objectives, CountersAndMarksFollowLevelShipAndCrew) {
    struct Case {
        int level;
        int ship;  // -1: absent
        int team;  // -1: absent
        GoalView levels, ship_, crew;
    };
    // The levels counter is the level minus one: level 10 gives "9/10" and level 11 completes the
    // goal. The ship goal first shows in the level 11 row, though its counter already reads "5/6"
    // at level 10. Ship 7 checks that going past 6 still counts as reached.
    const Case cases[] = {
        {2, -1, -1, {true, "1/10", false}, {false, "0/6", false}, {false, "0/4", false}},
        {10, 5, -1, {true, "9/10", false}, {false, "5/6", false}, {false, "0/4", false}},
        {11, 5, -1, {true, "", true}, {true, "5/6", false}, {false, "0/4", false}},
        {12, 6, 3, {true, "", true}, {true, "", true}, {true, "3/4", false}},
        {12, 7, 4, {true, "", true}, {true, "", true}, {true, "", true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", ship " + std::to_string(c.ship) + ", team " +
                     std::to_string(c.team));
        GameHarness h;
        // Marks the current level's message as already seen, so a level such as 11 does not bring
        // it up here.
        SeedInts(h, {{keys::kLevel, c.level}, {keys::kLevelMessages, c.level}});
        if (c.ship >= 0) h.Store().SetInt(keys::kShipImprovements, c.ship);
        if (c.team >= 0) h.Store().SetInt(keys::kTeam, c.team);
        h.LoadScreen(0);
        const std::pair<std::string_view, const GoalView*> goals[] = {
            {"Levels Goal", &c.levels}, {"Ship Goal", &c.ship_}, {"Crew Goal", &c.crew}};
        for (auto [name, expected] : goals) {
            GoalView seen = ReadGoal(h, name);
            EXPECT_EQ(seen.shown, expected->shown) << name;
            EXPECT_EQ(seen.reached, expected->reached) << name;
            // A reached goal hides its counter, so its text is not compared and the rows leave it
            // empty.
            if (!expected->reached) {
                EXPECT_EQ(seen.counter, expected->counter) << name;
            }
        }
        EXPECT_EQ(h.Label(std::string(kGoals) + "/Levels Goal/Text"), Entry(h, "en_US", "/Objectives", 0));
    }
}

}  // namespace
}  // namespace bay::testing
