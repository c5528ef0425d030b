// The doubloon-bay program run the way a player or a script would: headless scenarios of a first
// game, quitting with Escape, bad scripts, and the command line's refusals.
#ifdef BAY_HAVE_DESKTOP

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/keys.h"
#include "desktop/fonts.h"
#include "improvements/improvement_price.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/sqlite_store.h"
#include "support/content_copy.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int code = -1;
    std::string out;  // standard output and error together
};


class Program : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::path(BAY_TEST_BINARY_DIR) / "test-output" / "app" /
              (std::string(info->name()) + "-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        if (!HasFailure()) {
            fs::remove_all(dir);
            return;
        }
        // A failure shows every run of the program it saw, whether or not its check printed it.
        for (const auto& [command, out] : runs_) {
            constexpr std::size_t kShown = 6000;
            std::printf("--- %s\n%s%s\n", command.c_str(), out.size() > kShown ? "[...]\n" : "",
                        out.substr(out.size() > kShown ? out.size() - kShown : 0).c_str());
        }
    }

    // Runs the program with `arguments` (already quoted where needed) under `environment`.
    Outcome Start(const std::string& arguments, const std::string& environment = "") {
        return Run(BAY_EXECUTABLE, arguments, environment);
    }

    // The environment of a window build with no display: SDL's offscreen window, silent sound,
    // folders of the test's own. A sanitizer build checks this process for memory errors but not
    // for leaks: SDL unloads the system's graphics libraries before the leak check runs at exit,
    // and what they leave behind (with fontconfig's) can then be neither named nor suppressed.
    std::string WindowWithoutDisplay() const {
        return "ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "
               "XDG_CACHE_HOME='" +
               (dir / "cache").string() + "' XDG_CONFIG_HOME='" + (dir / "config").string() + "'";
    }

    // Runs `program` (a copy of the game somewhere else, say) the same way.
    Outcome Run(const fs::path& program, const std::string& arguments, const std::string& environment) {
        fs::path output = dir / "output.txt";
        std::string command = environment + " '" + program.string() + "' " + arguments + " > '" +
                              output.string() + "' 2>&1 < /dev/null";
        return Shell(command, output);
    }

    // Runs a shell command that writes the program's output to `output`, and keeps both for a
    // failure's report.
    Outcome Shell(const std::string& command, const fs::path& output) {
        int status = std::system(command.c_str());
        Outcome r;
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = ReadFile(output);
        runs_.emplace_back(command, r.out + "[exit " + std::to_string(r.code) + "]");
        return r;
    }

    static std::string ReadFile(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    Outcome Scenario(const std::string& script, const std::string& extra = "") {
        fs::path file = dir / "scenario.txt";
        std::ofstream(file) << script;
        return Start("--headless --seed 7 --lang en --data-dir '" + (dir / "data").string() + "' --script '" +
                     file.string() + "' " + extra);
    }

    // Reads the progress file the program left behind.
    template <class F>
    void WithSavedStore(F check) {
        engine::MemoryLog log;
        engine::SystemClock clock;
        engine::SqliteStore store(dir / "data" / "progress.db", log, clock);
        check(store);
    }

    fs::path dir;

private:
    std::vector<std::pair<std::string, std::string>> runs_;
};

// The road of a first game: the story's first message, level 1 won, the coins taken.
constexpr const char* kFirstGame = R"(# an empty store: the menu at level 1 with a new message
expect-label Canvas/Main Panel/Top Bar/Level Level 1
expect-shown Canvas/New Message Panel/Message Button
expect-hidden Canvas/Main Panel/Start Button Panel
press Canvas/New Message Panel/Message Button
wait 1.5
press Canvas/Message Panel/Image Panel/Message 1/Instructions Panel/Close Button
press Canvas/Message Panel/Close Button
wait 2
expect-screen Game
expect-label "Canvas/Game Panel/Top Bar/Heading" Level 1
press Canvas/Game Panel/Level 1/Difference 1/Left Spot
wait 0.5
press Canvas/Game Panel/Level 1/Difference 2/Right Spot
wait 0.5
press Canvas/Game Panel/Level 1/Difference 3/Left Spot
wait 8
expect-store Level 2
tree
press Canvas/Winner Panel/Panel/Take Button
wait 1
expect-screen Menu
expect-label Canvas/Main Panel/Top Bar/Level Level 2
expect-shown Canvas/Main Panel/Start Button Panel/Start Button
tree
store
)";

