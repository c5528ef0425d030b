// The engine semantics the game's components rely on, checked on a small fixture of content files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/animation.h"
#include "platform/application.h"
#include "platform/driver.h"
#include "platform/engine_components.h"
#include "platform/input_routing.h"
#include "platform/loader.h"
#include "platform/registry.h"
#include "platform/ui.h"

using namespace engine;

namespace {

// One journal per application, reached through App().State, so the steps of different probes land
// in one list and their order across elements can be compared.
struct Journal {
    std::vector<std::string> steps;
};

// Records its steps in the application's journal.
class Probe final : public Component {
public:
    // The label is already filled in from the content when this runs, or the note would carry an
    // empty name. A persistent probe registers its whole element here, before a screen change can
    // take it away.
    void Awake() override {
        Note("awake");
        if (persistent) App().KeepAcrossScreens(GetElement());
    }
    void Start() override { Note("start"); }
    void Update() override { ++updates; }
    void OnDestroy() override { Note("destroy"); }
    void Note(const std::string& what) { App().State<Journal>().steps.push_back(label + ":" + what); }

    std::string label;
    bool persistent = false;
    int updates = 0;
    int memory = 0;  // state that must survive hide and show
};

// Target of the handlers bound in content. The field amount is not used by the handlers; it gives
// the content tests an integer field to fill or to misspell.
class Counter final : public Component {
public:
    void Add() { ++count; }
    void AddAmount(int n) { count += n; }
    void Changed(bool on) { changes.push_back(on); }
    // A coroutine that touches the component after each wait, so it must not be resumed once the
    // component is gone. With 1.0 it adds one after a second and another one a second later.
    Sequence WaitThenAdd(double seconds) {
        co_await Wait(seconds);
        ++count;
        co_await Wait(seconds);
        ++count;
    }
    int count = 0;
    int amount = 0;
    std::vector<bool> changes;
};

// The strings are the names that content files use, and the expected error messages quote them
// too, as in "unknown field 'amont' on Counter". Renaming one here breaks the fixture files and
// those messages.
ComponentRegistry MakeRegistry() {
    ComponentRegistry r;
    RegisterEngineComponents(r);
    r.Add<Probe>("Probe").Field("label", &Probe::label).Field("persistent", &Probe::persistent);
    r.Add<Counter>("Counter")
        .Field("amount", &Counter::amount)
        .Handler("Add", &Counter::Add)
        .Handler("AddAmount", &Counter::AddAmount)
        .Handler("Changed", &Counter::Changed);
    return r;
}

// Each test starts with screen 0 loaded and one frame already run, so the probes shown have been
// created and started and have counted one update.
class EngineTest : public ::testing::Test {
protected:
    EngineTest() : registry(MakeRegistry()) {
        Services s;
        s.store = std::make_unique<MemoryStore>();
        s.clock = std::make_unique<FakeClock>(UtcTime(std::chrono::seconds(1'800'000'000)));
        s.random = std::make_unique<ScriptedRandom>();
        auto logPtr = std::make_unique<MemoryLog>();
        // The plain pointer is taken before the move, since logPtr is null afterwards. It is for
        // reading only; the log belongs to the services handed to the application.
        log = logPtr.get();
        s.log = std::move(logPtr);
        app = std::make_unique<Application>(registry, BAY_TEST_SOURCE_DIR "/tests/fixtures/engine",
                                            std::move(s));
        driver = std::make_unique<Driver>(*app);
        app->LoadScreen(0);
        // A screen load waits for the next frame, so without this one the tests would find no
        // elements.
        driver->Frame();
    }
    std::vector<std::string>& Steps() { return app->State<Journal>().steps; }
    // Checks nothing for null: the path must name an element that exists and carries a Probe,
    // otherwise the test crashes instead of failing.
    Probe* ProbeAt(std::string_view path) { return app->FindPath(path)->GetComponent<Probe>(); }

    // Declared before the application, so it is built first and destroyed last. The driver comes
    // after the application it refers to for the same reason.
    ComponentRegistry registry;
    MemoryLog* log = nullptr;
    std::unique_ptr<Application> app;
    std::unique_ptr<Driver> driver;
};

// Both creation steps come before either start step: a component may rely in Start on every shown
// element of the screen having been through Awake.
TEST_F(EngineTest, ScreenLoadWakesShownElementsParentFirstAndStartsThemInTheSameFrame) {
    EXPECT_EQ(Steps(),
              (std::vector<std::string>{"keeper:awake", "canvas:awake", "keeper:start", "canvas:start"}));
    EXPECT_TRUE(log->errors.empty()) << log->errors.front();
}

// SetActive creates the panel and its child before it returns, but their Start waits for the next
// frame. That same frame also runs the first Update, hence a count of 1.
TEST_F(EngineTest, ShowingAPanelRunsCreationInsideSetActiveAndFirstFrameOnTheNextFrame) {
    Steps().clear();
    app->FindPath("Canvas/Panel")->SetActive(true);
    EXPECT_EQ(Steps(), (std::vector<std::string>{"panel:awake", "inner:awake"}));
    driver->Frame();
    EXPECT_EQ(Steps(),
              (std::vector<std::string>{"panel:awake", "inner:awake", "panel:start", "inner:start"}));
    EXPECT_EQ(ProbeAt("Canvas/Panel")->updates, 1);
}

TEST_F(EngineTest, AHiddenPanelKeepsItsStateAndIsNotCreatedAgain) {
    Element* panel = app->FindPath("Canvas/Panel");
    panel->SetActive(true);
    driver->Frame();
    // The value is set by hand after creation. If showing the panel again built a new component or
    // reset the old one, it would read 0 at the end.
    ProbeAt("Canvas/Panel")->memory = 42;
    panel->SetActive(false);
    driver->Run(1.0);
    int updates = ProbeAt("Canvas/Panel")->updates;
    EXPECT_EQ(updates, 1);  // no per-frame step while hidden
    Steps().clear();
    panel->SetActive(true);
    driver->Frame();
    EXPECT_TRUE(Steps().empty());
    EXPECT_EQ(ProbeAt("Canvas/Panel")->memory, 42);
    // One update before hiding and one after showing again; the second spent hidden adds none.
    EXPECT_EQ(ProbeAt("Canvas/Panel")->updates, 2);
}

TEST_F(EngineTest, InstantiationRunsCreationStepsBeforeItReturnsAndKeepsTheLocalPlacement) {
    Steps().clear();
    Element* thing = app->InstantiatePath("Prefabs/Thing", *app->FindPath("Canvas"));
    ASSERT_NE(thing, nullptr);
    EXPECT_EQ(Steps(), (std::vector<std::string>{"thing:awake", "thing-child:awake"}));
    EXPECT_FLOAT_EQ(thing->rect.x, 10.0f);
    EXPECT_FLOAT_EQ(thing->rect.h, 40.0f);
    // Under a hidden parent nothing runs until the parent is shown.
    Steps().clear();
    // The panel is still hidden, so the new element joins the tree without being created. Showing
    // the panel then wakes the whole branch in tree order, the added element after the panel's own
    // child.
    Element* panel = app->FindPath("Canvas/Panel");
    app->InstantiatePath("Prefabs/Thing", *panel);
    EXPECT_TRUE(Steps().empty());
    panel->SetActive(true);
    EXPECT_EQ(Steps(),
              (std::vector<std::string>{"panel:awake", "inner:awake", "thing:awake", "thing-child:awake"}));
}

TEST_F(EngineTest, FindingSkipsHiddenObjectsAndFollowsTreeOrder) {
    auto all = app->FindObjectsOfType<Probe>();
    // Asserted, not just expected, because the lines below index into the result.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->label, "keeper");  // the persistent set comes first
    EXPECT_EQ(all[1]->label, "canvas");
    app->FindPath("Canvas/Panel")->SetActive(true);
    all = app->FindObjectsOfType<Probe>();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[2]->label, "panel");
    EXPECT_EQ(all[3]->label, "inner");
    EXPECT_EQ(app->FindWithTag("Keeper"), app->FindPath("Keeper"));
    EXPECT_EQ(app->FindWithTag("nothing"), nullptr);
}

TEST_F(EngineTest, ChildrenByPositionAndMovingAChildToTheEnd) {
    Element* canvas = app->FindPath("Canvas");
    EXPECT_EQ(canvas->Child(0)->Name(), "Panel");
    EXPECT_EQ(canvas->Child(99), nullptr);
    // Moving the first child shifts the others one place forward, so the button takes position 0.
    // The number of children and their parent stay the same.
    canvas->Child(0)->MoveToEnd();
    EXPECT_EQ(canvas->Child(0)->Name(), "Button");
    EXPECT_EQ(canvas->Child(canvas->ChildCount() - 1)->Name(), "Panel");
    EXPECT_EQ(canvas->Child(0)->Parent(), canvas);
}

// The number after # counts from 1 among siblings of the same name. A bare name gives the first of
// them, and 0 or a number past the last finds nothing.
TEST_F(EngineTest, APathPicksOneOfSiblingsOfTheSameNameByPosition) {
    Element* canvas = app->FindPath("Canvas");
    Element* first = app->InstantiatePath("Prefabs/Thing", *canvas);
    Element* second = app->InstantiatePath("Prefabs/Thing", *canvas);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(app->FindPath("Canvas/Thing"), first);
    EXPECT_EQ(app->FindPath("Canvas/Thing#1"), first);
    EXPECT_EQ(app->FindPath("Canvas/Thing#2"), second);
    EXPECT_EQ(app->FindPath("Canvas/Thing#2/Child"), second->FindChild("Child"));
    EXPECT_EQ(app->FindPath("Canvas/Thing#3"), nullptr);
    EXPECT_EQ(app->FindPath("Canvas/Thing#0"), nullptr);

    EXPECT_EQ(driver->Ambiguity("Canvas/Thing#2/Child"), "");
    EXPECT_EQ(driver->Ambiguity("Canvas/Button"), "");
    // The message names the part of the path that several elements share, not the full path: for
    // Canvas/Thing/Child the doubt lies at Thing. FindPath would quietly take the first one, while
    // Press refuses and keeps this text as its problem.
    const std::string ambiguous =
        "the name is ambiguous: 2 elements are called Canvas/Thing; say which with Thing#1 to Thing#2";
    EXPECT_EQ(driver->Ambiguity("Canvas/Thing/Child"), ambiguous);
    EXPECT_FALSE(driver->Press("Canvas/Thing/Child"));
    EXPECT_EQ(driver->Problem(), ambiguous);
    // A name that holds a '#' of its own is still found as written.
    second->SetName("Thing#9");
    // There is no ninth Thing, so the match comes from the literal name. The rename also leaves a
    // single element called Thing, which ends the ambiguity.
    EXPECT_EQ(app->FindPath("Canvas/Thing#9"), second);
    EXPECT_EQ(driver->Ambiguity("Canvas/Thing"), "");
}

TEST_F(EngineTest, SequencesWaitInGameTimeRunTwiceWhenStartedTwiceAndEndWithTheirScreen) {
    auto* counter = app->FindPath("Canvas/Counter")->GetComponent<Counter>();
    counter->StartSequence(counter->WaitThenAdd(1.0));
    counter->StartSequence(counter->WaitThenAdd(1.0));
    // Starting a sequence again does not replace the first run; both are counted for the same
    // component.
    EXPECT_EQ(app->GetScheduler().CountFor(counter), 2u);
    driver->Run(0.99);
    EXPECT_EQ(counter->count, 0);
    // Total time is now 1.01 s, just past the first wait. Each of the two sequences has added one
    // and begun its second wait.
    driver->Run(0.02);
    EXPECT_EQ(counter->count, 2);
    // The screen goes while both wait again: the frames are destroyed (ASan would catch a leak
    // or a later resume of a freed frame).
    app->LoadScreen(1);
    driver->Frame();
    EXPECT_EQ(app->GetScheduler().LiveCount(), 0u);
    // Runs well beyond the moment at which the second waits would have ended, so a sequence that
    // was still scheduled would be resumed here.
    driver->Run(2.0);
}

TEST_F(EngineTest, DestroyingAnElementRunsItsDestructionStepsAndEndsItsSequences) {
    auto* counter = app->FindPath("Canvas/Counter")->GetComponent<Counter>();
    counter->StartSequence(counter->WaitThenAdd(0.5));
    app->FindPath("Canvas/Panel")->SetActive(true);
    Steps().clear();
    // Destruction takes effect inside the call: the steps are noted, parent first, and the path
    // finds nothing right after, with no frame in between.
    app->Destroy(*app->FindPath("Canvas/Panel"));
    EXPECT_EQ(Steps(), (std::vector<std::string>{"panel:destroy", "inner:destroy"}));
    EXPECT_EQ(app->FindPath("Canvas/Panel"), nullptr);
    app->Destroy(*app->FindPath("Canvas/Counter"));
    // The counter was destroyed in the middle of its wait, so its sequence must leave the
    // scheduler with it; the run that follows goes past the end of that wait.
    EXPECT_EQ(app->GetScheduler().LiveCount(), 0u);
    driver->Run(1.0);
}

TEST_F(EngineTest, AScreenLoadTakesEffectBetweenFramesAndKeepsPersistentObjects) {
    Steps().clear();
    app->LoadScreen(1);
    EXPECT_EQ(app->ActiveScreenName(), "One");  // nothing changes inside the frame
    EXPECT_NE(app->FindPath("Canvas/Button"), nullptr);
    driver->Frame();
    EXPECT_EQ(app->ActiveScreenName(), "Two");
    // The old screen is destroyed before the new one is created, and the new one starts in the
    // same frame. The keeper appears in none of the steps, as it is neither destroyed nor created
    // again.
    EXPECT_EQ(Steps(), (std::vector<std::string>{"canvas:destroy", "two:awake", "two:start"}));
    ASSERT_NE(app->FindPath("Keeper"), nullptr);
    // The fixture's frame gave the first update and the frame of the screen change gave another,
    // so the keeper ran on through the change.
    EXPECT_GT(ProbeAt("Keeper")->updates, 1);
}

TEST_F(EngineTest, PressesReachTheFrontMostElementThatTakesThem) {
    auto* counter = app->FindPath("Canvas/Counter")->GetComponent<Counter>();
    EXPECT_TRUE(driver->Press("Canvas/Button"));
    // Add accounts for 1 of the 6, so the constant passed to AddAmount is 5.
    EXPECT_EQ(counter->count, 6);  // both bound handlers, one with a constant argument

    EXPECT_FALSE(driver->Press("Canvas/Blocked/Inside"));  // under a group that ignores presses
    EXPECT_FALSE(driver->Press("Canvas/Covered"));         // a picture lies on top
    // Refused presses must leave the count alone; the return value by itself would not show that a
    // handler ran all the same.
    EXPECT_EQ(counter->count, 6);

    // Nothing but the group's setting changes, which shows that the group caused the refusal above
    // and not the button inside it.
    app->FindPath("Canvas/Blocked")->GetComponent<InputBlockingGroup>()->SetTakesPresses(true);
    EXPECT_TRUE(driver->Press("Canvas/Blocked/Inside"));
    EXPECT_EQ(counter->count, 7);

    app->FindPath("Canvas/Button")->GetComponent<Button>()->interactable = false;
    EXPECT_FALSE(driver->Press("Canvas/Button"));
    EXPECT_EQ(counter->count, 7);
}

TEST_F(EngineTest, AToggleSetFromCodeFiresOnlyOnAChange) {
    auto* counter = app->FindPath("Canvas/Counter")->GetComponent<Counter>();
    auto* toggle = app->FindPath("Canvas/Switch")->GetComponent<Toggle>();
    // The toggle is already on in the fixture, so setting it to true is no change and calls no
    // handler.
    toggle->SetIsOn(true);
    EXPECT_TRUE(counter->changes.empty());
    toggle->SetIsOn(false);
    EXPECT_EQ(counter->changes, std::vector<bool>{false});
    // A press flips the toggle back on and reports through the same handler as a change from code.
    EXPECT_TRUE(driver->Press("Canvas/Switch"));
    EXPECT_EQ(counter->changes, (std::vector<bool>{false, true}));
}

TEST_F(EngineTest, AStandInShowsExactlyWhileItsTargetIsHidden) {
    Element* canvas = app->FindPath("Canvas");
    Element& target = canvas->AddChild(std::make_unique<Element>(*app, "Goal"));
    Element& lock = canvas->AddChild(std::make_unique<Element>(*app, "Locked"));
    target.SetActive(false);
    auto& standIn = canvas->AddComponent<StandIn>();
    standIn.target = &target;
    standIn.standIn = &lock;
    driver->Frame();
    EXPECT_TRUE(lock.ActiveSelf());
    target.SetActive(true);
    driver->Frame();
    EXPECT_FALSE(lock.ActiveSelf());
}

TEST_F(EngineTest, KeysHoldForTheFrameTheyWentDownIn) {
    // A queued key is not visible at once. The next frame takes it up, it stays readable until the
    // frame after that, and then it is gone without a release being sent.
    app->GetInput().QueueKeyDown(Key::escape);
    EXPECT_FALSE(app->GetInput().GetKeyDown(Key::escape));
    driver->Frame();
    EXPECT_TRUE(app->GetInput().GetKeyDown(Key::escape));
    driver->Frame();
    EXPECT_FALSE(app->GetInput().GetKeyDown(Key::escape));
}

TEST_F(EngineTest, ClipsPlayByNameAndAMissingClipIsALoggedNoOp) {
    Element* e = app->FindPath("Canvas/Counter");
    PlayClip(e, "Blink");
    // The clip's value at time 0 is applied by the call itself, before a frame has run.
    EXPECT_FLOAT_EQ(e->alpha, 0.0f);
    driver->Run(0.5);
    // The alpha climbs from 0 to 1 in one second, and a frame of 1/60 s moves it by about 0.017,
    // so the tolerance allows roughly one frame of rounding.
    EXPECT_NEAR(e->alpha, 0.5f, 0.02f);
    driver->Run(0.6);
    EXPECT_FLOAT_EQ(e->alpha, 1.0f);
    // The count stays after the clip has ended, while a clip that does not exist leaves its count
    // at 0.
    EXPECT_EQ(ClipPlayCount(e, "Blink"), 1);
    PlayClip(e, "Dark");
    EXPECT_EQ(ClipPlayCount(e, "Dark"), 0);
    ASSERT_EQ(log->errors.size(), 1u);
    EXPECT_EQ(log->errors[0], "No animation clip 'Dark' on Canvas/Counter");
}

// Elements nested `depth` levels deep, one a line.
std::string NestedElements(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<element name=\"E\">\n";
    for (int i = 0; i < depth; ++i) text += "</element>";
    return text;
}

// Texts are parsed under the name Bad.xml, and each message has to begin with that name and,
// except for the file that is too large, the line of the fault.
TEST_F(EngineTest, MalformedContentIsReportedWithFileLineAndName) {
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"<element name=\"A\">\n  <Nope/>\n</element>", "Bad.xml:2: unknown component or tag <Nope>"},
        {"<element name=\"A\">\n\n  <Counter amont=\"1\"/>\n</element>",
         "Bad.xml:3: unknown field 'amont' on Counter"},
        {"<element name=\"A\">\n  <Counter amount=\"x\"/>\n</element>", "Bad.xml:2: 'x' is not an integer"},
        {"<element name=\"A\">\n  <Text align=\"middle\"/>\n</element>",
         "Bad.xml:2: 'middle' is not a member of Text.Align"},
        {"<element name=\"A\">\n  <Button onClick=\"#nobody:Counter.Add\"/>\n</element>",
         "Bad.xml:2: no element with id 'nobody'"},
        {"<element name=\"A\" id=\"a\">\n  <Counter/>\n  <Button onClick=\"#a:Counter.Jump\"/>\n</element>",
         "Bad.xml:3: unknown handler 'Jump' of Counter"},
        {"<element name=\"A\">\n  <Image sprite=\"Sprites/none\"/>\n</element>",
         "Bad.xml:2: no picture 'Sprites/none'"},
        {"<element name=\"A\">\n  <Animation clips=\"Blink, Nope\"/>\n</element>",
         "Bad.xml:2: no animation clip 'Nope'"},
        {"<element name=\"A\">\n  <element name=\"B\" size=\"3\"/>\n</element>",
         "Bad.xml:2: unknown attribute 'size' on element 'B'"},
        {"<element name=\"A\">\n  <Counter>\n</element>", "Bad.xml:3: not well-formed XML"},
        // Bounds: the builder's depth, a font size the renderer could not allocate, a sound that
        // would only be missed when it plays.
        {NestedElements(200000), "Bad.xml:65: elements nest deeper than 64 levels"},
        {"<element name=\"A\">\n  <Text size=\"2000000000\"/>\n</element>",
         "Bad.xml:2: '2e+09' is outside 1 to 1000"},
        {"<element name=\"A\">\n  <Text size=\"0\"/>\n</element>", "Bad.xml:2: '0' is outside 1 to 1000"},
        {"<element name=\"A\">\n  <AudioSource clip=\"Sounds/none\"/>\n</element>",
         "Bad.xml:2: no sound 'Sounds/none'"},
        {std::string(kMaxContentFileBytes + 1, ' '), "Bad.xml: larger than 8388608 bytes"},
    };
    for (const auto& c : cases) {
        try {
            // Some faults show while the text is parsed and others while the template is built.
            // Both steps are inside the try, so the table does not depend on which of them reports
            // a fault.
            auto source = ParseSourceText(c.text, "Bad.xml");
            BuildTemplate(*app, *source);
            // Cut to 200 characters because some of these texts are millions of bytes long.
            ADD_FAILURE() << "accepted: " << c.text.substr(0, 200);
        } catch (const ContentError& e) {
            // Compares only the beginning, so a message may go on with details such as the
            // parser's own words.
            EXPECT_EQ(std::string(e.what()).substr(0, c.message.size()), c.message) << e.what();
        }
    }
    // The limit itself is still accepted; only the first level beyond it is refused.
    EXPECT_NO_THROW(BuildTemplate(*app, *ParseSourceText(NestedElements(kMaxElementDepth), "Deep.xml")));
}

TEST(ContentFiles, AreReadWholeUpToTheLimitAndRefusedPastIt) {
    const auto file = std::filesystem::temp_directory_path() /
                      ("bay-content-read-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".xml");
    // Sizes around the reader's pieces and the limit, where a piece-wise read could drop or
    // repeat bytes.
    const std::size_t sizes[] = {0, 1, (64u << 10) - 1, 64u << 10, (64u << 10) + 1, kMaxContentFileBytes};
    for (std::size_t size : sizes) {
        std::string text(size, 'x');
        // Puts a changing letter at every 997th byte: a at 0, j at 997, s at 1994. In a text of
        // nothing but x, a piece read twice or in the wrong order could go unnoticed.
        for (std::size_t i = 0; i < size; i += 997) text[i] = static_cast<char>('a' + i % 26);
        // The stream is a temporary, destroyed at the end of the statement, so the file is flushed
        // and closed before it is read below.
        std::ofstream(file, std::ios::binary) << text;
        EXPECT_EQ(ReadContentFile(file, "Big.xml"), text) << size << " bytes";
    }
    std::ofstream(file, std::ios::binary) << std::string(kMaxContentFileBytes + 1, ' ');
    try {
        ReadContentFile(file, "Big.xml");
        ADD_FAILURE() << "a file past the limit was read";
    } catch (const ContentError& e) {
        // The message carries the name passed as second argument and not the path on disk, so it
        // reads the same on every machine.
        EXPECT_STREQ(e.what(), "Big.xml: larger than 8388608 bytes");
    }
    std::filesystem::remove(file);
    // A file that is gone raises an error; it must not be taken for an empty one, which is read as
    // empty text.
    EXPECT_THROW(ReadContentFile(file, "Gone.xml"), ContentError);
}

TEST(Clips, NumbersOutsideTheirRangeAreRefusedWithTheLine) {
    struct Case {
        std::string text;
        std::string message;  // empty: accepted
    };
    const std::string track = "\n<track property=\"alpha\"><key t=\"0\" v=\"0\"/></track></clip>";
    const Case cases[] = {
        {"<clip name=\"Dark\" length=\"nan\">" + track,
         "Clip.xml:1: length 'nan' is not a number from 0 to 600"},
        {"<clip name=\"Dark\" length=\"1e308\">" + track, "Clip.xml:1: length '1e308' is not a number"},
        {"<clip name=\"Dark\" length=\"-5\">" + track, "Clip.xml:1: length '-5' is not a number"},
        {"<clip name=\"Dark\" length=\"inf\">" + track, "Clip.xml:1: length 'inf' is not a number"},
        {"<clip name=\"Dark\">\n<track property=\"alpha\">\n<key t=\"abc\" v=\"1\"/></track></clip>",
         "Clip.xml:3: t 'abc' is not a number from 0 to 600"},
        {"<clip name=\"Dark\">\n<track property=\"alpha\"><key t=\"0\" v=\"nan\"/></track></clip>",
         "Clip.xml:2: v 'nan' is not a number"},
        {"<clip name=\"Dark\">\n<track property=\"childActive\" child=\"-1\"><key t=\"0\" "
         "v=\"1\"/></track></clip>",
         "Clip.xml:2: child '-1' is not a child position"},
        {"<clip name=\"Dark\">\n<track property=\"childActive\" child=\"x\"><key t=\"0\" "
         "v=\"1\"/></track></clip>",
         "Clip.xml:2: child 'x' is not a child position"},
        {"<clip name=\"Dark\" length=\"1.5\">" + track, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            Clip clip = ParseClip(c.text, "Clip.xml");
            // Reached only when the clip was accepted, which is right for the single case without
            // a message; its length is the 1.5 checked next.
            EXPECT_TRUE(c.message.empty()) << "accepted";
            EXPECT_FLOAT_EQ(clip.length, 1.5f);
        } catch (const ContentError& e) {
            EXPECT_EQ(std::string(e.what()).substr(0, c.message.size()), c.message) << e.what();
            // Needed beside the comparison above: for an empty message that comparison is between
            // two empty strings and passes even if a good clip is refused.
            EXPECT_FALSE(c.message.empty()) << e.what();
        }
    }
}

TEST(Pictures, ADamagedPictureIsReportedOnceWithItsLine) {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(BAY_TEST_BINARY_DIR) / "test-output" / "damaged-pictures";
    fs::remove_all(root);
    fs::create_directories(root / "Sprites");
    std::ofstream(root / "Sprites" / "whole.svg")
        << "<svg xmlns=\"http://www.w3.org/2000/svg\">\n<rect/>\n</svg>\n";
    std::ofstream(root / "Sprites" / "cut.svg")
        << "<svg xmlns=\"http://www.w3.org/2000/svg\">\n<rect/>\n<g><circle";
    // The eight signature bytes are right and the rest is not picture data, so the file is
    // recognised as PNG and reported as cut short.
    std::ofstream(root / "Sprites" / "cut.png") << "\x89PNG\r\n\x1a\n and then nothing";
    MemoryLog log;
    Resources res(root, log);
    EXPECT_EQ(res.PictureDamage("Sprites/whole"), std::nullopt);
    auto cut = res.PictureDamage("Sprites/cut");  // the SVG comes first
    ASSERT_TRUE(cut.has_value());
    // 38 characters reach just into the word after "well-formed", which leaves the rest of the
    // message free to change.
    EXPECT_EQ(cut->substr(0, 38), "Sprites/cut.svg:3: not a well-formed S") << *cut;
    res.ReportPictureDamage("Sprites/cut", "Scenes/Menu.xml:12");
    // The same picture used at a second place adds no entry; the log keeps the place that was
    // reported first.
    res.ReportPictureDamage("Sprites/cut", "Scenes/Menu.xml:40");
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(log.errors[0].substr(0, 55), "Scenes/Menu.xml:12: picture 'Sprites/cut' is damaged: S");
    // Without the SVG the same path leads to the PNG. A new Resources is used so that nothing the
    // first one found for this path plays a part.
    fs::remove(root / "Sprites" / "cut.svg");
    Resources fresh(root, log);
    EXPECT_EQ(fresh.PictureDamage("Sprites/cut"), "Sprites/cut.png: the PNG picture is cut short");
    // A file past the bound of every content file is not even read.
    std::ofstream(root / "Sprites" / "heavy.svg")
        << "<svg xmlns=\"http://www.w3.org/2000/svg\"><!--" << std::string(8u << 20, ' ') << "--></svg>";
    // 8u << 20 blanks are already 8388608 bytes, and the tags around them push the file over the
    // limit.
    EXPECT_EQ(fresh.PictureDamage("Sprites/heavy"), "Sprites/heavy.svg: larger than 8388608 bytes");
    fs::remove_all(root);
}

// A template is parsed once for the screen that uses it and let go when that screen goes, so that
// a long session does not keep every level's file; one named ahead for the coming screen is kept
// across the unload before it, and whoever holds a template keeps it alive.
TEST(TemplateLifetime, ATemplateLastsAsLongAsItsScreenOrItsHolder) {
    // Does nothing when asked to prepare pictures, so it keeps no template alive that the test
    // expects to be gone.
    struct NoPreparer final : PicturePreparer {
        void Prepare(Resources&, const std::vector<PictureUse>&) override {}
    };
    ComponentRegistry registry = MakeRegistry();
    Services s;
    s.store = std::make_unique<MemoryStore>();
    s.clock = std::make_unique<FakeClock>(UtcTime(std::chrono::seconds(1'800'000'000)));
    s.random = std::make_unique<ScriptedRandom>();
    s.log = std::make_unique<MemoryLog>();
    s.pictures = std::make_unique<NoPreparer>();
    Application app(registry, BAY_TEST_SOURCE_DIR "/tests/fixtures/engine", std::move(s));
    Driver driver(app);
    app.LoadScreen(0);
    driver.Frame();

    // Within a screen: one parse, however many instances.
    std::weak_ptr<const Template> first = app.LoadTemplate("Prefabs/Thing");
    // The weak pointer does not keep the template alive, and the result of LoadTemplate is gone
    // after its statement, so it is the cache that holds it here.
    ASSERT_FALSE(first.expired());
    ASSERT_NE(app.InstantiatePath("Prefabs/Thing", *app.FindPath("Canvas")), nullptr);
    EXPECT_EQ(app.LoadTemplate("Prefabs/Thing"), first.lock());
    EXPECT_EQ(app.GetResources().CachedTemplateCount(), 1u);

    // Its screen goes, and so does the template (its instance went with the screen).
    app.LoadScreen(1);
    driver.Frame();
    EXPECT_TRUE(first.expired());
    EXPECT_EQ(app.GetResources().CachedTemplateCount(), 0u);

    // Named for the coming screen: the same parse serves it, and goes after it.
    std::weak_ptr<const Template> prepared = app.LoadTemplate("Prefabs/Thing");
    // Without this call the template would go with the current screen, as the first one did.
    // Naming it for screen 0 carries it over the change.
    app.PrepareScreen(0, {"Prefabs/Thing"});
    app.LoadScreen(0);
    driver.Frame();
    ASSERT_FALSE(prepared.expired());
    // Comparing the pointers shows that it is the same parse and not a second one with equal
    // content.
    EXPECT_EQ(app.LoadTemplate("Prefabs/Thing"), prepared.lock());
    std::shared_ptr<const Template> held = app.LoadTemplate("Prefabs/Thing");
    app.LoadScreen(1);
    driver.Frame();
    // The cache lets go although a holder is left, so an empty cache does not mean that the
    // template is gone.
    EXPECT_EQ(app.GetResources().CachedTemplateCount(), 0u);
    // A holder keeps its template usable after the cache has let go of it.
    ASSERT_FALSE(prepared.expired());
    Element* again = app.Instantiate(*held, *app.FindPath("Canvas"));
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->FindChild("Child"), nullptr);
    held.reset();
    // The element made from the template is still in the tree, so an instance does not keep its
    // template alive; dropping the last holder ends it.
    EXPECT_TRUE(prepared.expired());
}

TEST_F(EngineTest, AMalformedTemplateIsLoggedByNameAndTheGameGoesOn) {
    // A fault that raises an error when a template is built directly comes back as null from here,
    // with the message in the log; callers have to check the result.
    EXPECT_EQ(app->InstantiatePath("Prefabs/Broken", *app->FindPath("Canvas")), nullptr);
    ASSERT_EQ(log->errors.size(), 1u);
    EXPECT_EQ(log->errors[0], "Prefabs/Broken.xml:4: unknown field 'nonsense' on Counter");
    EXPECT_EQ(app->InstantiatePath("Prefabs/Missing", *app->FindPath("Canvas")), nullptr);
    EXPECT_EQ(log->errors.back(), "Missing template 'Prefabs/Missing'");
    driver->Frame();
}

TEST(Pictures, AllPicturesUnderAPathComeInFileNameOrder) {
    MemoryLog log;
    Resources res(BAY_TEST_SOURCE_DIR "/tests/fixtures/engine", log);
    auto all = res.LoadAllPictures("Sprites");
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].path, "Sprites/dot");
    // Paths are listed without their extension, and PictureFile leads from such a path back to the
    // file.
    EXPECT_TRUE(res.PictureFile(all[0]).has_value());
}

}  // namespace

// When the game next needs a frame: nothing while all is still, the end of the earliest wait,
// at once while a clip plays or input or a screen load waits, and what a component asks for.
TEST_F(EngineTest, TheNextFrameIsDueWhenAWaitEndsAndAtOnceWhileAnythingMoves) {
    driver->Run(0.5);
    // An empty result means that no frame is needed until something happens, which is different
    // from 0, a frame due at once.
    EXPECT_FALSE(app->NextFrameDue());
    auto* counter = app->FindPath("Canvas/Counter")->GetComponent<Counter>();
    counter->StartSequence(counter->WaitThenAdd(1.0));
    EXPECT_EQ(app->NextFrameDue(), SecondsToMicros(1.0));
    driver->Run(0.4);
    // The time is counted from now and not from the start of the wait: 1.0 s less the 0.4 s
    // already run.
    EXPECT_EQ(app->NextFrameDue(), SecondsToMicros(0.6));

    PlayClip(app->FindPath("Canvas/Counter"), "Blink");
    // A playing clip outranks the 0.6 s left of the wait, because it changes the picture with each
    // frame.
    EXPECT_EQ(app->NextFrameDue(), 0);
    driver->Run(0.5);
    EXPECT_EQ(app->NextFrameDue(), 0) << "the clip plays on";
    driver->Run(0.6);  // the clip has ended; the second wait ends at 2.0 s
    EXPECT_EQ(counter->count, 1);
    // The second wait began at the frame that ended the first (a few microseconds past 1 s).
    const GameMicros frame = SecondsToMicros(1.0 / 60.0);
    ASSERT_TRUE(app->NextFrameDue());
    const GameMicros secondWait = *app->NextFrameDue();
    // 1.5 s have passed since the sequence started and its second wait ends at about 2.0 s, which
    // leaves half a second, give or take a frame.
    EXPECT_NEAR(static_cast<double>(secondWait), 500000.0, static_cast<double>(frame));

    app->RequestFrameWithin(0.25);
    // The earliest of the pending times wins, so 0.25 s comes before the half second left of the
    // wait.
    EXPECT_EQ(app->NextFrameDue(), SecondsToMicros(0.25));
    driver->Frame();  // asked for one frame only
    // The request is used up by one frame. What is left is the earlier wait, shorter by the length
    // of that frame.
    EXPECT_EQ(app->NextFrameDue(), secondWait - frame);
    driver->Run(1.0);
    EXPECT_FALSE(app->NextFrameDue());

    app->GetInput().QueueKeyDown(Key::escape);
    EXPECT_EQ(app->NextFrameDue(), 0);
    driver->Frame();
    EXPECT_FALSE(app->NextFrameDue());
    app->FindPath("Canvas/Panel")->SetActive(true);  // a panel shown: its first frame is due
    // The panel's Start and first Update are still to come, so the frame is due although no input
    // waits.
    EXPECT_EQ(app->NextFrameDue(), 0);
    driver->Frame();
    EXPECT_FALSE(app->NextFrameDue());
    app->LoadScreen(1);
    EXPECT_EQ(app->NextFrameDue(), 0);
}

// A frame that read the wall clock shows what may change at its next tick; a fake clock never
// ticks by itself, the system's within a second.
TEST_F(EngineTest, AFrameThatReadTheWallClockIsDueAgainAtTheClocksNextTick) {
    driver->Frame();
    EXPECT_FALSE(app->LastFrameReadClock());
    // The result is dropped on purpose: reading the time through the application's clock is what
    // marks the frame.
    app->GetClock().LocalNow();
    EXPECT_TRUE(app->LastFrameReadClock());
    EXPECT_FALSE(app->GetClock().SecondsToNextTick());
    // The mark belongs to one frame; the next one begins without it and stays unmarked unless the
    // clock is read again.
    driver->Frame();
    EXPECT_FALSE(app->LastFrameReadClock());
    auto tick = SystemClock().SecondsToNextTick();
    ASSERT_TRUE(tick);
    // On a full second the wait must be a whole second and not 0, so the range leaves out 0 and
    // includes 1.
    EXPECT_GT(*tick, 0.0);
    EXPECT_LE(*tick, 1.0);
}
