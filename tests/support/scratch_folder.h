#pragma once

#include <filesystem>
#include <string_view>

namespace bay::testing {

// A folder of one test's own under the build tree, test-output/<kind>/<test>-<process>: the tests
// of one program run side by side under ctest -j, each in a process of its own. It is emptied when
// made and removed again when it goes, unless the test failed: then it stays for a look.
class ScratchFolder {
public:
    explicit ScratchFolder(std::string_view kind);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& inside) const { return path_ / inside; }

private:
    std::filesystem::path path_;
};

}  // namespace bay::testing
