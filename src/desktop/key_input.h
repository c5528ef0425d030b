#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "desktop/device_watch.h"
#include "platform/input.h"

namespace desktop {

// The game's key for a key of the keyboard, or nothing for keys the game does not use. Held
// navigation keys (arrows, Tab) repeat; the others count once per press.
std::optional<engine::Key> GameKey(const SDL_KeyboardEvent& key);
// The game's key for a gamepad button: the D-pad moves like the arrows, A presses like Enter,
// B goes back like Backspace, the shoulders step like Tab and Shift+Tab, Back quits like Escape.
std::optional<engine::Key> GameKey(SDL_GameControllerButton button);

// The gamepads plugged in; they come and go while the game runs.
//
// SDL finds pads plugged in later by itself only by waking the event loop every few seconds for
// as long as the game runs, even on a still screen with no pad anywhere. So SDL looks at the
// pads itself only while one is open; otherwise a watch on the input devices' folder says when
// to look for new ones.
class Gamepads {
public:
    static constexpr const char* kDeviceFolder = "/dev/input";

    explicit Gamepads(const std::filesystem::path& devices = kDeviceFolder);
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;
    // Opens a pad that was plugged in and closes one that was pulled out; looks for pads when the
    // devices changed. True when the event was the pads' own.
    bool Handle(const SDL_Event& ev);
    std::size_t Open() const { return open_.size(); }

private:
    // SDL keeps the open pads up to date; with none open it sleeps.
    void FollowOpenPads();

    bool ok_ = false;
    std::uint32_t devicesChanged_ = static_cast<std::uint32_t>(-1);
    std::vector<SDL_GameController*> open_;
    std::optional<DeviceFolderWatch> watch_;
};

}  // namespace desktop
