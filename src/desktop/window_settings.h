#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace desktop {

// Where and how big the window was when the player left, and whether it filled the screen. The
// size and place are those of the window (not of the full screen), so leaving full screen
// returns to them.
struct WindowPlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool fullscreen = false;
    bool operator==(const WindowPlacement&) const = default;
};

inline constexpr const char* kSettingsFileName = "settings.ini";

// Reads the settings file; nothing when there is none. A damaged file (an unknown line, a number
// out of range, too large) is ignored: `problem` then says why, naming the file and the line.
std::optional<WindowPlacement> LoadWindowPlacement(const std::filesystem::path& file, std::string& problem);
// Writes the settings file whole (a new file renamed over the old one); false, with `problem`
// set, when it cannot.
bool SaveWindowPlacement(const std::filesystem::path& file, const WindowPlacement& placement,
                         std::string& problem);

}  // namespace desktop
