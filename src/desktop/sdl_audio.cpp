#include "desktop/sdl_audio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/log.h"

namespace desktop {

namespace {

constexpr int kChannels = 32;
// The mix runs in the format the game's sounds are made in (16-bit mono at 22050 Hz), and SDL
// converts the mix for the device. Mixing at 44100 Hz stereo kept every effect in memory at four
// times its size (and more, by the converter's spare room) for no audible difference.
constexpr int kMixRate = 22050;
constexpr int kMixChannels = 1;
constexpr int kMixSamples = 512;  // about 23 ms a buffer
constexpr float kSilenceDb = -80.0f;

int MixVolume(float gain) {
    return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

float DecibelsToGain(float decibels) {
    if (!(decibels > kSilenceDb)) return 0.0f;  // also NaN
    return std::min(1.0f, std::pow(10.0f, decibels / 20.0f));
}

SdlAudio::SdlAudio(engine::Log& log) : log_(log) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log_.Error(std::string("No sound: ") + SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(kMixRate, MIX_DEFAULT_FORMAT, kMixChannels, kMixSamples) != 0) {
        log_.Error(std::string("No sound: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kChannels);
    open_ = true;
}

SdlAudio::~SdlAudio() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [clip, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    for (auto& [clip, music] : music_)
        if (music) Mix_FreeMusic(music);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::Chunk(const std::string& clip) {
    auto it = chunks_.find(clip);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    auto file = find_ ? find_(clip) : std::nullopt;
    if (!file)
        log_.Error("Missing sound '" + clip + "'");
    else if (!(chunk = Mix_LoadWAV(file->c_str())))
        log_.Error("Unreadable sound '" + clip + "': " + Mix_GetError());
    chunks_.emplace(clip, chunk);
    return chunk;
}

Mix_Music* SdlAudio::Music(const std::string& clip) {
    auto it = music_.find(clip);
    if (it != music_.end()) return it->second;
    Mix_Music* music = nullptr;
    auto file = find_ ? find_(clip) : std::nullopt;
    if (!file)
        log_.Error("Missing sound '" + clip + "'");
    else if (!(music = Mix_LoadMUS(file->c_str())))
        log_.Error("Unreadable sound '" + clip + "': " + Mix_GetError());
    music_.emplace(clip, music);
    return music;
}

float SdlAudio::GroupGain(engine::SoundGroup group) const {
    return group == engine::SoundGroup::music ? musicGain_ : effectsGain_;
}

bool SdlAudio::StillOurs(const Playing& p) const {
    if (p.channel < 0) return Mix_PlayingMusic() != 0;
    return Mix_GetChunk(p.channel) == p.chunk && (Mix_Playing(p.channel) || Mix_Paused(p.channel));
}

void SdlAudio::ApplyVolume(const Playing& p) {
    int v = MixVolume(p.volume * GroupGain(p.group));
    if (p.channel < 0)
        Mix_VolumeMusic(v);
    else
        Mix_Volume(p.channel, v);
}

void SdlAudio::Play(const void* source, const std::string& clipPath, engine::SoundGroup group, bool loop,
                    float volume) {
    if (!open_) return;
    Stop(source);
    Playing p;
    p.group = group;
    p.volume = volume;
    if (group == engine::SoundGroup::music && loop) {
        Mix_Music* music = Music(clipPath);
        if (!music) return;
        if (musicOwner_ && musicOwner_ != source) playing_.erase(musicOwner_);
        if (Mix_PlayMusic(music, -1) != 0) return;
        musicOwner_ = source;
        p.channel = -1;
    } else {
        Mix_Chunk* chunk = Chunk(clipPath);
        if (!chunk) return;
        int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0) return;  // every channel busy: this one sound is dropped
        // A channel reused from a finished sound must not be stopped by that sound's source.
        for (auto it = playing_.begin(); it != playing_.end();)
            it = it->second.channel == channel ? playing_.erase(it) : std::next(it);
        p.channel = channel;
        p.chunk = chunk;
    }
    ApplyVolume(p);
    playing_[source] = p;
}

void SdlAudio::Pause(const void* source) {
    auto it = playing_.find(source);
    if (it == playing_.end() || !StillOurs(it->second)) return;
    if (it->second.channel < 0)
        Mix_PauseMusic();
    else
        Mix_Pause(it->second.channel);
}

void SdlAudio::Resume(const void* source) {
    auto it = playing_.find(source);
    if (it == playing_.end() || !StillOurs(it->second)) return;
    if (it->second.channel < 0)
        Mix_ResumeMusic();
    else
        Mix_Resume(it->second.channel);
}

void SdlAudio::Stop(const void* source) {
    auto it = playing_.find(source);
    if (it == playing_.end()) return;
    if (StillOurs(it->second)) {
        if (it->second.channel < 0)
            Mix_HaltMusic();
        else
            Mix_HaltChannel(it->second.channel);
    }
    if (musicOwner_ == source) musicOwner_ = nullptr;
    playing_.erase(it);
}

void SdlAudio::SetGroupVolumeDb(engine::SoundGroup group, float decibels) {
    (group == engine::SoundGroup::music ? musicGain_ : effectsGain_) = DecibelsToGain(decibels);
    for (auto& [source, p] : playing_)
        if (p.group == group && StillOurs(p)) ApplyVolume(p);
}

}  // namespace desktop
