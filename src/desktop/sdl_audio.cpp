/*
 * Plays effects and looped music through SDL_mixer and closes the audio device while nothing can
 * be heard. playing_ holds one entry a source: Play() starts it through Start(), and loops stay
 * there while the device is closed. Changes in what plays restart a quiet period through
 * Changed(); its timer posts an event, Rest() checks that the time has come, and CloseToRest()
 * sets the loops aside until Wake() starts them again. OnMix() and SendRestEvent() run on SDL's
 * threads, so they touch just an atomic time and the event queue; the rest of the state has no
 * lock.
 */
#include "desktop/sdl_audio.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "desktop/mixer_library.h"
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

// Rounds to SDL_mixer's whole steps of 0 to 128: a gain of 0.5 gives 64, and 0.003 gives 0.38, so
// 0. CanBeHeard() relies on this, so a gain too small for one step counts as silence.
int MixVolume(float gain) {
    return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Rounds up, so that a wait is not cut short: 0.0004 s becomes 1 ms. Negative times become 0
// before the cast to an unsigned number.
std::uint64_t Ms(double seconds) {
    return static_cast<std::uint64_t>(std::max(0.0, std::ceil(seconds * 1000.0)));
}

// Runs on SDL's timer thread, so it leaves the device and playing_ alone and only posts the event.
Uint32 SendRestEvent(Uint32, void*) {
    SDL_Event ev{};
    ev.type = SoundRestEvent();
    if (ev.type != static_cast<Uint32>(-1)) SDL_PushEvent(&ev);
    return 0;  // once
}

}  // namespace

// Every 20 dB down divides the gain by ten: -20 gives 0.1, 0 and above give 1, and -80 or less
// gives exact silence.
float DecibelsToGain(float decibels) {
    if (!(decibels > kSilenceDb)) return 0.0f;  // also NaN
    return std::min(1.0f, std::pow(10.0f, decibels / 20.0f));
}

// The static registers the type once, on the first call. SDL returns the largest Uint32 when it
// has no event numbers left, and SendRestEvent() then posts nothing.
std::uint32_t SoundRestEvent() {
    static const Uint32 type = SDL_RegisterEvents(1);
    return type;
}

SdlAudio::SdlAudio(engine::Log& log, Opening opening, FindMixer findMixer)
    : log_(log), findMixer_(findMixer ? findMixer : &Mixer) {
    // Held, neither the library nor the device is touched. ok_ is true all the same, so that
    // Play() notes the loops asked for until Release() can start them.
    if (opening == Opening::held) {
        held_ = true;
        ok_ = true;
        return;
    }
    if (!Load()) return;
    if (!OpenDevice()) {
        log_.Error(std::string("No sound: ") + Mix_GetError());
        Unload();
        return;
    }
    ok_ = true;
}

SdlAudio::~SdlAudio() {
    // mix_ is null when Load() was not called or failed, and then there is nothing to free.
    if (!mix_) return;
    if (open_) {
        mix_->Mix_HaltChannel(-1);
        mix_->Mix_HaltMusic();
    }
    // Music is freed while the device is still open. Chunks do not depend on the open device and
    // can go after it. Unload() comes last because it clears mix_, through which all these calls
    // are made.
    for (auto& [clip, music] : music_)
        if (music) mix_->Mix_FreeMusic(music);
    if (open_) mix_->Mix_CloseAudio();
    for (auto& [clip, chunk] : chunks_)
        if (chunk) mix_->Mix_FreeChunk(chunk);
    Unload();
}

bool SdlAudio::Load() {
    std::string problem;
    const MixerLibrary* mixer = findMixer_(problem);
    if (!mixer) {
        log_.Error("No sound: " + problem + ".");
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log_.Error(std::string("No sound: ") + SDL_GetError());
        return false;
    }
    // Set only after both steps above have succeeded, so a non-null mix_ means there is something
    // for Unload() to undo.
    mix_ = mixer;
    mix_->Mix_Init(MIX_INIT_OGG);
    return true;
}

