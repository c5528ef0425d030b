# The browser build's libraries, built by scripts/web-libs.sh from Debian's source packages into
# BAY_WEB_PREFIX (static, for emscripten), as the targets the desktop build gets from pkg-config.
set(BAY_WEB_PREFIX "" CACHE PATH "Where scripts/web-libs.sh installed the browser build's libraries")
if(NOT BAY_WEB_PREFIX OR NOT EXISTS "${BAY_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "BAY_WEB_PREFIX must name the libraries built by scripts/web-libs.sh (scripts/web.sh does it)")
endif()

function(bay_web_library target)
  add_library(${target} INTERFACE IMPORTED)
  set(files)
  foreach(name ${ARGN})
    list(APPEND files "${BAY_WEB_PREFIX}/lib/${name}")
  endforeach()
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${BAY_WEB_PREFIX}/include"
    INTERFACE_LINK_LIBRARIES "${files}")
endfunction()

bay_web_library(PkgConfig::PUGIXML libpugixml.a)
bay_web_library(PkgConfig::SQLITE libsqlite3.a)
# SDL2 first in the include path's eyes: the game includes <SDL2/SDL.h>.
bay_web_library(bay_web_sdl libSDL2_ttf.a libfreetype.a libSDL2_image.a libSDL2_mixer.a libSDL2.a)

# What the browser's C++ library lacks of C++20, named where the game's code looks for it.
include_directories(BEFORE SYSTEM "${CMAKE_CURRENT_SOURCE_DIR}/src/web/compat")
# clang 14 finds them through std::experimental and warns that it will stop doing so (LLVM 15):
# the browser build moves on with its toolchain.
add_compile_options(-Wno-deprecated-experimental-coroutine)
# The game reports bad content and store failures by exceptions: they must be caught, not abort.
add_compile_options(-fexceptions)
# The Linux calls the engine uses that the browser's C library lacks (src/web/compat/linux_calls.h).
add_compile_options("SHELL:-include ${CMAKE_CURRENT_SOURCE_DIR}/src/web/compat/linux_calls.h")
