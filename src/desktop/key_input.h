#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <filesystem>
#include <map>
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

// A left stick moves the focus as the D-pad does: a push past half its travel is one step, and
// the stick must come back near the middle before that axis steps again.
class StickSteps {
public:
    static constexpr int kPushed = 16384;  // of 32767
    static constexpr int kCentred = 8192;

    std::optional<engine::Key> Move(SDL_GameControllerAxis axis, int value);

private:
    int x_ = 0;  // the direction each axis was pushed in: -1, 0 or 1
    int y_ = 0;
};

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
    // The step a pad's stick motion makes, if any.
    std::optional<engine::Key> StickKey(const SDL_ControllerAxisEvent& motion);

private:
    // SDL keeps the open pads up to date; with none open it sleeps.
    void FollowOpenPads();

    bool ok_ = false;
    std::uint32_t devicesChanged_ = static_cast<std::uint32_t>(-1);
    std::vector<SDL_GameController*> open_;
    std::map<SDL_JoystickID, StickSteps> sticks_;
    std::optional<DeviceFolderWatch> watch_;
};

}  // namespace desktop
