#include "desktop/sdl_session.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <cstdlib>

namespace desktop {

namespace {

bool Set(const char* variable) {
    const char* v = std::getenv(variable);
    return v != nullptr && *v != '\0';
}

}  // namespace

SdlSession::SdlSession(Use use) : subsystems_(use == Use::window ? SDL_INIT_VIDEO | SDL_INIT_EVENTS : 0u) {
    if (SDL_InitSubSystem(subsystems_) != 0) {
        error_ = SDL_GetError();
        return;
    }
    if (TTF_Init() != 0) {
        error_ = std::string("fonts: ") + TTF_GetError();
        SDL_QuitSubSystem(subsystems_);
        return;
    }
    ttf_ = true;
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        error_ = std::string("pictures: ") + IMG_GetError();
        return;
    }
    ok_ = true;
}

SdlSession::~SdlSession() {
    // IMG_Quit and SDL_Quit are left out on purpose: other sessions in the same process (tests)
    // may still be using them, and SDL counts subsystem initialisations, not library ones.
    if (ttf_) TTF_Quit();
    if (ok_ || ttf_) SDL_QuitSubSystem(subsystems_);
}

std::string CurrentVideoDriver() {
    const char* name = SDL_GetCurrentVideoDriver();
    return name ? std::string(name) : std::string();
}

bool DisplayAvailable() { return Set("DISPLAY") || Set("WAYLAND_DISPLAY") || Set("SDL_VIDEODRIVER"); }

}  // namespace desktop