TEST_F(Program, FirstGameFromAnEmptyStoreToLevelTwo) {
    Outcome r = Scenario(kFirstGame, "--screenshot '" + (dir / "end.png").string() + "'");
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("[log] Screen loaded: Menu"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("[log] Screen loaded: Game"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("> 12: press Canvas/Game Panel/Level 1/Difference 1/Left Spot\n"),
              std::string::npos);
    EXPECT_TRUE(fs::is_regular_file(dir / "end.png"));
    int coins = 0;
    WithSavedStore([&](engine::ProgressStore& store) {
        EXPECT_EQ(store.GetInt(bay::keys::kLevel), 2);
        coins = store.GetInt(bay::keys::kCoins);
        EXPECT_GT(coins, 0);
    });
    // The winner panel offered these coins, and the menu counter shows them.
    std::string shown = "Count \"" + std::to_string(coins) + "\"";
    EXPECT_NE(r.out.find(shown), std::string::npos) << r.out;
    std::string menuTree = r.out.substr(r.out.rfind(": tree"));
    EXPECT_NE(menuTree.find("Counter \"" + std::to_string(coins) + "\""), std::string::npos) << menuTree;
    EXPECT_NE(menuTree.find("Coins = " + std::to_string(coins)), std::string::npos) << menuTree;
}

TEST_F(Program, EscapeDuringAFadeOutQuitsWithTheStoreSaved) {
    Outcome r = Scenario(R"(press Canvas/New Message Panel/Message Button
wait 1.5
press Canvas/Message Panel/Image Panel/Message 1/Instructions Panel/Close Button
press Canvas/Message Panel/Close Button
wait 0.3
key escape
expect-screen this line is never reached
)");
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("quit"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Screen loaded: Game"), std::string::npos) << "the fade-out went on after Escape\n"
                                                                    << r.out;
    EXPECT_EQ(r.out.find("> 7:"), std::string::npos) << r.out;
    WithSavedStore([](engine::ProgressStore& store) {
        EXPECT_EQ(store.GetInt(bay::keys::kHearts), 3);
        EXPECT_EQ(store.GetInt(bay::keys::kLevelMessages), 1);
        EXPECT_EQ(store.GetString(bay::keys::kLanguage), "en_US");
    });
}

TEST_F(Program, BadLinesStopWithTheirLineNumber) {
    struct Case {
        std::string script;
        std::string message;
        bool started;  // whether the game ran before the stop
    };
    const Case cases[] = {
        {"tree\n# fine\n\nfly away\n", "scenario.txt:4: unknown command 'fly'", false},
        {"tree\n'press Canvas\n", "scenario.txt:2: a quote is not closed", false},
        {"wait soon\n", "scenario.txt:1: usage: wait SECONDS", false},
        {"tap 10\n", "scenario.txt:1: usage: tap X Y", false},
        {"key spacebar\n", "scenario.txt:1: usage: key escape|enter|space|backspace|tab|shift+tab", false},
        {"key left 0\n", "scenario.txt:1: usage: key escape|enter", false},
        {"clock set tomorrow\n", "scenario.txt:1: clock set tomorrow: clock set needs YYYY-MM-DDTHH:MM:SS",
         true},
        {"wait 1\npress Canvas/No Such Thing\ntree\n",
         "scenario.txt:2: press Canvas/No Such Thing: no element", true},
        {"expect-label Canvas/Main Panel/Top Bar/Level Level 9\n",
         "scenario.txt:1: expect-label Canvas/Main Panel/Top Bar/Level Level 9: Canvas/Main Panel/Top "
         "Bar/Level reads "
         "\"Level 1\", expected \"Level 9\"",
         true},
        {"expect-store Coins 100\n", "the store has no \"Coins\", expected 100", true},
        {"store set Coins int many\n", "scenario.txt:1: store set Coins int needs a whole number", false},
        {"store set Coins int 4294967296\n", "store set Coins int needs a whole number that fits", false},
        {"store set Music Volume float inf\n", "store set Music Volume float needs a finite number", false},
        {"store set Coins 100\n", "scenario.txt:1: usage: store set KEY int|float|text VALUE", false},
        {"store delete\n", "scenario.txt:1: usage: store delete KEY", false},
        {"store clear\n", "scenario.txt:1: usage: store, store set KEY", false},
        // Numbers that would overflow, run for hours or throw the clock out of its years.
        {"tree\nwait 1e30\n", "scenario.txt:2: usage: wait SECONDS (game time, 0 to 600)", false},
        {"wait 1e9\n", "scenario.txt:1: usage: wait SECONDS", false},
        {"clock +99999999999d\n", "scenario.txt:1: usage: clock +SECONDS", false},
        {"clock -36526d\n", "scenario.txt:1: usage: clock +SECONDS", false},
        {"clock set 9999-12-31T00:00:00Z\nclock +2d\n",
         "scenario.txt:2: clock +2d: the clock stays between the years 1970 and 9999", true},
        {"clock set 1969-12-31T23:59:59\n", "the clock stays between the years 1970 and 9999", true},
    };
    for (const auto& c : cases) {
        fs::remove_all(dir / "data");
        Outcome r = Scenario(c.script);
        EXPECT_EQ(r.code, 1) << c.script << r.out;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << c.script << r.out;
        EXPECT_EQ(r.out.find("Screen loaded") != std::string::npos, c.started) << c.script << r.out;
    }
}

// Seeds at the head of a script are in the store before the menu is built, and saved as the game
// saves; later ones are saved at once too.
TEST_F(Program, StoreCommandsSeedAndSaveTheProgress) {
    Outcome r = Scenario(R"(store set Level int 12
store set Coins int 250
store set Show Message 6 int 1
store set 'Show Message 7' int 1
store delete Show Message 6
store set MusicVolume float 0.25
store set Raid Date text 24.12.2026 09:00:00
expect-label Canvas/Main Panel/Top Bar/Level Level 12
expect-label Canvas/Main Panel/Top Bar/Coins/Counter 250
store set Hints int 7
expect-store Hints 7
store delete Coins
expect-hidden Canvas/No Such Panel
)");
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_LT(r.out.find("Raid Date = \"24.12.2026 09:00:00\""), r.out.find("Screen loaded: Menu")) << r.out;
    WithSavedStore([](engine::ProgressStore& store) {
        EXPECT_EQ(store.GetInt(bay::keys::kLevel), 12);
        EXPECT_EQ(store.GetInt(bay::keys::kHints), 7);
        EXPECT_FALSE(store.HasKey(bay::keys::kCoins));
        EXPECT_FALSE(store.HasKey(bay::keys::kShowMessage6));
        EXPECT_EQ(store.GetInt(bay::keys::kShowMessage7), 1);
        EXPECT_FLOAT_EQ(store.GetFloat(bay::keys::kMusicVolume), 0.25f);
        EXPECT_EQ(store.GetString(bay::keys::kRaidDate), "24.12.2026 09:00:00");
    });
}

// On level 11 the ship improvement that readies the raids raises the indicator a second time: two
// message buttons.
TEST_F(Program, APathSaysWhichOfTwoSiblingsItMeans) {
    const std::string seeded = R"(store set Level int 11
store set Level Messages int 10
store set Ship Improvements int )" +
                               std::to_string(bay::kRaidsImprovement) +
                               R"(
store set Coins int 500
press Canvas/Main Panel/Navigation Panel/Improvements Button
wait 1.5
press Canvas/Improvements Panel/Improvements Menu/Ship Button
wait 1.5
press Canvas/Improvements Panel/Button Container/Button Panel/Improvement Button
wait 2.5
tree
)";
    Outcome plain = Scenario(seeded + "press Canvas/New Message Panel/Message Button\n");
    EXPECT_EQ(plain.code, 1) << plain.out;
    EXPECT_NE(plain.out.find("    Message Button#1 [button]\n    Message Button#2 [button]\n"),
              std::string::npos)
        << plain.out;
    EXPECT_NE(plain.out.find("the name is ambiguous: 2 elements are called Canvas/New Message Panel/Message "
                             "Button; say which with Message Button#1 to Message Button#2"),
              std::string::npos)
        << plain.out;
    fs::remove_all(dir / "data");
    Outcome picked = Scenario(seeded +
                              "expect-shown Canvas/New Message Panel/Message Button#2\n"
                              "press Canvas/New Message Panel/Message Button#2\nwait 1.5\n"
                              "expect-shown Canvas/Message Panel\n");
    EXPECT_EQ(picked.code, 0) << picked.out;
}

