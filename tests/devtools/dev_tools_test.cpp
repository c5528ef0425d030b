// The developer tools on the real screens: shown only in developer mode, the screenshot names,
// the store reset and the restart.
#include "devtools/dev_tools.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/app_settings.h"
#include "core/keys.h"
#include "support/game_harness.h"

namespace bay::testing {
namespace {

namespace fs = std::filesystem;

// The same path is used on the game screen as well as on the menu.
constexpr std::string_view kMenuTools = "Canvas/Developer Tools";

// Remembers the files asked for instead of writing pictures.
class RecordingCapture final : public engine::ScreenCapture {
public:
    // Reports success, so the tool goes on as if the picture had been written, while the list
    // keeps the order of the requests.
    bool Capture(const fs::path& file) override {
        files.push_back(file);
        return true;
    }
    // This size appears in the expected file names as 1080x1920.
    int WidthPixels() const override { return 1080; }
    int HeightPixels() const override { return 1920; }
    std::vector<fs::path> files;
};

// Runs a test from a fresh scratch folder, as if the game had been started there.
class ScratchFolder {
public:
    // Must be built inside a running test, since current_test_info() is null elsewhere. The test's
    // name keeps the folders of different tests apart, and leftovers of an earlier run are removed
    // before the folder is made and entered.
    ScratchFolder() : previous_(fs::current_path()) {
        folder_ = fs::temp_directory_path() /
                  ("bay-devtools-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        fs::current_path(folder_);
    }
    ~ScratchFolder() {
        // The process leaves the folder before it is deleted; otherwise later tests would start in
        // a directory that no longer exists, and some systems refuse to remove the current one.
        fs::current_path(previous_);
        fs::remove_all(folder_);
    }
    const fs::path& Folder() const { return folder_; }

private:
    fs::path previous_;
    fs::path folder_;
};

// A game with developer mode chosen and the recorder installed before a test loads its first
// screen. The services own the recorder; the plain pointer is only for reading it and is valid
// while they keep it.
struct DevGame {
    GameHarness h;
    RecordingCapture* capture = nullptr;
    explicit DevGame(bool developerMode = true) {
        h.App().State<AppSettings>().developerMode = developerMode;
        auto owned = std::make_unique<RecordingCapture>();
        // Taken before the move below, which leaves the unique_ptr empty.
        capture = owned.get();
        h.App().GetServices().capture = std::move(owned);
    }
};

TEST(DeveloperTools, AreShownOnBothScreensInDeveloperModeOnly) {
    for (bool developerMode : {false, true}) {
        SCOPED_TRACE(developerMode);
        DevGame g(developerMode);
        g.h.Store().SetInt(keys::kHearts, 3);
        for (int screen : {0, 1}) {
            g.h.LoadScreen(screen);
            EXPECT_EQ(g.h.Shown(kMenuTools), developerMode) << g.h.ScreenName();
            // With the mode off the component must not be found at all; a hidden panel alone would
            // not be enough.
            EXPECT_EQ(g.h.App().FindObjectOfType<MakeScreenshotByMouseClick>() != nullptr, developerMode);
        }
    }
}

TEST(DeveloperTools, EachRightClickSavesANumberedPictureUnderTheStartingFolder) {
    // Declared before the game, so the game is built with the scratch folder as its current one
    // and is gone before the folder is removed.
    ScratchFolder scratch;
    DevGame g;
    g.h.LoadScreen(0);
    // Ten clicks carry the counter from one digit to two: the ninth file is numbered 09 and the
    // tenth 10.
    for (int i = 0; i < 10; ++i) g.h.Drive().RightClick();
    ASSERT_EQ(g.capture->files.size(), 10u);
    const fs::path shots = scratch.Folder() / "Assets/Screenshots";
    // The recorder writes nothing, so this folder can only have been made by the tool itself.
    EXPECT_TRUE(fs::is_directory(shots));
    EXPECT_EQ(g.capture->files[0], shots / "Sreenshot01_1080x1920__SceneIDMenu.png");
    EXPECT_EQ(g.capture->files[8], shots / "Sreenshot09_1080x1920__SceneIDMenu.png");
    EXPECT_EQ(g.capture->files[9], shots / "Sreenshot10_1080x1920__SceneIDMenu.png");

    // A new load of a screen counts from 01 again.
    g.h.LoadScreen(1);
    g.h.Drive().RightClick();
    EXPECT_EQ(g.capture->files.back().filename(), "Sreenshot01_1080x1920__SceneIDGame.png");
}

TEST(DeveloperTools, ThreeDigitCountersKeepAllTheirDigits) {
    DevGame g;
    g.h.LoadScreen(0);
    auto* tool = g.h.App().FindObjectOfType<MakeScreenshotByMouseClick>();
    ASSERT_NE(tool, nullptr);
    // Two digits are the least width, not a limit: 123 must not be cut to 23. The name is relative
    // to the starting folder here.
    tool->counter = 123;
    EXPECT_EQ(tool->NextFileName(), "Assets/Screenshots/Sreenshot123_1080x1920__SceneIDMenu.png");
}

TEST(DeveloperTools, ResetWipesTheStoreAndStartsAtTheChosenLevel) {
    struct Case {
        const char* button;
        int level;  // 0: nothing written
    };
    for (const Case& c : {Case{"Reset Button", 0}, Case{"Level 10 Button", 10}, Case{"Level 30 Button", 30},
                          Case{"Level 60 Button", 60}}) {
        SCOPED_TRACE(c.button);
        DevGame g;
        // A level and a language that none of the buttons would write, so anything left over from
        // before the reset shows.
        g.h.Store().SetInt(keys::kLevel, 7);
        g.h.Store().SetString(keys::kLanguage, "ru_RU");
        g.h.LoadScreen(0);
        ASSERT_TRUE(g.h.Press(std::string(kMenuTools) + "/" + c.button)) << g.h.Drive().Problem();
        const auto& saved = g.h.Store().Saved();
        // What is saved is exactly what the game sees: nothing, or the level and its coins.
        EXPECT_EQ(saved.Map(), g.h.Store().Values());
        if (c.level == 0) {
            EXPECT_TRUE(saved.Map().empty());
        } else {
            EXPECT_EQ(saved.Map().size(), 2u);
            EXPECT_EQ(g.h.Store().SavedInt(keys::kLevel), c.level);
            // Sixty coins for each level already passed: level 10 gives 60 * 9 = 540, level 30
            // gives 1740 and level 60 gives 3540.
            EXPECT_EQ(g.h.Store().SavedInt(keys::kCoins), 60 * (c.level - 1));
        }
        EXPECT_FALSE(saved.Has(keys::kLanguage));
    }
}

TEST(DeveloperTools, ResetDuringALevelOrAnOpenMarketLeavesNothingToChargeTwice) {
    for (bool marketOpen : {false, true}) {
        SCOPED_TRACE(marketOpen ? "market open" : "level in play");
        DevGame g;
        g.h.Store().SetInt(keys::kHearts, 3);
        g.h.Store().SetInt(keys::kLevel, 5);
        g.h.Store().SetInt(keys::kCoins, 500);
        // With no hints left, pressing the hint button opens the market; the other round keeps
        // three and stays in the level.
        g.h.Store().SetInt(keys::kHints, marketOpen ? 0 : 3);
        g.h.LoadScreen(1);
        if (marketOpen) {
            ASSERT_TRUE(g.h.Press("Canvas/Hint Button")) << g.h.Drive().Problem();
            g.h.Run(1.5);
            ASSERT_TRUE(g.h.Shown("Canvas/Market"));
        }
        ASSERT_TRUE(g.h.Press(std::string(kMenuTools) + "/Reset Button")) << g.h.Drive().Problem();
        // The screen change is seen one frame after the press, not within it.
        g.h.Frame();
        // The level (or the market) that read the old store is gone: no heart is charged and no
        // coins are paid against the wiped one.
        EXPECT_EQ(g.h.ScreenName(), "Menu");
        // Two more seconds give a delayed charge or payment from the abandoned level or market
        // time to reach the store.
        g.h.Run(2.0);
        EXPECT_EQ(g.h.Store().SavedInt(keys::kHearts), 3);
        EXPECT_FALSE(g.h.Store().SavedHas(keys::kCoins));
        EXPECT_FALSE(g.h.Store().SavedHas(keys::kLevel));
    }
}

TEST(DeveloperTools, RestartLoadsTheMenuAtOnce) {
    DevGame g;
    g.h.Store().SetInt(keys::kHearts, 3);
    g.h.LoadScreen(1);
    ASSERT_TRUE(g.h.Press(std::string(kMenuTools) + "/Restart Button")) << g.h.Drive().Problem();
    // A single frame is allowed, so a restart that waited for a delay or a fade would fail here.
    g.h.Frame();
    EXPECT_EQ(g.h.ScreenName(), "Menu");
}

}  // namespace
}  // namespace bay::testing
