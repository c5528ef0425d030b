/*
 * Gives a test an empty directory whose path combines the kind, the test's name and the process
 * id. The constructor clears and creates it; the destructor removes it or, after a failure, prints
 * where it stays.
 */
#include "support/scratch_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <system_error>

namespace bay::testing {

namespace fs = std::filesystem;

namespace {

const ::testing::TestInfo* CurrentTest() { return ::testing::UnitTest::GetInstance()->current_test_info(); }

}  // namespace

ScratchFolder::ScratchFolder(std::string_view kind) {
    const ::testing::TestInfo* test = CurrentTest();
    std::string name = test ? test->name() : "outside-a-test";
    // A parameterised case's name holds a slash.
    for (char& c : name)
        if (c == '/') c = '_';
    // Two folders of one kind in the same test get the same path, and making the second empties
    // the first.
    path_ = fs::path(BAY_TEST_BINARY_DIR) / "test-output" / kind / (name + "-" + std::to_string(getpid()));
    fs::remove_all(path_);
    fs::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
    const ::testing::TestInfo* test = CurrentTest();
    if (test && test->result()->Failed()) {
        std::printf("the failed test's files stay in %s\n", path_.c_str());
        return;
    }
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

}  // namespace bay::testing