void SdlAudio::Unload() {
    mix_->Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    mix_ = nullptr;
}

void SdlAudio::Release() {
    if (!held_) return;
    held_ = false;
    // The library is loaded now even with nothing to hear: the first click then only opens the
    // device, as after a rest.
    if (!Load()) {
        ok_ = false;
        playing_.clear();
        musicOwner_ = nullptr;
        return;
    }
    // One audible loop is enough, as Wake() starts all the waiting ones. The return must follow at
    // once: Wake() can erase entries of playing_, which would break this iteration. The time is
    // taken before Wake(), so that the reported delay includes opening the device.
    for (const auto& [source, p] : playing_)
        if (CanBeHeard(p)) {
            const std::uint64_t asked = SDL_GetPerformanceCounter();
            if (Wake()) NoteAudiblePlay(asked, true);
            return;
        }
}

bool SdlAudio::OpenDevice() {
    // Zero asks OnMix() to note the next buffer. This and the callback are set before the opening,
    // so that the device's first buffer is not missed.
    firstMixAt_.store(0);
    mix_->Mix_SetPostMix(&SdlAudio::OnMix, this);
    if (mix_->Mix_OpenAudio(kMixRate, MIX_DEFAULT_FORMAT, kMixChannels, kMixSamples) != 0) return false;
    mix_->Mix_AllocateChannels(kChannels);
    int rate = 0, channels = 0;
    Uint16 format = 0;
    mix_->Mix_QuerySpec(&rate, &format, &channels);
    // Effects are kept converted to the mix's format: a device that came back in another one
    // (another card since) needs them read again.
    if (mixRate_ != 0 && (rate != mixRate_ || format != mixFormat_ || channels != mixChannels_)) {
        // Null entries stay, since a clip that could not be read does not depend on the format. No
        // waiting loop points at a freed chunk: CloseToRest() has cleared their pointers.
        for (auto it = chunks_.begin(); it != chunks_.end();) {
            if (it->second) {
                mix_->Mix_FreeChunk(it->second);
                it = chunks_.erase(it);
            } else {
                ++it;
            }
        }
    }
    mixRate_ = rate;
    mixFormat_ = format;
    mixChannels_ = channels;
    open_ = true;
    return true;
}

void SdlAudio::OnMix(void* self, Uint8*, int) {
    auto* audio = static_cast<SdlAudio*>(self);
    // Only the first buffer after a reset to zero is timed; later ones leave the value alone.
    if (audio->firstMixAt_.load(std::memory_order_relaxed) == 0)
        audio->firstMixAt_.store(SDL_GetPerformanceCounter(), std::memory_order_relaxed);
}

Mix_Chunk* SdlAudio::Chunk(const std::string& clip) {
    auto it = chunks_.find(clip);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    auto file = find_ ? find_(clip) : std::nullopt;
    if (!file)
        log_.Error("Missing sound '" + clip + "'");
    else if (!(chunk = mix_->Mix_LoadWAV(file->c_str())))
        log_.Error("Unreadable sound '" + clip + "': " + Mix_GetError());
    // A failure is kept too, as null, so a missing clip is looked for and logged once and not at
    // each play.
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
    else if (!(music = mix_->Mix_LoadMUS(file->c_str())))
        log_.Error("Unreadable sound '" + clip + "': " + Mix_GetError());
    music_.emplace(clip, music);
    return music;
}

float SdlAudio::GroupGain(engine::SoundGroup group) const {
    return group == engine::SoundGroup::music ? musicGain_ : effectsGain_;
}