TEST_F(Program, TheWallClockAndScreenshotsFollowTheScript) {
    Outcome r = Scenario("clock set 2030-01-02T03:04:05Z\nclock +1d\nclock -2h\nscreenshot '" +
                         (dir / "a.png").string() + "'\nquit\ntree\n");
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_TRUE(fs::is_regular_file(dir / "a.png")) << r.out;
    EXPECT_NE(r.out.find("clock: 2030-01-02T03:04:05Z\n> 2: clock +1d\nclock: 2030-01-03T03:04:05Z\n"
                         "> 3: clock -2h\nclock: 2030-01-03T01:04:05Z\n"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("> 6:"), std::string::npos) << "lines after quit ran\n" << r.out;
}

// The window's start, built while its renderer starts, and its frames, in the form the bench
// reads: every step of the start once, the first frame after them, each shown frame with its
// screen, size, pictures, processor time and steps, the peak memory at the end; "-" writes the same to
// standard error.
TEST_F(Program, TheWindowsStartAndFramesAreTracedInTheFormTheBenchReads) {
    const std::string window = WindowWithoutDisplay();
    const std::string common = "--lang en --data-dir '" + (dir / "data").string() + "' --screenshot '" +
                               (dir / "shot.png").string() + "' ";
    Outcome r = Start(common + "--trace-frames '" + (dir / "trace.txt").string() + "'", window);
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_TRUE(fs::is_regular_file(dir / "shot.png"));
    std::ifstream in(dir / "trace.txt");
    std::vector<std::vector<std::string>> lines;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        lines.emplace_back();
        for (std::string w; words >> w;) lines.back().push_back(w);
    }
    ASSERT_GE(lines.size(), 3u);
    std::map<std::string, double> stages;
    double firstFrame = -1.0;
    int frames = 0;
    for (const auto& w : lines) {
        ASSERT_FALSE(w.empty());
        if (w[0] == "start") {
            ASSERT_EQ(w.size(), 3u);
            EXPECT_TRUE(stages.emplace(w[2], std::stod(w[1])).second) << "twice: " << w[2];
            EXPECT_LT(firstFrame, 0.0) << w[2] << " after the first frame";
        } else if (w[0] == "first-frame-ms") {
            EXPECT_LT(firstFrame, 0.0) << "a second first frame";
            firstFrame = std::stod(w[1]);
        } else if (w[0] == "frame") {
            ++frames;
            ASSERT_EQ(w.size(), 13u);
            EXPECT_EQ(w[3], "Menu");
            EXPECT_NE(w[4].find('x'), std::string::npos);
            EXPECT_GT(std::stoi(w[5]) + std::stoi(w[6]), 0) << "the menu's pictures were made";
            // The thread's own processor time fits in the frame's wall time; the steps are spans.
            // The two clocks are read one after the other and the thread's may run a little ahead
            // (seen: 0.713 ms in a frame of 0.684), so it fits within a margin that still tells a
            // field in other units or in the wrong place.
            const double length = std::stod(w[2]), cpu = std::stod(w[7]);
            EXPECT_GT(cpu, 0.0);
            EXPECT_LE(cpu, length * 1.1 + 0.1);
            for (std::size_t step = 8; step < 13; ++step) EXPECT_GE(std::stod(w[step]), 0.0) << step;
        }
    }
    EXPECT_EQ(lines.back()[0], "peak-rss-kb");
    EXPECT_GT(std::stol(lines.back()[1]), 0);
    EXPECT_GE(frames, 1);
    for (const char* stage : {"loaded", "store", "sdl", "window", "content", "first-screen", "renderer"}) {
        ASSERT_TRUE(stages.count(stage)) << stage;
        EXPECT_LE(stages[stage], firstFrame) << stage;
    }
    EXPECT_LE(stages["content"], stages["first-screen"]);

    r = Start(common + "--trace-frames -", window);
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("\nfirst-frame-ms "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\nframe "), std::string::npos) << r.out;
}

// What draws the window shows in the trace with who chose it and why: left to the machine,
// SDL's offscreen video is a sure sign for software; the settings file's renderer line is kept
// and followed; the command line wins over it.
TEST_F(Program, TheRendererChosenAndWhyAreTracedAndTheSettingsLineIsKept) {
    const std::string window = WindowWithoutDisplay();
    const fs::path trace = dir / "trace.txt";
    const std::string common = "--lang en --data-dir '" + (dir / "data").string() + "' --screenshot '" +
                               (dir / "shot.png").string() + "' --trace-frames '" + trace.string() + "' ";
    auto traced = [&](const std::string& key) {
        std::ifstream in(trace);
        std::string found;
        for (std::string line; std::getline(in, line);)
            if (line.rfind(key + " ", 0) == 0) found += line.substr(key.size() + 1) + "\n";
        return found;
    };
    Outcome r = Start(common, window);
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(traced("renderer-choice").rfind("software auto ", 0), 0u) << traced("renderer-choice");
    EXPECT_NE(traced("renderer-choice").find("offscreen video driver"), std::string::npos);
    EXPECT_EQ(traced("gl-renderer"), "") << "no GL was started to choose";

    const fs::path settings = dir / "config" / "doubloon-bay" / "settings.ini";
    ASSERT_TRUE(fs::exists(settings));
    std::stringstream text;
    text << std::ifstream(settings).rdbuf();
    std::string edited = text.str();
    const auto at = edited.find("renderer = auto");
    ASSERT_NE(at, std::string::npos) << edited;
    edited.replace(at, 15, "renderer = gl");
    std::ofstream(settings, std::ios::trunc) << edited;

    r = Start(common, window);
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(traced("renderer-choice").rfind("gl settings ", 0), 0u) << traced("renderer-choice");
    EXPECT_NE(traced("gl-renderer"), "") << "the GL driver's name";
    std::stringstream kept;
    kept << std::ifstream(settings).rdbuf();
    EXPECT_NE(kept.str().find("renderer = gl\n"), std::string::npos) << kept.str();

    r = Start(common + "--renderer software", window);
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(traced("renderer-choice").rfind("software option ", 0), 0u) << traced("renderer-choice");
    EXPECT_NE(traced("renderer-choice").find("--renderer software"), std::string::npos);

    r = Start(common + "--renderer vulkan", window);
    EXPECT_EQ(r.code, 64) << r.out;
    EXPECT_NE(r.out.find("--renderer is gl, software or auto, not 'vulkan'"), std::string::npos) << r.out;
}

// The screens are checked on the thread that reads them while the renderer starts: damaged ones
// end the window's start with missing content before any frame is drawn.
TEST_F(Program, TheWindowRefusesDamagedScreensBeforeItsFirstFrame) {
    bay::testing::ContentCopy content;
    content.Remove("Scenes/Menu.xml");
    const fs::path trace = dir / "trace.txt";
    Outcome r = Start("--content-dir '" + content.Root().string() + "' --data-dir '" +
                          (dir / "data").string() + "' --trace-frames '" + trace.string() + "'",
                      WindowWithoutDisplay());
    EXPECT_EQ(r.code, 4) << r.out;
    EXPECT_NE(r.out.find("the game's screens are missing or damaged"), std::string::npos) << r.out;
    std::ifstream in(trace);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str().find("first-frame-ms"), std::string::npos) << text.str();
}

