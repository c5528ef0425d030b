#pragma once

#include <filesystem>
#include <string_view>

namespace desktop {

// Writes a small file the game keeps for itself (what it remembers between starts) whole: into a
// file of this process's own beside it, then renamed over it, so a reader sees the old text or the
// new and two games starting at once leave one of theirs. Makes the folder. False when it could
// not, with nothing left behind.
bool WriteKeptFile(const std::filesystem::path& file, std::string_view text);

}  // namespace desktop