// Tells whether the mixer is still playing or holding this entry's sound. Mix_GetChunk() also
// names a channel's last chunk after it has ended, so the channel must be playing or paused as
// well. A negative channel stands for the single music stream.
bool SdlAudio::StillOurs(const Playing& p) const {
    if (!p.onDevice) return false;
    if (p.channel < 0) return mix_->Mix_PlayingMusic() != 0;
    return mix_->Mix_GetChunk(p.channel) == p.chunk &&
           (mix_->Mix_Playing(p.channel) || mix_->Mix_Paused(p.channel));
}

void SdlAudio::ApplyVolume(const Playing& p) {
    int v = MixVolume(p.volume * GroupGain(p.group));
    if (p.channel < 0)
        mix_->Mix_VolumeMusic(v);
    else
        mix_->Mix_Volume(p.channel, v);
}

bool SdlAudio::CanBeHeard(const Playing& p) const {
    return !p.paused && MixVolume(p.volume * GroupGain(p.group)) > 0;
}

bool SdlAudio::Audible() const {
    return std::any_of(playing_.begin(), playing_.end(), [this](const auto& entry) {
        return CanBeHeard(entry.second) && StillOurs(entry.second);
    });
}

// Looped music takes the mixer's one music stream; everything else, a one-off of the music group
// included, takes a channel. In Wake() `p` is itself an entry of playing_, so only entries of
// other sources may be erased here. On false, the caller drops the entry.
bool SdlAudio::Start(const void* source, Playing& p) {
    if (p.group == engine::SoundGroup::music && p.loop) {
        Mix_Music* music = Music(p.clip);
        if (!music) return false;
        if (musicOwner_ && musicOwner_ != source) playing_.erase(musicOwner_);
        if (mix_->Mix_PlayMusic(music, -1) != 0) return false;
        if (p.musicPosition > 0.0) mix_->Mix_SetMusicPosition(p.musicPosition);
        if (p.paused) mix_->Mix_PauseMusic();
        musicOwner_ = source;
        p.channel = -1;
        p.chunk = nullptr;
    } else {
        Mix_Chunk* chunk = Chunk(p.clip);
        if (!chunk) return false;
        int channel = mix_->Mix_PlayChannel(-1, chunk, p.loop ? -1 : 0);
        if (channel < 0) return false;  // every channel busy: this one sound is dropped
        // A channel reused from a finished sound must not be stopped by that sound's source.
        for (auto it = playing_.begin(); it != playing_.end();)
            it = it->first != source && it->second.onDevice && it->second.channel == channel
                     ? playing_.erase(it)
                     : std::next(it);
        if (p.paused) mix_->Mix_Pause(channel);
        p.channel = channel;
        p.chunk = chunk;
    }
    p.onDevice = true;
    ApplyVolume(p);
    return true;
}

void SdlAudio::Play(const void* source, const std::string& clipPath, engine::SoundGroup group, bool loop,
                    float volume) {
    if (!ok_) return;
    // A source has one sound at a time, so a new one replaces the old.
    Stop(source);
    Playing p;
    p.group = group;
    p.volume = volume;
    p.clip = clipPath;
    p.loop = loop;
    const bool heard = CanBeHeard(p);
    const std::uint64_t asked = SDL_GetPerformanceCounter();
    bool woke = false;
    if (!open_) {
        // Nothing to hear: a loop waits for its group to be switched on, a one-off is over.
        if (!heard || !(woke = Wake())) {
            if (loop) playing_[source] = p;
            return;
        }
    } else if (heard) {
        // The device is already running: the time is reset so that OnMix() notes the first buffer
        // after this request. When waking, OpenDevice() does this.
        firstMixAt_.store(0);
    }
    if (!Start(source, p)) return;
    if (!loop && p.chunk && mixRate_ > 0 && mixChannels_ > 0) {
        // The length follows from the bytes in the mix's format: 16-bit mono at 22050 Hz is 44100
        // bytes a second, so a chunk of 22050 bytes ends 500 ms from now. RestDueMs() uses it to
        // let one-offs play out.
        const double bytesPerSecond =
            static_cast<double>(mixRate_) * mixChannels_ * (SDL_AUDIO_BITSIZE(mixFormat_) / 8);
        p.endsAtMs = SDL_GetTicks64() + Ms(static_cast<double>(p.chunk->alen) / bytesPerSecond);
    }
    playing_[source] = p;
    if (heard) NoteAudiblePlay(asked, woke);
    Changed();
}

