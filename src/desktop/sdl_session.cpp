#include "desktop/sdl_session.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <cstdlib>
#include <filesystem>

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

std::string SpareTheShaderCacheAFullDisk(std::uintmax_t room) {
    namespace fs = std::filesystem;
    if (std::getenv("MESA_SHADER_CACHE_DISABLE")) return {};
    fs::path folder;
    if (Set("MESA_SHADER_CACHE_DIR"))
        folder = std::getenv("MESA_SHADER_CACHE_DIR");
    else if (Set("XDG_CACHE_HOME"))
        folder = std::getenv("XDG_CACHE_HOME");
    else if (Set("HOME"))
        folder = fs::path(std::getenv("HOME")) / ".cache";
    else
        return {};
    // The cache folder may not be made yet: the disk it will be on is its nearest folder's.
    std::error_code ec;
    while (!fs::exists(folder, ec) && folder.has_parent_path() && folder != folder.parent_path())
        folder = folder.parent_path();
    const fs::space_info space = fs::space(folder, ec);
    if (ec || space.available >= room) return {};
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    return "the disk of " + folder.string() + " has " + std::to_string(space.available >> 10) +
           " KiB free: the graphics driver's shader cache is off for this run";
}

}  // namespace desktop
