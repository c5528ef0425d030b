#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/audio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {
class Log;
}

namespace desktop {

// Turns a mixer level in decibels into a linear gain: 0 dB is full, -80 dB (the game's silence)
// and below is nothing; levels above 0 dB are held at full.
float DecibelsToGain(float decibels);

// Real sound through SDL_mixer. Effects play as chunks on mixing channels; a looping source of
// the music group streams as SDL_mixer's one music track. Each source is known by its pointer.
class SdlAudio final : public engine::AudioBackend {
public:
    using FindSound = std::function<std::optional<std::filesystem::path>(const std::string& clip)>;

    // Opens the audio device; Ok() is false (and the game stays silent) when there is none.
    explicit SdlAudio(engine::Log& log);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool Ok() const { return open_; }
    // How clip paths ("Sounds/click") become files; set once the content is known.
    void SetSoundFinder(FindSound find) { find_ = std::move(find); }

    void Play(const void* source, const std::string& clipPath, engine::SoundGroup group, bool loop,
              float volume) override;
    void Pause(const void* source) override;
    void Resume(const void* source) override;
    void Stop(const void* source) override;
    void SetGroupVolumeDb(engine::SoundGroup group, float decibels) override;

private:
    struct Playing {
        int channel = -1;  // -1: the music track
        Mix_Chunk* chunk = nullptr;
        engine::SoundGroup group = engine::SoundGroup::effects;
        float volume = 1.0f;
    };
    Mix_Chunk* Chunk(const std::string& clip);
    Mix_Music* Music(const std::string& clip);
    bool StillOurs(const Playing& p) const;
    void ApplyVolume(const Playing& p);
    float GroupGain(engine::SoundGroup group) const;

    engine::Log& log_;
    FindSound find_;
    bool open_ = false;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<std::string, Mix_Music*> music_;
    std::map<const void*, Playing> playing_;
    const void* musicOwner_ = nullptr;
    float musicGain_ = 1.0f;
    float effectsGain_ = 1.0f;
};

}  // namespace desktop
