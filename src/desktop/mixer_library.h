#pragma once

#include <SDL2/SDL_mixer.h>

#include <optional>
#include <string>

namespace desktop {

// The SDL_mixer functions the game's sound calls.
#define BAY_MIXER_FUNCTIONS(F) \
    F(Mix_Init)                \
    F(Mix_Quit)                \
    F(Mix_OpenAudio)           \
    F(Mix_CloseAudio)          \
    F(Mix_AllocateChannels)    \
    F(Mix_QuerySpec)           \
    F(Mix_SetPostMix)          \
    F(Mix_LoadWAV)             \
    F(Mix_LoadMUS)             \
    F(Mix_FreeChunk)           \
    F(Mix_FreeMusic)           \
    F(Mix_PlayMusic)           \
    F(Mix_SetMusicPosition)    \
    F(Mix_GetMusicPosition)    \
    F(Mix_PauseMusic)          \
    F(Mix_ResumeMusic)         \
    F(Mix_HaltMusic)           \
    F(Mix_PlayingMusic)        \
    F(Mix_VolumeMusic)         \
    F(Mix_PlayChannel)         \
    F(Mix_Pause)               \
    F(Mix_Resume)              \
    F(Mix_HaltChannel)         \
    F(Mix_Playing)             \
    F(Mix_Paused)              \
    F(Mix_GetChunk)            \
    F(Mix_Volume)

// SDL_mixer, reached through these pointers. The desktop program does not link it: the library and
// what it brings along (its MIDI player's GLib, JACK and readline) would be loaded before the game
// starts, for a sound device opened only after the first frame. It is loaded when the device
// first opens. The browser build links it in (BAY_MIXER_LINKED, set for emscripten).
struct MixerLibrary {
#define BAY_MIXER_POINTER(name) decltype(&::name) name = nullptr;
    BAY_MIXER_FUNCTIONS(BAY_MIXER_POINTER)
#undef BAY_MIXER_POINTER
};

// The library, loaded at the first call; null when it or one of its functions is missing, with
// `problem` saying which (the same answer every call).
const MixerLibrary* Mixer(std::string& problem);
// The library of that file name (a linked one whatever the name), or nothing with `problem` said.
std::optional<MixerLibrary> LoadMixer(const char* file, std::string& problem);

}  // namespace desktop
