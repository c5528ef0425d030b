#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/element.h"

namespace engine {

enum class SoundGroup { music = 0, effects = 1 };

// Names of the mixer's two exposed parameters, in decibels.
inline constexpr std::string_view kMusicVolumeParameter = "MusicVol";
inline constexpr std::string_view kSoundsVolumeParameter = "SoundsVol";

// What makes sound. The desktop front end plays real audio; without one the game is silent.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void Play(const void* source, const std::string& clipPath, SoundGroup group, bool loop,
                      float volume) = 0;
    virtual void Pause(const void* source) = 0;
    virtual void Resume(const void* source) = 0;
    virtual void Stop(const void* source) = 0;
    virtual void SetGroupVolumeDb(SoundGroup group, float decibels) = 0;
};

// The audio mixer with its exposed parameters ("MusicVol" feeds the music group, "SoundsVol" the
// effects). A parameter never set reads 0 dB.
class AudioMixer {
public:
    explicit AudioMixer(AudioBackend* backend = nullptr) : backend_(backend) {}
    void SetBackend(AudioBackend* backend);
    void SetFloat(std::string_view parameter, float decibels);
    float GetFloat(std::string_view parameter) const;
    bool HasBeenSet(std::string_view parameter) const;
    int SetCount(std::string_view parameter) const;

private:
    AudioBackend* backend_;
    std::map<std::string, float, std::less<>> values_;
    std::map<std::string, int, std::less<>> setCounts_;
};

// A sound source on an element; found by its element's tag ("Click", "Music").
class AudioSource final : public Component {
public:
    enum class State { stopped, playing, paused };

    void Awake() override;
    void OnDestroy() override;
    void Play();
    void Pause();
    // Continues a paused source; a stopped one starts again.
    void Resume();
    void Stop();
    State GetState() const { return state_; }
    bool IsPlaying() const { return state_ == State::playing; }
    int PlayCount() const { return playCount_; }

    std::string clip;  // resource path, "Sounds/click"
    SoundGroup group = SoundGroup::effects;
    bool loop = false;
    bool playOnAwake = false;
    float volume = 1.0f;

private:
    State state_ = State::stopped;
    int playCount_ = 0;
};

// A particle effect: the engine keeps its state, the front end draws it.
class ParticleEffect final : public Component {
public:
    enum class Kind { confetti, embers, sparkle, burst };

    void Play();
    void Update() override;
    void Stop() { playing_ = false; }
    bool IsPlaying() const;
    int PlayCount() const { return playCount_; }
    // Seconds of game time since the last Play.
    double Age() const;

    Kind kind = Kind::sparkle;
    float duration = 1.5f;  // seconds; a looping effect plays until stopped
    bool loop = false;
    int count = 40;  // particles
    Color color{1.0f, 0.85f, 0.3f, 1.0f};

private:
    bool playing_ = false;
    int playCount_ = 0;
    long long startedAt_ = 0;
};

// Plays a sound source if there is one: tags can be missing from a screen design.
inline void PlaySound(AudioSource* source) {
    if (source) source->Play();
}
inline void StopSound(AudioSource* source) {
    if (source) source->Stop();
}

}  // namespace engine
