#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace bay::testing {

// A private copy of the real content folder for one test, so that the test can damage, replace
// or remove files and start the game on it. Removed again when the test passes.
class ContentCopy {
public:
    ContentCopy();
    ~ContentCopy();
    ContentCopy(const ContentCopy&) = delete;
    ContentCopy& operator=(const ContentCopy&) = delete;

    const std::filesystem::path& Root() const { return root_; }
    // Replaces (or creates) a file under the copy, e.g. "Animations/Dark.xml".
    void Write(std::string_view file, std::string_view text) const;
    // The text of a file of the copy, to be changed and written back.
    std::string Read(std::string_view file) const;
    void Remove(std::string_view file) const;

private:
    std::filesystem::path root_;
};

}  // namespace bay::testing
