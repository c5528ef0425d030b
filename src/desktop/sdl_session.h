#pragma once

#include <cstdint>
#include <string>

namespace desktop {

// SDL and its picture and font libraries, initialised for as long as this object lives. Several
// sessions may overlap (tests); SDL counts its subsystem initialisations.
class SdlSession {
public:
    enum class Use {
        offscreen,  // pictures and fonts only: drawing into memory needs no display
        window,     // video and events as well
    };
    explicit SdlSession(Use use);
    ~SdlSession();
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;

    bool Ok() const { return ok_; }
    const std::string& Error() const { return error_; }

private:
    std::uint32_t subsystems_;
    bool ok_ = false;
    bool ttf_ = false;
    std::string error_;
};

// True when the environment names a display to open a window on (X11 or Wayland), or an SDL
// video driver has been chosen explicitly.
bool DisplayAvailable();

// SDL's video driver in use ("x11", "wayland", "offscreen"...), empty before SDL's video starts.
std::string CurrentVideoDriver();

// Mesa writes its shader cache through a memory map, and on a disk with no room left that write
// ends the program with SIGBUS inside the graphics driver. With less than `room` bytes free where
// the cache lives ($MESA_SHADER_CACHE_DIR, else $XDG_CACHE_HOME, else ~/.cache), this switches
// the cache off for this run (MESA_SHADER_CACHE_DISABLE), unless the player set that variable, and
// returns what it did, for the log; else an empty text. Called before the window's video starts.
std::string SpareTheShaderCacheAFullDisk(std::uintmax_t room = std::uintmax_t{64} << 20);

}  // namespace desktop
