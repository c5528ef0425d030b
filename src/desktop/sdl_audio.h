#pragma once

#include <atomic>
#include <cstdint>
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

struct MixerLibrary;

// Turns a mixer level in decibels into a linear gain: 0 dB is full, -80 dB (the game's silence)
// and below is nothing; levels above 0 dB are held at full.
float DecibelsToGain(float decibels);

// The SDL event that asks the window's loop to let the sound device rest (see SdlAudio::Rest):
// it wakes a sleeping loop when a silence has lasted long enough. Registered at the first call.
std::uint32_t SoundRestEvent();

// Real sound through SDL_mixer. Effects play as chunks on mixing channels; a looping source of
// the music group streams as SDL_mixer's one music track. Each source is known by its pointer.
//
// An open device keeps SDL's audio thread mixing silence some forty times a second, paused or
// not, so once RestWhenSilent is on the device is closed while nothing can be heard (music off or
// paused, no effect playing or every effect switched off) and opened again by the next sound
// that can. Looping sources (the music, a fire) outlive the rest: they start again where they
// were, paused if they were paused; a one-off sound that no one could hear is not played.
class SdlAudio final : public engine::AudioBackend {
public:
    using FindSound = std::function<std::optional<std::filesystem::path>(const std::string& clip)>;
    // What the device did, for the frame trace: closed to rest, opened again by a sound, or mixed
    // the first piece of the latest sound that could be heard (`ms` from the call that played it
    // to SDL's first mix of it, `askedMsAgo` from that call to the report; `woke`: that sound had
    // to open the device). Mixes are reported by the next Rest() after them.
    struct DeviceNote {
        enum class Kind { rest, wake, mixed } kind = Kind::rest;
        double ms = 0.0;
        bool woke = false;
        double askedMsAgo = 0.0;
    };
    using DeviceWatch = std::function<void(const DeviceNote&)>;

    // `now`: loads SDL_mixer and opens the audio device; Ok() is false (and the game stays
    // silent) when there is none. `held`: nothing is loaded or opened until Release(); the loops
    // asked for meanwhile wait for it as for a resting device, a one-off sound is not played. A
    // library or device found missing then is told once and the game goes on silent (Ok() false).
    // `findMixer` gives SDL_mixer's functions (Mixer in mixer_library.h).
    enum class Opening { now, held };
    using FindMixer = const MixerLibrary* (*)(std::string& problem);
    explicit SdlAudio(engine::Log& log, Opening opening = Opening::now, FindMixer findMixer = nullptr);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool Ok() const { return ok_; }
    // The device is open (SDL's audio thread runs).
    bool DeviceOpen() const { return open_; }
    // How clip paths ("Sounds/click") become files; set once the content is known.
    void SetSoundFinder(FindSound find) { find_ = std::move(find); }
    // From now on the device rests once nothing has been audible for `afterSeconds`; when that
    // time is up a SoundRestEvent is sent, and whoever runs the loop calls Rest().
    void RestWhenSilent(double afterSeconds);
    // Closes the device if it may rest now. Main thread; cheap enough to call every frame.
    void Rest();
    void WatchDevice(DeviceWatch watch) { watch_ = std::move(watch); }
    // Ends the hold of Opening::held: loads SDL_mixer (a missing one is told, and the game goes on
    // silent), and opens the device now if a waiting loop can be heard, else with the first sound
    // that can. Main thread.
    void Release();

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
        std::string clip;
        bool loop = false;
        bool paused = false;
        bool onDevice = false;       // false while the device rests (a loop waiting to go on)
        double musicPosition = 0.0;  // seconds, kept while the device rests
        std::uint64_t endsAtMs = 0;  // a one-off sound's end (SDL ticks)
    };
    // Loads SDL_mixer (once a run) and starts SDL's audio; false, told in the log, when either fails.
    bool Load();
    void Unload();
    bool OpenDevice();
    Mix_Chunk* Chunk(const std::string& clip);
    Mix_Music* Music(const std::string& clip);
    bool StillOurs(const Playing& p) const;
    void ApplyVolume(const Playing& p);
    float GroupGain(engine::SoundGroup group) const;
    bool CanBeHeard(const Playing& p) const;
    bool Audible() const;
    // Puts a source on the device; false when it cannot play (its clip is missing, say).
    bool Start(const void* source, Playing& p);
    // Opens the device again and restarts the looping sources that waited for it.
    bool Wake();
    void CloseToRest();
    // Something was played, paused, stopped or turned down: a silence may start now.
    void Changed();
    // When the device may rest: the rest's wait after the last change and after the end of every
    // one-off sound (SDL ticks).
    std::uint64_t RestDueMs() const;
    // Sends a SoundRestEvent at `due` (SDL ticks), unless one is on its way by then.
    void ArmRestTimer(std::uint64_t due);
    // A sound that can be heard was asked for at `askedAt` (SDL's performance counter); the next
    // Rest() after its first mix reports how long that took.
    void NoteAudiblePlay(std::uint64_t askedAt, bool woke);
    void ReportFirstMix();
    static void OnMix(void* self, std::uint8_t* stream, int length);

    engine::Log& log_;
    FindMixer findMixer_;
    const MixerLibrary* mix_ = nullptr;  // while loaded
    FindSound find_;
    DeviceWatch watch_;
    bool ok_ = false;
    bool held_ = false;
    bool open_ = false;
    bool wakeFailed_ = false;
    std::optional<double> restAfter_;
    std::uint64_t quietFromMs_ = 0;  // SDL ticks of the last change
    std::uint64_t timerDueMs_ = 0;   // SDL ticks at which the latest rest timer fires
    // The latest sound that can be heard: when it was played (SDL's performance counter), whether
    // it woke the device, and the first mix after it, noted by the mixing thread.
    std::uint64_t playedAt_ = 0;
    bool playWoke_ = false;
    bool mixReportDue_ = false;
    std::atomic<std::uint64_t> firstMixAt_{0};
    int mixRate_ = 0;
    std::uint16_t mixFormat_ = 0;
    int mixChannels_ = 0;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<std::string, Mix_Music*> music_;
    std::map<const void*, Playing> playing_;
    const void* musicOwner_ = nullptr;
    float musicGain_ = 1.0f;
    float effectsGain_ = 1.0f;
};

}  // namespace desktop
