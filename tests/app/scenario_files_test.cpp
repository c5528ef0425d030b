// The scenario scripts under tests/scenarios, each played by the headless program on a progress
// file of its own: a script checks itself with its expect lines, so it must run to its end.
#ifdef BAY_HAVE_DESKTOP

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Collects the .txt scripts of one folder while the tests are being registered, and makes one test
// of each, so a new script needs no change here. Each test runs the built program on an empty
// directory and judges it by its exit status, with the captured output as the failure message.
std::vector<std::string> ScenarioFiles() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(fs::path(BAY_TEST_SOURCE_DIR) / "tests" / "scenarios"))
        if (entry.path().extension() == ".txt") names.push_back(entry.path().stem().string());
    // A directory is iterated in no specified order; sorting keeps the order of the tests stable.
    std::sort(names.begin(), names.end());
    return names;
}

class ScenarioFile : public ::testing::TestWithParam<std::string> {};

TEST_P(ScenarioFile, RunsToItsEnd) {
    const fs::path script = fs::path(BAY_TEST_SOURCE_DIR) / "tests" / "scenarios" / (GetParam() + ".txt");
    const fs::path dir = fs::path(BAY_TEST_BINARY_DIR) / "test-output" / "scenarios" /
                         (GetParam() + "-" + std::to_string(getpid()));
    fs::remove_all(dir);
    // The shell opens output.txt before the program starts, so its directory must exist already.
    // The program gets the "data" subdirectory for itself.
    fs::create_directories(dir);
    const fs::path output = dir / "output.txt";
    const std::string command = "'" + std::string(BAY_EXECUTABLE) +
                                "' --headless --seed 7 --lang en --data-dir '" + (dir / "data").string() +
                                "' --script '" + script.string() + "' > '" + output.string() +
                                "' 2>&1 < /dev/null";
    int status = std::system(command.c_str());
    std::ifstream in(output);
    std::stringstream text;
    text << in.rdbuf();
    ASSERT_TRUE(WIFEXITED(status)) << text.str();
    EXPECT_EQ(WEXITSTATUS(status), 0) << text.str();
    // After a wrong exit status the directory stays, with the output and the progress to look
    // into.
    if (!HasFailure()) fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Scripts, ScenarioFile, ::testing::ValuesIn(ScenarioFiles()),
                         [](const ::testing::TestParamInfo<std::string>& param) {
                             std::string name = param.param;
                             // GoogleTest takes only letters, digits and underscores, so "a-b"
                             // becomes "a_b". The names must also be unique, so two scripts may
                             // not differ in punctuation alone.
                             for (auto& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

}  // namespace

#endif  // BAY_HAVE_DESKTOP
