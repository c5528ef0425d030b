// Whole levels played with the keyboard only, by the program itself: the scenario files under
// tests/app/scenarios, each on a progress file seeded for it.
#ifdef BAY_HAVE_DESKTOP

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "core/keys.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/sqlite_store.h"

namespace {

namespace fs = std::filesystem;

// Each table row names a script, the progress values to seed, and one key with the number it must
// hold afterwards. The test writes the seeds into a new database, runs the built program as a
// separate process on the same directory, and then opens that database again to compare the key.
// The seeding store lives in its own block, so it is gone before the child process starts. Beyond
// the saved progress, the test looks only at the child's exit status and at its output, which
// becomes the failure message.
struct KeyboardGame {
    const char* script;
    std::map<std::string_view, int> seeded;  // progress keys set before the start
    std::string_view checkedKey;
    int expected;
};

class KeyboardScenario : public ::testing::TestWithParam<KeyboardGame> {};

TEST_P(KeyboardScenario, PlaysToItsEnd) {
    const KeyboardGame& game = GetParam();
    // The script name keeps the rows apart, and the process id keeps apart test binaries that run
    // at the same time.
    fs::path dir = fs::path(BAY_TEST_BINARY_DIR) / "test-output" / "keyboard" /
                   (std::string(game.script) + "-" + std::to_string(getpid()));
    // Process ids are reused, so a directory left by an earlier run could bring old progress into
    // this one. A path that does not exist is no error here.
    fs::remove_all(dir);
    engine::MemoryLog log;
    engine::SystemClock clock;
    {
        engine::SqliteStore store(dir / "progress.db", log, clock);
        for (const auto& [key, value] : game.seeded) store.SetInt(key, value);
        store.Save();
    }
    fs::path script = fs::path(BAY_TEST_SOURCE_DIR) / "tests" / "app" / "scenarios" / game.script;
    fs::path output = dir / "output.txt";
    // The seed and language are fixed so that a script meets the same game on each run. Standard
    // input comes from /dev/null, so the child cannot wait on a terminal, and both output streams
    // end in one file.
    std::string command = "'" + std::string(BAY_EXECUTABLE) + "' --headless --seed 7 --lang en --data-dir '" +
                          dir.string() + "' --script '" + script.string() + "' > '" + output.string() +
                          "' 2>&1 < /dev/null";
    int status = std::system(command.c_str());
    std::ifstream in(output);
    std::stringstream text;
    text << in.rdbuf();
    // WEXITSTATUS has a meaning only after a normal exit, so WIFEXITED is asked first. A failed
    // assertion leaves the test here, which keeps the directory with its database and output.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << text.str();
    engine::SqliteStore saved(dir / "progress.db", log, clock);
    EXPECT_EQ(saved.GetInt(game.checkedKey), game.expected);
    fs::remove_all(dir);
}

// The first row seeds nothing and so plays as a new player. The market row checks hints instead of
// the level: they start at 0 and must end at 2.
INSTANTIATE_TEST_SUITE_P(Levels, KeyboardScenario,
                         ::testing::Values(KeyboardGame{"keyboard-differences.txt", {}, bay::keys::kLevel, 2},
                                           KeyboardGame{"keyboard-maths.txt",
                                                        {{bay::keys::kLevel, 2}, {bay::keys::kHearts, 3}},
                                                        bay::keys::kLevel,
                                                        3},
                                           KeyboardGame{"keyboard-memory.txt",
                                                        {{bay::keys::kLevel, 9}, {bay::keys::kHearts, 3}},
                                                        bay::keys::kLevel,
                                                        10},
                                           KeyboardGame{"keyboard-market.txt",
                                                        {{bay::keys::kLevel, 2},
                                                         {bay::keys::kHearts, 3},
                                                         {bay::keys::kHints, 0},
                                                         {bay::keys::kCoins, 200}},
                                                        bay::keys::kHints,
                                                        2}),
                         [](const auto& param) {
                             std::string name = param.param.script;
                             std::string out;
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so "keyboard-maths.txt" is cut at the dot and becomes
                             // "keyboardmaths".
                             for (char ch : name.substr(0, name.find('.')))
                                 if (std::isalnum(static_cast<unsigned char>(ch))) out += ch;
                             return out;
                         });

}  // namespace

#endif  // BAY_HAVE_DESKTOP