void SdlAudio::Pause(const void* source) {
    auto it = playing_.find(source);
    if (it == playing_.end()) return;
    Playing& p = it->second;
    // With the device closed only the flag changes; Start() applies it when the loop is put back.
    if (!p.onDevice) {
        p.paused = true;
        return;
    }
    if (!StillOurs(p)) return;
    if (p.channel < 0)
        mix_->Mix_PauseMusic();
    else
        mix_->Mix_Pause(p.channel);
    p.paused = true;
    Changed();
}

void SdlAudio::Resume(const void* source) {
    auto it = playing_.find(source);
    if (it == playing_.end()) return;
    Playing& p = it->second;
    if (!p.onDevice) {
        p.paused = false;
        const std::uint64_t asked = SDL_GetPerformanceCounter();
        if (CanBeHeard(p) && Wake()) NoteAudiblePlay(asked, true);
        return;
    }
    if (!StillOurs(p)) return;
    if (p.channel < 0)
        mix_->Mix_ResumeMusic();
    else
        mix_->Mix_Resume(p.channel);
    p.paused = false;
}

void SdlAudio::Stop(const void* source) {
    auto it = playing_.find(source);
    if (it == playing_.end()) return;
    // The channel may have gone silent or to another sound since, and that one must not be halted.
    if (StillOurs(it->second)) {
        if (it->second.channel < 0)
            mix_->Mix_HaltMusic();
        else
            mix_->Mix_HaltChannel(it->second.channel);
    }
    if (musicOwner_ == source) musicOwner_ = nullptr;
    playing_.erase(it);
    Changed();
}

void SdlAudio::SetGroupVolumeDb(engine::SoundGroup group, float decibels) {
    (group == engine::SoundGroup::music ? musicGain_ : effectsGain_) = DecibelsToGain(decibels);
    // The gain above is stored even without sound, so it holds for a device opened later.
    if (!ok_) return;
    if (!open_) {
        // A loop of that group switched back on wakes the device.
        for (const auto& [source, p] : playing_)
            if (p.group == group && CanBeHeard(p)) {
                const std::uint64_t asked = SDL_GetPerformanceCounter();
                if (Wake()) NoteAudiblePlay(asked, true);
                return;
            }
        return;
    }
    for (auto& [source, p] : playing_)
        if (p.group == group && StillOurs(p)) ApplyVolume(p);
    Changed();
}

void SdlAudio::RestWhenSilent(double afterSeconds) {
    SoundRestEvent();  // registered on this thread, before any timer sends it
    restAfter_ = std::max(0.0, afterSeconds);
    Changed();
}

// The quiet period counts from the last change or the end of the longest one-off, whichever is
// later. With a change at 10000 ms, a sound ending at 10500 and a rest after 2 s, the device is
// due to close at 12500.
std::uint64_t SdlAudio::RestDueMs() const {
    std::uint64_t quiet = quietFromMs_;
    for (const auto& [source, p] : playing_) quiet = std::max(quiet, p.endsAtMs);
    return quiet + Ms(restAfter_.value_or(0.0));
}

void SdlAudio::Changed() {
    if (!restAfter_ || !open_) return;
    quietFromMs_ = SDL_GetTicks64();
    ArmRestTimer(RestDueMs());
}

void SdlAudio::ArmRestTimer(std::uint64_t due) {
    const std::uint64_t now = SDL_GetTicks64();
    // A timer that fires before the rest is due (the rest was put off since) finds the device
    // still needed or the rest not yet due, and that Rest() sets another for what is left.
    if (due <= now || (timerDueMs_ > now && timerDueMs_ <= due)) return;
    if (SDL_AddTimer(static_cast<Uint32>(due - now), &SendRestEvent, nullptr) != 0) timerDueMs_ = due;
}

