/*
 * Turns keyboard, gamepad button and stick input into the game's keys, and keeps the list of open
 * gamepads. Keys and buttons map without state; a stick needs the last direction of each axis,
 * held per pad in sticks_. The folder watch pushes an event of a registered type from its own
 * thread, and Handle answers it by making SDL look for devices. The added and removed events that
 * follow come back through Handle and change open_.
 */
#include "desktop/key_input.h"

#include <algorithm>
#include <cstdlib>

namespace desktop {

std::optional<engine::Key> GameKey(const SDL_KeyboardEvent& key) {
    using engine::Key;
    std::optional<Key> out;
    bool repeats = false;
    switch (key.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            out = Key::escape;
            break;
        case SDLK_UP:
            out = Key::upArrow;
            repeats = true;
            break;
        case SDLK_DOWN:
            out = Key::downArrow;
            repeats = true;
            break;
        case SDLK_LEFT:
            out = Key::leftArrow;
            repeats = true;
            break;
        case SDLK_RIGHT:
            out = Key::rightArrow;
            repeats = true;
            break;
        case SDLK_TAB:
            out = (key.keysym.mod & KMOD_SHIFT) ? Key::backTab : Key::tab;
            repeats = true;
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            out = Key::enter;
            break;
        case SDLK_SPACE:
            out = Key::space;
            break;
        case SDLK_BACKSPACE:
            out = Key::backspace;
            break;
        case SDLK_1:
        case SDLK_KP_1:
            out = Key::digit1;
            break;
        case SDLK_2:
        case SDLK_KP_2:
            out = Key::digit2;
            break;
        case SDLK_3:
        case SDLK_KP_3:
            out = Key::digit3;
            break;
        case SDLK_4:
        case SDLK_KP_4:
            out = Key::digit4;
            break;
        case SDLK_F11:
            out = Key::fullscreen;
            break;
        default:
            break;
    }
    if (key.repeat && !repeats) return std::nullopt;
    return out;
}

std::optional<engine::Key> GameKey(SDL_GameControllerButton button) {
    using engine::Key;
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return Key::upArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return Key::downArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return Key::leftArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return Key::rightArrow;
        case SDL_CONTROLLER_BUTTON_A:
            return Key::enter;
        case SDL_CONTROLLER_BUTTON_B:
            return Key::backspace;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return Key::tab;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return Key::backTab;
        case SDL_CONTROLLER_BUTTON_BACK:
            return Key::escape;
        default:
            return std::nullopt;
    }
}

std::optional<engine::Key> StickSteps::Move(SDL_GameControllerAxis axis, int value) {
    const bool across = axis == SDL_CONTROLLER_AXIS_LEFTX;
    if (!across && axis != SDL_CONTROLLER_AXIS_LEFTY) return std::nullopt;
    int& held = across ? x_ : y_;
    // Between the two limits nothing changes, so a stick trembling near one of them does not step
    // twice. Values 20000, 10000, 20000 give one step; 20000, 5000, 20000 give two. A swing
    // straight from 20000 to -20000 also steps, since the held direction differs.
    if (std::abs(value) < kCentred) held = 0;
    if (std::abs(value) < kPushed) return std::nullopt;
    const int direction = value < 0 ? -1 : 1;
    if (held == direction) return std::nullopt;
    held = direction;
    if (across) return direction < 0 ? engine::Key::leftArrow : engine::Key::rightArrow;
    return direction < 0 ? engine::Key::upArrow : engine::Key::downArrow;  // SDL's y grows downwards
}

Gamepads::Gamepads(const std::filesystem::path& devices) {
    // Set before the subsystem starts, so that SDL does not begin polling while no pad is open.
    SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
    ok_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!ok_) return;
    // Pads plugged in before the start arrive as "added" events.
    devicesChanged_ = SDL_RegisterEvents(1);
    // All bits set means SDL had no event number left; then there is no watch, but pads SDL
    // reports are still handled.
    if (devicesChanged_ == static_cast<std::uint32_t>(-1)) return;
    // This runs on the watch's thread, so it only queues an event and leaves the pads to Handle.
    // The type is captured by value, so the callback needs nothing of this object.
    watch_.emplace(devices, [type = devicesChanged_] {
        SDL_Event ev{};
        ev.type = type;
        SDL_PushEvent(&ev);
    });
}

Gamepads::~Gamepads() {
    // The watch goes first, as its callback uses SDL. Pads must be closed before the subsystem
    // that owns them quits.
    watch_.reset();
    for (SDL_GameController* pad : open_) SDL_GameControllerClose(pad);
    if (ok_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

std::optional<engine::Key> Gamepads::StickKey(const SDL_ControllerAxisEvent& motion) {
    // The first motion of a pad creates its entry, with both axes centred.
    return sticks_[motion.which].Move(static_cast<SDL_GameControllerAxis>(motion.axis), motion.value);
}

void Gamepads::FollowOpenPads() { SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, open_.empty() ? "0" : "1"); }

bool Gamepads::Handle(const SDL_Event& ev) {
    if (!ok_) return false;
    if (ev.type == devicesChanged_) {
        // Finds pads that came and went: their "added" and "removed" events follow.
        SDL_JoystickUpdate();
        return true;
    }
    if (ev.type == SDL_CONTROLLERDEVICEADDED) {
        // For an added pad this number is a device index, for a removed one an instance id, so
        // only the removal can look the pad up by it.
        if (SDL_GameController* pad = SDL_GameControllerOpen(ev.cdevice.which)) open_.push_back(pad);
    } else if (ev.type == SDL_CONTROLLERDEVICEREMOVED) {
        SDL_GameController* pad = SDL_GameControllerFromInstanceID(ev.cdevice.which);
        // A pad that was never opened gives null, which open_ does not hold, so nothing is closed
        // for it.
        auto it = std::find(open_.begin(), open_.end(), pad);
        if (it != open_.end()) {
            SDL_GameControllerClose(pad);
            open_.erase(it);
        }
        sticks_.erase(ev.cdevice.which);
    } else {
        return false;
    }
    FollowOpenPads();
    return true;
}

}  // namespace desktop
