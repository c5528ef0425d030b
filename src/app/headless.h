#pragma once

#include <filesystem>

#include "app/command_line.h"

namespace bay {

// The game without a window or sound device, driven by a scenario script; returns the exit code.
int RunHeadless(const LaunchOptions& options, const std::filesystem::path& content);

}  // namespace bay