void SdlAudio::Rest() {
    if (!open_) return;
    // Must come before the closing, which discards a report still due.
    ReportFirstMix();
    if (!restAfter_ || Audible()) return;
    const std::uint64_t due = RestDueMs();
    if (SDL_GetTicks64() < due) {
        ArmRestTimer(due);
        return;
    }
    CloseToRest();
}

void SdlAudio::CloseToRest() {
    // Only the loops wait for the device; what else was on it cannot be heard and is over.
    for (auto it = playing_.begin(); it != playing_.end();) {
        Playing& p = it->second;
        // StillOurs() and the music position ask the mixer, so this pass must run before the halts
        // below.
        if (!p.loop || !StillOurs(p)) {
            if (musicOwner_ == it->first) musicOwner_ = nullptr;
            it = playing_.erase(it);
            continue;
        }
        if (p.channel < 0) {
            auto music = music_.find(p.clip);
            const double at =
                music != music_.end() && music->second ? mix_->Mix_GetMusicPosition(music->second) : 0.0;
            // SDL_mixer gives a negative position when it cannot tell; the music then starts from
            // its beginning.
            p.musicPosition = at > 0.0 ? at : 0.0;
        }
        p.onDevice = false;
        p.chunk = nullptr;
        ++it;
    }
    mix_->Mix_HaltChannel(-1);
    mix_->Mix_HaltMusic();
    // A piece of music is read for the mix it was opened with: it is opened again with the device.
    for (auto it = music_.begin(); it != music_.end();) {
        if (it->second) {
            mix_->Mix_FreeMusic(it->second);
            it = music_.erase(it);
        } else {
            ++it;
        }
    }
    mix_->Mix_CloseAudio();
    open_ = false;
    mixReportDue_ = false;
    if (watch_) watch_({DeviceNote::Kind::rest, 0.0, false, 0.0});
}

bool SdlAudio::Wake() {
    if (held_ || !mix_) return false;
    if (!OpenDevice()) {
        // Said once until the device comes back; the game goes on silent.
        if (!wakeFailed_) log_.Error(std::string("No sound: ") + Mix_GetError());
        wakeFailed_ = true;
        return false;
    }
    wakeFailed_ = false;
    if (watch_) watch_({DeviceNote::Kind::wake, 0.0, true, 0.0});
    // The sources are copied first because Start() can erase other entries of playing_; each is
    // then looked up again in case it has gone.
    std::vector<const void*> waiting;
    for (const auto& [source, p] : playing_) waiting.push_back(source);
    for (const void* source : waiting) {
        auto it = playing_.find(source);
        if (it != playing_.end() && !Start(source, it->second)) playing_.erase(source);
    }
    Changed();
    return true;
}

void SdlAudio::NoteAudiblePlay(std::uint64_t askedAt, bool woke) {
    playedAt_ = askedAt;
    playWoke_ = woke;
    mixReportDue_ = true;
}

void SdlAudio::ReportFirstMix() {
    if (!mixReportDue_) return;
    const std::uint64_t mixed = firstMixAt_.load();
    // No buffer has been mixed yet: the report stays due for a later call.
    if (mixed == 0) return;
    mixReportDue_ = false;
    const double perMs = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000.0;
    // Counter ticks become milliseconds: at 1,000,000 ticks a ms, a difference of 23,000,000 is 23
    // ms. The comparison keeps the unsigned subtraction from wrapping.
    const double ms = mixed > playedAt_ ? static_cast<double>(mixed - playedAt_) / perMs : 0.0;
    const double ago = static_cast<double>(SDL_GetPerformanceCounter() - playedAt_) / perMs;
    if (watch_) watch_({DeviceNote::Kind::mixed, ms, playWoke_, ago});
}

}  // namespace desktop
