#pragma once

namespace bay {

// How this run of the game was started, kept application-wide (`app.State<AppSettings>()`) so
// that the game can ask: developer tools, for one, are there only in developer mode.
struct AppSettings {
    bool developerMode = false;  // --dev
    bool headless = false;       // --headless: no window, no sound device, a scenario drives
};

}  // namespace bay
