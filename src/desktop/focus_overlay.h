#pragma once

#include <SDL2/SDL.h>

#include "desktop/viewport.h"

namespace engine {
class Focus;
}

namespace desktop {

// Draws the keyboard focus over everything else: a gold ring with a dark edge around the focused
// control, and on a crosshair area a crosshair where Enter would press.
void DrawFocus(SDL_Renderer* renderer, const Viewport& viewport, const engine::Focus& focus);

}  // namespace desktop
