// Keyboard play on a small screen of engine controls: the focus ring's order, presses through the
// tap path, the panel on top, the back control, number keys, the crosshair, and buttons that fire
// on release.
#include "platform/focus.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/application.h"
#include "platform/driver.h"
#include "platform/engine_components.h"
#include "platform/registry.h"
#include "platform/ui.h"

using namespace engine;

namespace {

class FocusTest : public ::testing::Test {
protected:
    FocusTest() {
        RegisterEngineComponents(registry);
        Services s;
        s.store = std::make_unique<MemoryStore>();
        s.clock = std::make_unique<FakeClock>(UtcTime(std::chrono::seconds(1'800'000'000)));
        s.random = std::make_unique<ScriptedRandom>();
        s.log = std::make_unique<MemoryLog>();
        app = std::make_unique<Application>(registry, BAY_TEST_SOURCE_DIR "/tests/fixtures/focus",
                                            std::move(s));
        driver = std::make_unique<Driver>(*app);
        app->LoadScreen(0);
        driver->Frame();
    }
    int Clicks(const char* name) const {
        return app->FindPath(std::string("Canvas/") + name)->GetComponent<Button>()->ClickCount();
    }
    std::string FocusedName() const {
        Element* e = app->GetFocus().Focused();
        return e ? e->Name() : std::string("nothing");
    }
    void Keys(Key key, int times = 1) {
        for (int i = 0; i < times; ++i) driver->Key(key);
    }

    ComponentRegistry registry;
    std::unique_ptr<Application> app;
    std::unique_ptr<Driver> driver;
};

TEST_F(FocusTest, TabWalksTheControlsThatTakePressesInScreenOrder) {
    EXPECT_EQ(FocusedName(), "nothing");
    EXPECT_FALSE(app->GetFocus().Shown());
    Keys(Key::tab);  // the first key shows the ring on the first control
    EXPECT_EQ(FocusedName(), "Top Left");
    ASSERT_TRUE(app->GetFocus().Shown());
    EXPECT_FLOAT_EQ(app->GetFocus().Shown()->ring.x, 100.0f);
    // Top Right sits 10 lower but in the same row; the disabled button and the spot inside the
    // pictures take no focus.
    const char* order[] = {"Top Right", "Back",     "Switch",   "Volume",
                           "Option 1",  "Option 2", "Pictures", "Top Left"};
    for (const char* name : order) {
        Keys(Key::tab);
        EXPECT_EQ(FocusedName(), name);
    }
    Keys(Key::backTab);
    EXPECT_EQ(FocusedName(), "Pictures");
    // A pointer press hides the ring; the next key shows it where it was.
    driver->Tap({5.0f, 5.0f});
    EXPECT_FALSE(app->GetFocus().Shown());
    Keys(Key::tab);
    EXPECT_EQ(FocusedName(), "Pictures");
}

TEST_F(FocusTest, ArrowsMoveToTheNearestControlInTheirDirection) {
    Keys(Key::tab);
    Keys(Key::rightArrow);
    EXPECT_EQ(FocusedName(), "Top Right");
    Keys(Key::downArrow);
    EXPECT_EQ(FocusedName(), "Switch");
    Keys(Key::leftArrow);
    EXPECT_EQ(FocusedName(), "Back");
    Keys(Key::upArrow, 2);  // nothing above the top row: it stays
    EXPECT_EQ(FocusedName(), "Top Left");
}

TEST_F(FocusTest, EnterAndSpacePressThroughTheTapPathSoPanelsOnTopHold) {
    Keys(Key::tab);
    Keys(Key::enter);
    Keys(Key::space);
    EXPECT_EQ(Clicks("Top Left"), 2);
    Keys(Key::downArrow);
    Keys(Key::rightArrow);
    ASSERT_EQ(FocusedName(), "Switch");
    Keys(Key::enter);
    EXPECT_FALSE(app->FindPath("Canvas/Switch")->GetComponent<Toggle>()->IsOn());

    // The black panel takes every press: no ring, and Enter reaches nothing.
    app->FindPath("Canvas/Black Panel")->SetActive(true);
    driver->Frame();
    EXPECT_FALSE(app->GetFocus().Shown());
    Keys(Key::enter);
    EXPECT_FALSE(app->FindPath("Canvas/Switch")->GetComponent<Toggle>()->IsOn());
    // When it goes, the same control has the focus again.
    app->FindPath("Canvas/Black Panel")->SetActive(false);
    driver->Frame();
    EXPECT_EQ(FocusedName(), "Switch");

    // A panel on top: only its own controls take the focus.
    app->FindPath("Canvas/Panel")->SetActive(true);
    driver->Frame();
    EXPECT_EQ(FocusedName(), "Close");
    Keys(Key::tab);
    EXPECT_EQ(FocusedName(), "Close");
}

TEST_F(FocusTest, BackspacePressesTheBackControlOnTopAndNumberKeysTheirOptions) {
    Keys(Key::backspace);
    EXPECT_EQ(Clicks("Back"), 1);
    app->FindPath("Canvas/Panel")->SetActive(true);
    Keys(Key::backspace);
    EXPECT_EQ(Clicks("Back"), 1);
    EXPECT_EQ(Clicks("Panel/Close"), 1);
    // Under the panel the options take no number key either.
    Keys(Key::digit2);
    EXPECT_EQ(Clicks("Option 2"), 0);
    app->FindPath("Canvas/Panel")->SetActive(false);
    Keys(Key::digit2);
    Keys(Key::digit3);  // no option 3
    EXPECT_EQ(Clicks("Option 2"), 1);
    EXPECT_EQ(Clicks("Option 1"), 0);
}

TEST_F(FocusTest, TheCrosshairMovesInStepsOverItsAreaAndEnterPressesThere) {
    Keys(Key::backTab);  // the first key, backwards: the last stop
    ASSERT_EQ(FocusedName(), "Pictures");
    auto view = app->GetFocus().Shown();
    ASSERT_TRUE(view && view->crosshair);
    EXPECT_FLOAT_EQ(view->crosshair->x, 540.0f);
    EXPECT_FLOAT_EQ(view->crosshair->y, 1400.0f);
    Keys(Key::enter);
    EXPECT_EQ(Clicks("Pictures"), 1);
    Keys(Key::leftArrow, 6);
    Keys(Key::upArrow, 3);
    view = app->GetFocus().Shown();
    EXPECT_FLOAT_EQ(view->crosshair->x, 240.0f);
    EXPECT_FLOAT_EQ(view->crosshair->y, 1250.0f);
    Keys(Key::enter);
    EXPECT_EQ(Clicks("Spot"), 1);
    EXPECT_EQ(Clicks("Pictures"), 1);
    // The crosshair stays inside its area.
    Keys(Key::upArrow, 10);
    EXPECT_FLOAT_EQ(app->GetFocus().Shown()->crosshair->y, 1100.0f);
}

TEST_F(FocusTest, LeftAndRightSlideAFocusedSlider) {
    auto* slider = app->FindPath("Canvas/Volume")->GetComponent<Slider>();
    Keys(Key::tab, 5);
    ASSERT_EQ(FocusedName(), "Volume");
    Keys(Key::rightArrow);
    EXPECT_NEAR(slider->Value(), 0.6f, 1e-4f);
    Keys(Key::leftArrow, 9);
    EXPECT_FLOAT_EQ(slider->Value(), 0.0f);
    Keys(Key::enter);  // a tap at its middle would set 0.5
    EXPECT_FLOAT_EQ(slider->Value(), 0.0f);
    EXPECT_EQ(FocusedName(), "Volume");
}

TEST_F(FocusTest, AButtonFiresOnReleaseOverItAndADragOffLetsItGo) {
    Input& input = app->GetInput();
    Vec2 topLeft{250.0f, 175.0f}, elsewhere{250.0f, 600.0f};
    input.QueuePointerDown(topLeft);
    driver->Frame();
    EXPECT_EQ(Clicks("Top Left"), 0);  // down alone does nothing yet
    input.QueuePointerUp(topLeft);
    driver->Frame();
    EXPECT_EQ(Clicks("Top Left"), 1);

    // Off and back again: the press was let go when it left.
    input.QueuePointerDown(topLeft);
    input.QueuePointerMove(elsewhere);
    input.QueuePointerMove(topLeft);
    input.QueuePointerUp(topLeft);
    driver->Frame();
    // Down on one button, up on another: neither fires.
    input.QueuePointerDown(topLeft);
    input.QueuePointerUp({250.0f, 475.0f});
    driver->Frame();
    EXPECT_EQ(Clicks("Top Left"), 1);
    EXPECT_EQ(Clicks("Back"), 0);

    // A panel that comes up while the pointer is held takes the release.
    input.QueuePointerDown(topLeft);
    driver->Frame();
    app->FindPath("Canvas/Panel")->SetActive(true);
    input.QueuePointerUp(topLeft);
    driver->Frame();
    EXPECT_EQ(Clicks("Top Left"), 1);

    // A slider still follows the pointer from the moment it goes down.
    app->FindPath("Canvas/Panel")->SetActive(false);
    auto* slider = app->FindPath("Canvas/Volume")->GetComponent<Slider>();
    input.QueuePointerDown({180.0f, 750.0f});
    driver->Frame();
    EXPECT_NEAR(slider->Value(), 0.1f, 1e-4f);
    input.QueuePointerMove({820.0f, 750.0f});
    input.QueuePointerUp({820.0f, 750.0f});
    driver->Frame();
    EXPECT_NEAR(slider->Value(), 0.9f, 1e-4f);
}

}  // namespace