TEST_F(Program, CountsOutsideTheirRangesAreClampedWhenTheStoreOpens) {
    {
        engine::MemoryLog log;
        engine::SystemClock clock;
        engine::SqliteStore store(dir / "data" / "progress.db", log, clock);
        store.SetInt(bay::keys::kShipImprovements, 99);
        store.SetInt(bay::keys::kTeam, 99);
        store.SetInt(bay::keys::kHints, -2);
        store.SetInt(bay::keys::kCoins, -250);
        store.Save();
    }
    Outcome r = Scenario(
        "expect-store Ship Improvements 10\nexpect-store Team 6\nexpect-store Hints 0\n"
        "expect-store Coins -250\n");
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("[error] Progress key \"Ship Improvements\" held 99, outside 0..10; it is now 10."),
              std::string::npos)
        << r.out;
    WithSavedStore([](engine::ProgressStore& store) { EXPECT_EQ(store.GetInt(bay::keys::kTeam), 6); });
}

TEST_F(Program, AMissingOrMalformedScreenIsMissingContent) {
    struct Case {
        std::string what;
        std::function<void(const bay::testing::ContentCopy&)> damage;
        std::string message;
    };
    const Case cases[] = {
        {"the menu screen cut short, on its line 3",
         [](const auto& c) {
             const std::string text = c.Read("Scenes/Menu.xml");
             std::size_t third = text.find('\n', text.find('\n') + 1) + 1;
             c.Write("Scenes/Menu.xml", text.substr(0, third) + "<element name=\"Cut");
         },
         "Scenes/Menu.xml:3: not well-formed XML: "},
        {"no menu screen", [](const auto& c) { c.Remove("Scenes/Menu.xml"); },
         "Scenes: no screen has index 0, so screen 'Game' (index 1) cannot be used"},
        {"no game screen", [](const auto& c) { c.Remove("Scenes/Game.xml"); },
         "(1 of 2 usable):\n  Scenes: no screen has index 1"},
        {"an unknown component on the game screen",
         [](const auto& c) {
             std::string text = c.Read("Scenes/Game.xml");
             text.insert(text.find("<Canvas"), "<Nonsense/>");
             c.Write("Scenes/Game.xml", text);
         },
         "unknown component or tag <Nonsense>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bay::testing::ContentCopy content;
        c.damage(content);
        Outcome r = Start("--headless --content-dir '" + content.Root().string() + "' --data-dir '" +
                          (dir / "data").string() + "' --script /dev/null");
        EXPECT_EQ(r.code, 4) << r.out;
        EXPECT_NE(r.out.find("the game's screens are missing or damaged"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("Screen loaded"), std::string::npos) << r.out;
    }
}

// Runs the program as an ordinary player would: root writes any file whatever its mode, so a
// root test run plays as "nobody".
std::string AsPlayer() { return geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups" : ""; }

// Where "nobody" can reach the program, its content and the progress folder, however closed the
// folders above the checkout are (a clone in /root): for root, a folder of the test's own under
// the temporary folder with copies of the program and the content, removed with this object; for
// anybody else, the test's folder and the built program as they are.
class PlayersPlace {
public:
    explicit PlayersPlace(const fs::path& testFolder) : folder_(testFolder), program_(BAY_EXECUTABLE) {
        if (geteuid() != 0) return;
        std::string pattern = (fs::temp_directory_path() / "doubloon-bay-player-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return;
        own_ = folder_ = pattern;
        fs::permissions(folder_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
        program_ = folder_ / "doubloon-bay";
        fs::copy_file(BAY_EXECUTABLE, program_);
        fs::copy(BAY_CONTENT_DIR, folder_ / "content", fs::copy_options::recursive);
        content_ = " --content-dir '" + (folder_ / "content").string() + "'";
    }
    ~PlayersPlace() {
        std::error_code ec;
        if (!own_.empty()) fs::remove_all(own_, ec);
    }
    PlayersPlace(const PlayersPlace&) = delete;
    PlayersPlace& operator=(const PlayersPlace&) = delete;

    // Whether the player can start the program there at all (a private temporary folder may stop it).
    bool Reachable() const {
        return std::system((AsPlayer() + " test -x '" + program_.string() + "'").c_str()) == 0;
    }
    const fs::path& Folder() const { return folder_; }
    const fs::path& Program() const { return program_; }
    const std::string& ContentArgument() const { return content_; }

private:
    fs::path folder_;
    fs::path own_;
    fs::path program_;
    std::string content_;
};

TEST_F(Program, AProgressFileThatCannotBeWrittenIsRefusedBeforeAnythingIsCreated) {
    PlayersPlace place(dir);
    if (!place.Reachable()) GTEST_SKIP() << "no folder that user 65534 can reach under the temporary folder";
    const fs::path data = place.Folder() / "data";
    const fs::path db = data / "progress.db";
    fs::create_directories(data);
    fs::permissions(data, fs::perms::all);
    const std::string args =
        "--headless --lang en" + place.ContentArgument() + " --data-dir '" + data.string() + "' --script ";
    const fs::path script = place.Folder() / "scenario.txt";
    std::ofstream(script) << "press Canvas/New Message Panel/Message Button\nwait 1.5\n";
    fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
    const auto AsPlayerRun = [&](const std::string& arguments, const std::string& environment) {
        return Run(place.Program(), arguments, environment);
    };
    const auto WithPlayersStore = [&](auto check) {
        engine::MemoryLog log;
        engine::SystemClock clock;
        engine::SqliteStore store(db, log, clock);
        check(store);
    };

    Outcome first = AsPlayerRun(args + "/dev/null", AsPlayer());
    ASSERT_EQ(first.code, 0) << first.out;
    ASSERT_TRUE(fs::exists(db));

    fs::permissions(db, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    Outcome readOnly = AsPlayerRun(args + "'" + script.string() + "'", AsPlayer());
    EXPECT_EQ(readOnly.code, 3) << readOnly.out;
    EXPECT_NE(readOnly.out.find("The progress file \"" + db.string() + "\" cannot be written"),
              std::string::npos)
        << readOnly.out;
    for (const char* companion : {"-wal", "-shm", "-journal"})
        EXPECT_FALSE(fs::exists(db.string() + companion)) << companion << " was created for a read-only file";

    // Writable again, the game saves as it should: nothing was left behind to fail it.
    fs::permissions(
        db, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    Outcome again = AsPlayerRun(args + "'" + script.string() + "'", AsPlayer());
    EXPECT_EQ(again.code, 0) << again.out;
    EXPECT_EQ(again.out.find("Could not save"), std::string::npos) << again.out;
    WithPlayersStore(
        [](engine::ProgressStore& store) { EXPECT_EQ(store.GetInt(bay::keys::kLevelMessages), 1); });

    // A companion this user cannot write, and a folder this user cannot write.
    std::ofstream(db.string() + "-wal").close();
    fs::permissions(db.string() + "-wal", fs::perms::owner_read);
    Outcome companion = AsPlayerRun(args + "/dev/null", AsPlayer());
    EXPECT_EQ(companion.code, 3) << companion.out;
    EXPECT_NE(
        companion.out.find("progress.db-wal\" that SQLite keeps beside the progress file cannot be written"),
        std::string::npos)
        << companion.out;
    fs::remove(db.string() + "-wal");
    fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    Outcome folder = AsPlayerRun(args + "/dev/null", AsPlayer());
    EXPECT_EQ(folder.code, 3) << folder.out;
    EXPECT_NE(folder.out.find("The folder \"" + data.string() + "\" of the progress file cannot be written"),
              std::string::npos)
        << folder.out;
    fs::permissions(data, fs::perms::all);
}

TEST_F(Program, ASaveThatFailsWhilePlayingIsShownAndTheRunEndsWithExitThree) {
    ASSERT_EQ(Scenario("tree\n").code, 0);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "data" / "progress.db").c_str(), &other), SQLITE_OK);
    // The menu creates "Hearts" and saves it as it starts; another program holds the file.
    ASSERT_EQ(sqlite3_exec(other, "DELETE FROM progress WHERE key = 'Hearts'; BEGIN IMMEDIATE", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    Outcome r = Scenario("wait 0.5\nexpect-shown Canvas/Save Notice/Panel\n");
    EXPECT_EQ(r.code, 3) << r.out;
    EXPECT_NE(r.out.find("the progress could not be saved at the end (database is locked)"),
              std::string::npos)
        << r.out;
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    Outcome later = Scenario("wait 0.5\nexpect-hidden Canvas/Save Notice/Panel\n");
    EXPECT_EQ(later.code, 0) << later.out;
}

// A screenshot goes only where a picture may: never onto the progress file or what SQLite keeps
// beside it, never onto another file or through a link. An earlier picture is replaced whole.
TEST_F(Program, AScreenshotNeverWritesOverTheProgressOrAnotherFile) {
    ASSERT_EQ(Scenario("store set Level int 13\nstore set Coins int 198\n").code, 0);
    const fs::path data = dir / "data";
    const fs::path notes = dir / "notes.txt";
    const fs::path link = dir / "link.png";
    std::ofstream(notes) << "my notes";
    fs::create_symlink(notes, link);
    struct Case {
        const char* name;
        std::string command;  // a script line, or the option after "--screenshot"
        bool option;
        fs::path target;
    };
    const Case cases[] = {
        {"the progress file by the script", "screenshot '" + (data / "progress.db").string() + "'", false,
         data / "progress.db"},
        {"its log by the script", "screenshot '" + (data / "progress.db-wal").string() + "'", false,
         data / "progress.db-wal"},
        {"its lock through the folder's other spelling",
         "screenshot '" + (data / "." / "progress.db.lock").string() + "'", false, data / "progress.db.lock"},
        {"the progress file by the option", (data / "progress.db").string(), true, data / "progress.db"},
        {"a text file by the option", notes.string(), true, notes},
        {"a link to it by the script", "screenshot '" + link.string() + "'", false, notes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = fs::exists(c.target) ? ReadFile(c.target) : "absent";
        Outcome r = c.option ? Scenario("tree\n", "--screenshot '" + c.command + "'") : Scenario(c.command + "\n");
        EXPECT_NE(r.code, 0) << r.out;
        EXPECT_EQ(fs::exists(c.target) ? ReadFile(c.target) : "absent", before);
        WithSavedStore([](engine::ProgressStore& store) {
            EXPECT_EQ(store.GetInt(bay::keys::kLevel), 13);
            EXPECT_EQ(store.GetInt(bay::keys::kCoins), 198);
        });
    }
    // An earlier picture under the same name is replaced, whole, and nothing else is left.
    const fs::path shot = dir / "shots" / "menu.png";
    ASSERT_EQ(Scenario("screenshot '" + shot.string() + "'\nscreenshot '" + shot.string() + "'\n").code, 0);
    EXPECT_EQ(ReadFile(shot).substr(1, 3), "PNG");
    EXPECT_EQ(std::distance(fs::directory_iterator(shot.parent_path()), fs::directory_iterator()), 1);
}

// The autoplay bot's run ends as any other: saves that failed to the end lose progress, and the
// exit code says so.
TEST_F(Program, AnAutoplayWhoseSavesFailEndsWithExitThree) {
    ASSERT_EQ(Scenario("tree\n").code, 0);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "data" / "progress.db").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    Outcome r = Start("--headless --autoplay 1 --seed 3 --lang en --data-dir '" + (dir / "data").string() + "'");
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(r.code, 3) << r.out.substr(0, 2000);
    EXPECT_NE(r.out.find("the progress could not be saved at the end"), std::string::npos) << r.out.substr(0, 2000);
    std::size_t told = 0;
    for (std::size_t at = 0; (at = r.out.find("Could not save progress", at)) != std::string::npos; ++at) ++told;
    EXPECT_EQ(told, 1u) << "one line for one reason";
}

// A font named in the environment that is no font is told, naming the file, and the system's font
// draws the text instead: the picture is the one the system's font makes.
TEST_F(Program, AFontFileThatIsNoFontIsToldAndTheSystemsFontDrawsTheText) {
    const fs::path real = desktop::LocateFonts(false).regular;
    if (real.empty()) GTEST_SKIP() << "no font installed";
    std::string realBytes = ReadFile(real);
    const auto shot = [&](const std::string& environment, const std::string& name) {
        const fs::path picture = dir / (name + ".png");
        Outcome r = Start("--headless --lang en --data-dir '" + (dir / name).string() + "' --screenshot '" +
                              picture.string() + "'",
                          environment);
        return std::make_pair(r, fs::exists(picture) ? ReadFile(picture) : std::string());
    };
    const auto [plain, expected] = shot("", "plain");
    ASSERT_EQ(plain.code, 0) << plain.out;
    struct Case {
        const char* name;
        std::string bytes;
        const char* why;
    };
    const Case cases[] = {
        {"garbage", std::string(5000, 'x'), "not a font SDL_ttf can open"},
        {"truncated", realBytes.substr(0, 4096), "the font "},
        {"empty", "", "an empty file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path font = dir / (std::string(c.name) + ".ttf");
        std::ofstream(font, std::ios::binary) << c.bytes;
        const auto [r, picture] = shot(std::string(desktop::kFontVariable) + "='" + font.string() + "'", c.name);
        EXPECT_EQ(r.code, 0) << r.out;
        EXPECT_NE(r.out.find("the font " + font.string() + ": "), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(c.why), std::string::npos) << r.out;
        EXPECT_TRUE(picture == expected) << "the text is drawn with the system's font";
    }
}

TEST_F(Program, ASecondCopyOnTheSameProgressIsRefused) {
    engine::MemoryLog log;
    engine::SystemClock clock;
    engine::SqliteStore held(dir / "data" / "progress.db", log, clock);
    Outcome r = Scenario("tree\n");
    EXPECT_EQ(r.code, 3) << r.out;
    EXPECT_NE(r.out.find("Another copy of Doubloon Bay is running"), std::string::npos) << r.out;
}

TEST_F(Program, WithoutADisplayTheWindowSaysHowToRunHeadless) {
    Outcome r = Start("--data-dir '" + (dir / "data").string() + "'",
                      "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(r.code, 2) << r.out;
    EXPECT_NE(r.out.find("no display"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("--headless --script"), std::string::npos) << r.out;
}

// The lines of `text`, without their line ends.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST_F(Program, CommandLineHelpVersionAndMistakes) {
    Outcome help = Start("--help");
    EXPECT_EQ(help.code, 0);
    for (const char* option : {"--data-dir", "--content-dir", "--lang", "--seed", "--dev", "--headless",
                               "--script", "--screenshot", "--export", "--import", "--autoplay",
                               "--trace-frames", "--renderer", "--save-journal", "--print-store", "--version"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    for (const auto& line : Lines(help.out)) EXPECT_LE(line.size(), 80u) << line;
    // Every way the program ends has its code explained.
    for (const char* code :
         {"\n  0 ", "\n  1 ", "\n  2 ", "\n  3 ", "\n  4 ", "\n  5 ", "\n  6 ", "\n  7 ", "\n  64 "})
        EXPECT_NE(help.out.find(code), std::string::npos) << code;
    Outcome version = Start("--version");
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out, std::string("doubloon-bay ") + BAY_TEST_VERSION + "\n");

    const std::string data = " --data-dir '" + (dir / "data").string() + "'";
    struct Refusal {
        std::string arguments;
        std::string message;
    };
    const Refusal refusals[] = {
        {"--no-such-option", "The following argument was not expected: --no-such-option"},
        {"stray", "The following argument was not expected: stray"},
        {"--seed", "--seed"},
        {"--seed many", "--seed needs a whole number"},
        {"--lang 12 --headless", "--lang needs a language code such as en or ru, not '12'"},
        {"--export a.db --import b.db", "--export excludes --import"},
        {"--help=foo", "--help takes no value, not '--help=foo'"},
        {"-h=1", "-h takes no value"},
        {"--version=2", "--version takes no value"},
        {"--headless=yes --script /dev/null" + data, "--headless takes no value"},
        // A language the game has no texts in would silently play in English.
        {"--headless --lang xx --script /dev/null" + data,
         "--lang xx: the game has no texts in that language; it has: "},
        {"--headless --lang uk_UA --script /dev/null" + data, "--lang uk: the game has no texts"},
    };
    for (const auto& c : refusals) {
        Outcome r = Start(c.arguments);
        EXPECT_EQ(r.code, 64) << c.arguments << "\n" << r.out;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << c.arguments << "\n" << r.out;
        ASSERT_FALSE(r.out.empty()) << c.arguments;
        for (const auto& line : Lines(r.out))
            EXPECT_EQ(line.rfind("doubloon-bay: ", 0), 0u) << c.arguments << ": " << line;
    }
    EXPECT_FALSE(fs::exists(dir / "data")) << "a refused command line opened a progress file";

    Outcome russian = Start("--headless --lang ru_RU --script /dev/null" + data);
    EXPECT_EQ(russian.code, 0) << russian.out;
    WithSavedStore(
        [](engine::ProgressStore& store) { EXPECT_EQ(store.GetString(bay::keys::kLanguage), "ru_RU"); });
    Outcome missing = Start("--script '" + (dir / "absent.txt").string() + "'");
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.out.find("doubloon-bay: cannot read the scenario"), std::string::npos) << missing.out;
}

// The languages --lang takes are the content's own: those of its list that have their folder. A
// folder the list does not name is not one of them, nor a listed language without its folder.
TEST_F(Program, TheLanguagesOfferedAreTheContentsOwn) {
    bay::testing::ContentCopy content;
    fs::create_directories(content.Root() / "Localization" / "uk_UA");
    fs::create_directories(content.Root() / "Localization" / "fr_FR");
    content.Write("Localization/Languages.xml",
                  "<languages>\n"
                  "<language code=\"en_US\" name=\"English\" flag=\"Sprites/UI/flag_en\"/>\n"
                  "<language code=\"ru_RU\" name=\"Russian\" flag=\"Sprites/UI/flag_ru\"/>\n"
                  "<language code=\"uk_UA\" name=\"Ukrainian\" flag=\"Sprites/UI/flag_ru\"/>\n"
                  "<language code=\"pt_BR\" name=\"Portuguese\" flag=\"Sprites/UI/flag_ru\"/>\n"
                  "</languages>\n");
    Outcome r = Start("--headless --lang fr --content-dir '" + content.Root().string() + "' --data-dir '" +
                      (dir / "data").string() + "' --script /dev/null");
    EXPECT_EQ(r.code, 64) << r.out;
    EXPECT_NE(r.out.find("it has: en, ru, uk\n"), std::string::npos) << r.out;
}

// Headless, the game's log lines go where the window writes them, standard error; what the
// scenario asks for stays alone on standard output.
TEST_F(Program, HeadlessLogLinesGoToStandardErrorAsInTheWindow) {
    const fs::path script = dir / "scenario.txt";
    std::ofstream(script) << "wait 0.5\nexpect-screen Menu\n";
    const fs::path out = dir / "stdout.txt";
    const fs::path err = dir / "stderr.txt";
    Outcome r = Shell("'" + std::string(BAY_EXECUTABLE) + "' --headless --seed 7 --lang en --data-dir '" +
                          (dir / "data").string() + "' --script '" + script.string() + "' > '" +
                          out.string() + "' 2> '" + err.string() + "' < /dev/null",
                      err);
    ASSERT_EQ(r.code, 0) << r.out;
    const std::string printed = ReadFile(out);
    EXPECT_EQ(printed, "> 1: wait 0.5\n> 2: expect-screen Menu\n") << printed;
    EXPECT_NE(r.out.find("[log] Screen loaded: Menu\n"), std::string::npos) << r.out;
    for (const auto& line : Lines(r.out)) EXPECT_EQ(line.rfind("[log] ", 0), 0u) << line;
}

// A bot's game stopped before its end is told apart from a bot that is stuck: SIGTERM reaches the
// window as a quit, and the headless game between two frames; either saves and ends with 7.
TEST_F(Program, AnAutoplayStoppedBySigtermEndsWithItsOwnCode) {
    struct Case {
        const char* what;
        std::string mode;     // how the game runs
        const char* started;  // printed once the signal no longer ends the program the plain way
    };
    const Case cases[] = {
        // Once the first screen is built, SDL has its signal handlers.
        {"window", WindowWithoutDisplay() + " '" + std::string(BAY_EXECUTABLE) + "'", "Screen loaded: Menu"},
        // The bot plays on its own clock, the whole game in a second or two.
        {"headless", "'" + std::string(BAY_EXECUTABLE) + "' --headless", "level 2 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path output = dir / (std::string(c.what) + ".txt");
        const fs::path data = dir / (std::string(c.what) + "-data");
        Outcome r =
            Shell(c.mode + " --autoplay --seed 7 --lang en --data-dir '" + data.string() + "' > '" +
                      output.string() + "' 2>&1 < /dev/null & game=$!; for i in $(seq 1200); do grep -q '" +
                      c.started + "' '" + output.string() +
                      "' && break; sleep 0.05; done; kill -TERM $game; wait $game",
                  output);
        EXPECT_EQ(r.code, 7) << r.out;
        EXPECT_NE(r.out.find("doubloon-bay: autoplay stopped before the bot finished"), std::string::npos)
            << r.out;
        EXPECT_EQ(r.out.find("stuck"), std::string::npos) << r.out;
        EXPECT_TRUE(fs::exists(data / "progress.db"));
    }
}

TEST_F(Program, EmptyOrOutOfRangeOptionsAreRefusedBeforeAnythingStarts) {
    const std::string data = " --data-dir '" + (dir / "data").string() + "'";
    struct Case {
        std::string arguments;
        std::string message;
    };
    const Case cases[] = {
        // An empty folder would otherwise fall back on the player's own progress file.
        {"--headless --data-dir ''", "--data-dir needs a value, not ''"},
        {"--headless --script ''" + data, "--script needs a value, not ''"},
        {"--headless --content-dir ''" + data, "--content-dir needs a value, not ''"},
        {"--export ''" + data, "--export needs a value, not ''"},
        {"--import ''" + data, "--import needs a value, not ''"},
        {"--headless --screenshot ''" + data, "--screenshot needs a value, not ''"},
        {"--headless --lang ''" + data, "--lang needs a value, not ''"},
        {"--headless --seed ''" + data, "--seed needs a value, not ''"},
        {"--headless --seed 18446744073709551616" + data, "--seed needs a whole number"},
        {"--headless --seed 99999999999999999999999" + data, "--seed needs a whole number"},
        {"--headless --seed -1" + data, "--seed needs a whole number"},
    };
    for (const auto& c : cases) {
        Outcome r = Start(c.arguments);
        EXPECT_EQ(r.code, 64) << c.arguments << "\n" << r.out;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << c.arguments << "\n" << r.out;
        EXPECT_EQ(r.out.find("Screen loaded"), std::string::npos) << c.arguments << "\n" << r.out;
    }
    EXPECT_FALSE(fs::exists(dir / "data")) << "a refused command line opened a progress file";
    Outcome largest = Start("--headless --seed 18446744073709551615 --script /dev/null" + data);
    EXPECT_EQ(largest.code, 0) << largest.out;
}

TEST_F(Program, AScriptThatIsAFolderOrTooLongIsNotRun) {
    fs::create_directories(dir / "folder");
    Outcome folder = Start("--headless --data-dir '" + (dir / "data").string() + "' --script '" +
                           (dir / "folder").string() + "'");
    EXPECT_EQ(folder.code, 1) << folder.out;
    EXPECT_NE(folder.out.find("it is a folder"), std::string::npos) << folder.out;

    std::string longScript;
    while (longScript.size() <= (4u << 20)) longScript += "# a comment line that pads the script out\n";
    Outcome tooLong = Scenario(longScript);
    EXPECT_EQ(tooLong.code, 1) << tooLong.out.substr(0, 500);
    EXPECT_NE(tooLong.out.find("a scenario holds at most 4194304 bytes"), std::string::npos)
        << tooLong.out.substr(0, 500);
    EXPECT_EQ(tooLong.out.find("Screen loaded"), std::string::npos);
}

// The bot plays up to the level asked for on the progress it is given; without one it plays on a
// folder of its own and leaves the player's progress alone.
TEST_F(Program, AutoplayStopsAfterItsLevelAndKeepsOffThePlayersProgress) {
    Outcome r =
        Start("--headless --autoplay 2 --seed 3 --lang en --data-dir '" + (dir / "data").string() + "'");
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("level 1 differences: won"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("stopped after level 2"), std::string::npos) << r.out;
    WithSavedStore([](engine::ProgressStore& store) { EXPECT_EQ(store.GetInt(bay::keys::kLevel), 3); });

    Outcome own = Start("--headless --autoplay 1 --seed 3 --lang en",
                        "DOUBLOON_BAY_DATA_DIR='" + (dir / "player").string() + "'");
    EXPECT_EQ(own.code, 0) << own.out;
    EXPECT_FALSE(fs::exists(dir / "player"));

    EXPECT_EQ(Start("--headless --autoplay 0").code, 64);
    EXPECT_EQ(Start("--headless --autoplay two").code, 64);
    EXPECT_EQ(Start("--autoplay 3 --script '" + (dir / "absent.txt").string() + "'").code, 64);
}

// Where the program looks for its content: beside itself as installed, then the source tree it
// was built from; the command line wins over both.
class ContentLookup : public Program {
protected:
    // The real content, except that the menu's level label reads "Deck " for "Level ": a run
    // that shows "Deck 1" read this copy.
    fs::path MarkedContent() {
        const fs::path real = BAY_CONTENT_DIR;
        const fs::path marked = dir / "marked";
        fs::create_directories(marked / "Localization" / "en_US");
        for (const auto& entry : fs::directory_iterator(real))
            if (entry.path().filename() != "Localization")
                fs::create_directory_symlink(entry.path(), marked / entry.path().filename());
        for (const auto& entry : fs::directory_iterator(real / "Localization"))
            if (entry.path().filename() != "en_US")
                fs::create_symlink(entry.path(), marked / "Localization" / entry.path().filename());
        for (const auto& entry : fs::directory_iterator(real / "Localization" / "en_US")) {
            fs::path copy = marked / "Localization" / "en_US" / entry.path().filename();
            if (entry.path().filename() != "UI.xml") {
                fs::create_symlink(entry.path(), copy);
                continue;
            }
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            std::string table = text.str();
            const std::string level = "<text>Level </text>";
            table.replace(table.find(level), level.size(), "<text>Deck </text>");
            std::ofstream(copy) << table;
        }
        return marked;
    }

    // The program as installed under `prefix`: bin/doubloon-bay, a link to the built one.
    fs::path InstalledUnder(const fs::path& prefix) {
        fs::create_directories(prefix / "bin");
        fs::create_hard_link(BAY_EXECUTABLE, prefix / "bin" / "doubloon-bay");
        return prefix / "bin" / "doubloon-bay";
    }

    // Runs `program` headless and checks the menu's level label.
    Outcome Level(const fs::path& program, const std::string& expected, const std::string& extra = "",
                  const std::string& environment = "") {
        std::ofstream(dir / "level.txt")
            << "expect-label \"Canvas/Main Panel/Top Bar/Level\" " << expected << "\n";
        return Run(program,
                   "--headless --lang en --data-dir '" + (dir / "data").string() + "' --script '" +
                       (dir / "level.txt").string() + "' " + extra,
                   environment);
    }
};

TEST_F(ContentLookup, TheInstalledLayoutComesBeforeTheSourceTree) {
    fs::path prefix = dir / "prefix";
    fs::path program = InstalledUnder(prefix);
    fs::create_directories(prefix / "share");
    fs::rename(MarkedContent(), prefix / "share" / "doubloon-bay");
    Outcome r = Level(program, "Deck 1");
    EXPECT_EQ(r.code, 0) << r.out;

    // Moved elsewhere, the whole tree still finds its own content.
    fs::rename(prefix, dir / "moved");
    r = Level(dir / "moved" / "bin" / "doubloon-bay", "Deck 1");
    EXPECT_EQ(r.code, 0) << r.out;
}

// A build for installing (a package's) carries no path of the tree it was built in: it goes
// straight to the environment.
TEST_F(ContentLookup, WithoutAnInstalledLayoutTheSourceTreeComesBeforeTheEnvironment) {
    fs::path program = InstalledUnder(dir / "prefix");
    fs::path marked = MarkedContent();
#ifdef BAY_PROGRAM_LOOKS_IN_SOURCE_TREE
    const char* expected = "Level 1";
#else
    const char* expected = "Deck 1";
#endif
    Outcome r = Level(program, expected, "", "DOUBLOON_BAY_CONTENT='" + marked.string() + "'");
    EXPECT_EQ(r.code, 0) << r.out;
}

// The documents the program's messages name are where the installed copy has them.
TEST_F(ContentLookup, MessagesNameTheDocumentsWhereTheInstalledCopyHasThem) {
    fs::path prefix = dir / "prefix";
    fs::path program = InstalledUnder(prefix);
    fs::create_directories(prefix / "share" / "doc" / "doubloon-bay");
    fs::create_directory_symlink(BAY_CONTENT_DIR, prefix / "share" / "doubloon-bay");
    const fs::path document = prefix / "share" / "doc" / "doubloon-bay" / "scenarios.md";
    fs::copy_file(fs::path(BAY_TEST_SOURCE_DIR) / "docs" / "scenarios.md", document);
    Outcome help = Run(program, "--help", "");
    EXPECT_NE(help.out.find(document.string()), std::string::npos) << help.out;
    Outcome noDisplay = Run(program, "--data-dir '" + (dir / "data").string() + "'",
                            "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(noDisplay.code, 2) << noDisplay.out;
    EXPECT_NE(noDisplay.out.find("doubloon-bay: " + document.string() + " describes the scenario commands"),
              std::string::npos)
        << noDisplay.out;
    for (const auto& line : Lines(noDisplay.out))
        EXPECT_TRUE(line.rfind("doubloon-bay: ", 0) == 0 || line.rfind("  ", 0) == 0) << line;
}

TEST_F(ContentLookup, TheCommandLineWinsAndAFolderWithoutScreensIsRefused) {
    fs::path marked = MarkedContent();
    Outcome r = Level(BAY_EXECUTABLE, "Deck 1", "--content-dir '" + marked.string() + "'");
    EXPECT_EQ(r.code, 0) << r.out;

    fs::create_directories(dir / "empty");
    r = Level(BAY_EXECUTABLE, "Level 1", "--content-dir '" + (dir / "empty").string() + "'");
    EXPECT_EQ(r.code, 4) << r.out;
    EXPECT_NE(r.out.find((dir / "empty").string()), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("--content-dir"), std::string::npos) << r.out;
}

}  // namespace

#endif  // BAY_HAVE_DESKTOP
