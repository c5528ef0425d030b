/*
 * Copies the content folder into a directory named after the running test and the process id, and
 * reads, writes and removes files there by relative path. The constructor builds the tree that the
 * other methods work on, and the destructor decides from the test's result whether it goes.
 */
#include "support/content_copy.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace bay::testing {

namespace fs = std::filesystem;

ContentCopy::ContentCopy() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = fs::path(BAY_TEST_BINARY_DIR) / "test-output" / "content" /
            (std::string(info ? info->name() : "content") + "-" + std::to_string(getpid()));
    // Recursive copy without an overwrite option fails on files that already exist, so leftovers
    // at this path must go first.
    fs::remove_all(root_);
    fs::create_directories(root_.parent_path());
    fs::copy(BAY_CONTENT_DIR, root_, fs::copy_options::recursive);
}

ContentCopy::~ContentCopy() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    if (!info || !info->result()->Failed()) {
        // Taking an error code keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
}

void ContentCopy::Write(std::string_view file, std::string_view text) const {
    fs::path path = root_ / file;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string ContentCopy::Read(std::string_view file) const {
    std::ifstream in(root_ / file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void ContentCopy::Remove(std::string_view file) const { fs::remove(root_ / file); }

}  // namespace bay::testing
