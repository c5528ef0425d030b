// Pads plugged in while the game runs are found through a watch on the devices' folder, so that
// with no pad the event loop is left asleep.
#ifdef BAY_HAVE_DESKTOP

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>

#include "desktop/device_watch.h"
#include "desktop/key_input.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class DeviceFolder : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "bay-devices-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override { fs::remove_all(folder); }
    void Plug(const std::string& name) { std::ofstream(folder / name) << "pad"; }

    fs::path folder;
};

TEST_F(DeviceFolder, AChangeIsReportedAtOnceAndAgainAfterEachFollowUp) {
    std::mutex m;
    std::condition_variable cv;
    int reports = 0;
    desktop::DeviceFolderWatch watch(folder,
                                     [&] {
                                         std::lock_guard lock(m);
                                         ++reports;
                                         cv.notify_all();
                                     },
                                     {20ms, 60ms});
    ASSERT_TRUE(watch.Watching());
    {
        std::unique_lock lock(m);
        EXPECT_FALSE(cv.wait_for(lock, 100ms, [&] { return reports > 0; }))
            << "reported with nothing changed";
    }
    Plug("event7");
    std::unique_lock lock(m);
    EXPECT_TRUE(cv.wait_for(lock, 10s, [&] { return reports >= 3; })) << reports << " reports";
}

TEST_F(DeviceFolder, AFolderThatIsNotThereIsWatchedByNobody) {
    desktop::DeviceFolderWatch watch(folder / "missing", [] {});
    EXPECT_FALSE(watch.Watching());
}

TEST_F(DeviceFolder, WithNoPadSdlIsLeftAsleepAndADeviceChangeIsLookedInto) {
    desktop::Gamepads pads(folder);
    auto autoUpdate = [] { return std::string(SDL_GetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS)); };
    EXPECT_EQ(autoUpdate(), "0");

    // A node that is no pad: the pads look, find none, and SDL stays asleep.
    Plug("event9");
    bool looked = false;
    auto until = std::chrono::steady_clock::now() + 10s;
    while (!looked && std::chrono::steady_clock::now() < until) {
        SDL_Event ev;
        if (SDL_WaitEventTimeout(&ev, 100)) looked = pads.Handle(ev) && ev.type >= SDL_USEREVENT;
    }
    EXPECT_TRUE(looked);
    EXPECT_EQ(pads.Open(), 0u);
    EXPECT_EQ(autoUpdate(), "0");
}

TEST(StickSteps, APushPastHalfWayStepsOnceUntilTheStickComesBack) {
    using engine::Key;
    struct Move {
        SDL_GameControllerAxis axis;
        int value;
        std::optional<Key> step;
    };
    const Move moves[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, 3000, std::nullopt},  // a drift at rest
        {SDL_CONTROLLER_AXIS_LEFTX, 20000, Key::rightArrow},
        {SDL_CONTROLLER_AXIS_LEFTX, 32767, std::nullopt},  // held: no second step
        {SDL_CONTROLLER_AXIS_LEFTX, 12000, std::nullopt},  // easing off, not centred
        {SDL_CONTROLLER_AXIS_LEFTX, 20000, std::nullopt},
        {SDL_CONTROLLER_AXIS_LEFTX, 0, std::nullopt},
        {SDL_CONTROLLER_AXIS_LEFTX, 17000, Key::rightArrow},  // centred in between: steps again
        {SDL_CONTROLLER_AXIS_LEFTX, -32768, Key::leftArrow},  // flicked across
        {SDL_CONTROLLER_AXIS_LEFTY, -20000, Key::upArrow},    // the other axis keeps its own
        {SDL_CONTROLLER_AXIS_LEFTY, 25000, Key::downArrow},
        {SDL_CONTROLLER_AXIS_RIGHTX, 32767, std::nullopt},  // only the left stick moves
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767, std::nullopt},
    };
    desktop::StickSteps stick;
    for (const auto& m : moves) EXPECT_EQ(stick.Move(m.axis, m.value), m.step) << m.axis << " at " << m.value;
}

}  // namespace

#endif  // BAY_HAVE_DESKTOP
