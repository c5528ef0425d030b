#pragma once

// Shared by the fuzz targets: one game application with every component registered and fakes for
// everything outside, built once per process, and a helper that turns the input into text.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {
class Application;
}

namespace bay::fuzz {

engine::Application& SharedApp();

inline std::string AsText(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// A folder of this process's own, made once, for the targets whose readers take a file.
std::filesystem::path ScratchFolder();

// Writes the input to `name` in the scratch folder and gives its path.
std::filesystem::path AsFile(const std::uint8_t* data, std::size_t size, const std::string& name);

}  // namespace bay::fuzz
