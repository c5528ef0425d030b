#pragma once

// Shared by the fuzz targets: one game application with every component registered and fakes for
// everything outside, built once per process, and a helper that turns the input into text.
#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {
class Application;
}

namespace bay::fuzz {

engine::Application& SharedApp();

inline std::string AsText(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace bay::fuzz
