#pragma once

#include <filesystem>

#include "app/command_line.h"

namespace bay {

// The game in a window with sound; returns the exit code.
int RunWindowed(const LaunchOptions& options, const std::filesystem::path& content);

}  // namespace bay
