#pragma once

#include <filesystem>
#include <string>

namespace bay::testing {

// How many numbered levels the content has: its templates "Prefabs/Levels/Level 1", 2, 3 ... up
// to the first number without one (where the game shows the developer's letter).
inline int ContentLevelCount() {
    const std::filesystem::path folder = std::filesystem::path(BAY_CONTENT_DIR) / "Prefabs" / "Levels";
    int count = 0;
    while (std::filesystem::is_regular_file(folder / ("Level " + std::to_string(count + 1) + ".xml")))
        ++count;
    return count;
}

}  // namespace bay::testing
