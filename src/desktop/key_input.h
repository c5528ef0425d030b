#pragma once

#include <SDL2/SDL.h>

#include <optional>
#include <vector>

#include "platform/input.h"

namespace desktop {

// The game's key for a key of the keyboard, or nothing for keys the game does not use. Held
// navigation keys (arrows, Tab) repeat; the others count once per press.
std::optional<engine::Key> GameKey(const SDL_KeyboardEvent& key);
// The game's key for a gamepad button: the D-pad moves like the arrows, A presses like Enter,
// B goes back like Backspace, the shoulders step like Tab and Shift+Tab, Back quits like Escape.
std::optional<engine::Key> GameKey(SDL_GameControllerButton button);

// The gamepads plugged in; they come and go while the game runs.
class Gamepads {
public:
    Gamepads();
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;
    // Opens a pad that was plugged in and closes one that was pulled out.
    void Handle(const SDL_Event& ev);

private:
    bool ok_ = false;
    std::vector<SDL_GameController*> open_;
};

}  // namespace desktop
