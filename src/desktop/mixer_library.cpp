/*
 * Fills a table of mixer function pointers, either from functions linked into the program or from
 * a shared library opened at run time. BAY_MIXER_FUNCTIONS applies a macro to the function names,
 * so both ways fill the same list. Mixer does the loading once and hands out the shared result.
 */
#include "desktop/mixer_library.h"

#if defined(__EMSCRIPTEN__) && !defined(BAY_MIXER_LINKED)
#define BAY_MIXER_LINKED 1
#endif

#ifndef BAY_MIXER_LINKED
#include <dlfcn.h>
#endif

namespace desktop {

#ifdef BAY_MIXER_LINKED

std::optional<MixerLibrary> LoadMixer(const char*, std::string&) {
    MixerLibrary mixer;
#define BAY_MIXER_LINK(name) mixer.name = &::name;
    BAY_MIXER_FUNCTIONS(BAY_MIXER_LINK)
#undef BAY_MIXER_LINK
    return mixer;
}

#else

std::optional<MixerLibrary> LoadMixer(const char* file, std::string& problem) {
    // Kept loaded for the rest of the run: the mixer's decoders stay registered with SDL.
    void* library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        problem = std::string("the sound library ") + file + " cannot be loaded (" +
                  (why ? why : "not found") + "); install SDL2_mixer (libsdl2-mixer-2.0-0)";
        return std::nullopt;
    }
    MixerLibrary mixer;
// The first name not found ends the load with nothing, so a caller never gets a partly filled
// table.
#define BAY_MIXER_FIND(name)                                                                              \
    mixer.name = reinterpret_cast<decltype(mixer.name)>(dlsym(library, #name));                           \
    if (!mixer.name) {                                                                                    \
        problem = std::string("the sound library ") + file + " has no " #name " (too old an SDL2_mixer)"; \
        return std::nullopt;                                                                              \
    }
    BAY_MIXER_FUNCTIONS(BAY_MIXER_FIND)
#undef BAY_MIXER_FIND
    return mixer;
}

#endif

#ifndef BAY_MIXER_LIBRARY
#define BAY_MIXER_LIBRARY "libSDL2_mixer-2.0.so.0"
#endif

const MixerLibrary* Mixer(std::string& problem) {
    static std::string loadProblem;
    // Runs on the first call only; later calls get the same table, or the same failure and text,
    // without another try. loadProblem is declared first because this initialiser writes to it.
    static const std::optional<MixerLibrary> mixer = LoadMixer(BAY_MIXER_LIBRARY, loadProblem);
    problem = loadProblem;
    return mixer ? &*mixer : nullptr;
}

}  // namespace desktop
