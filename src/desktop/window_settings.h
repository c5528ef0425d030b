#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "desktop/renderer_choice.h"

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

// What the settings file keeps: the window as it was left, and the renderer the player chose
// ("renderer = gl", "software" or "auto", the default).
struct WindowSettings {
    std::optional<WindowPlacement> placement;
    RendererSetting renderer = RendererSetting::automatic;
    bool operator==(const WindowSettings&) const = default;
};

inline constexpr const char* kSettingsFileName = "settings.ini";

// Reads the settings file; the defaults when there is none. A damaged file (an unknown line, a
// value out of range, too large) is ignored: `problem` then says why, naming the file and the line.
WindowSettings LoadWindowSettings(const std::filesystem::path& file, std::string& problem);
// Writes the settings file whole (a new file renamed over the old one); false, with `problem`
// set, when it cannot.
bool SaveWindowSettings(const std::filesystem::path& file, const WindowSettings& settings,
                        std::string& problem);

}  // namespace desktop
