#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <system_error>

#include "fuzz/fuzz_support.h"

namespace bay::fuzz {

namespace {

// Never destroyed, so that the handler at exit still finds it.
const std::filesystem::path* scratch = nullptr;

void RemoveScratch() {
    std::error_code ignored;
    std::filesystem::remove_all(*scratch, ignored);
}

}  // namespace

std::filesystem::path ScratchFolder() {
    if (!scratch) {
        auto* f = new std::filesystem::path(std::filesystem::temp_directory_path() /
                                            ("bay-fuzz-" + std::to_string(getpid())));
        std::filesystem::remove_all(*f);
        std::filesystem::create_directories(*f);
        scratch = f;
        // libFuzzer ends a run by exit(): the folder goes with the process.
        std::atexit(RemoveScratch);
    }
    return *scratch;
}

std::filesystem::path AsFile(const std::uint8_t* data, std::size_t size, const std::string& name) {
    const std::filesystem::path file = ScratchFolder() / name;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return file;
}

}  // namespace bay::fuzz
