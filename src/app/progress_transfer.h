#pragma once

#include "app/command_line.h"

namespace bay {

// --export and --import: copies the progress file out, or makes a checked copy of another one the
// progress file; prints what happened or why nothing did, and returns the exit code.
int RunProgressTransfer(const LaunchOptions& options);

}  // namespace bay
