#include <unistd.h>

#include <fstream>

#include "fuzz/fuzz_support.h"

namespace bay::fuzz {

std::filesystem::path ScratchFolder() {
    static const std::filesystem::path folder = [] {
        std::filesystem::path f = std::filesystem::temp_directory_path() / ("bay-fuzz-" + std::to_string(getpid()));
        std::filesystem::remove_all(f);
        std::filesystem::create_directories(f);
        return f;
    }();
    return folder;
}

std::filesystem::path AsFile(const std::uint8_t* data, std::size_t size, const std::string& name) {
    const std::filesystem::path file = ScratchFolder() / name;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return file;
}

}  // namespace bay::fuzz
