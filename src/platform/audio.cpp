/*
 * Keeps mixer levels and the play state of sound sources and particle effects, passing sound
 * changes on to a backend when there is one. State and counts are updated before the backend is
 * looked up, so they read the same in a silent run. Effects use no backend; they only request
 * frames while they play.
 */
#include "platform/audio.h"

#include "platform/application.h"

namespace engine {

void AudioMixer::SetBackend(AudioBackend* backend) {
    backend_ = backend;
    if (!backend_) return;
    // Replays levels set before this backend was attached; a parameter never set is not sent.
    for (auto& [name, value] : values_) {
        if (name == kMusicVolumeParameter) backend_->SetGroupVolumeDb(SoundGroup::music, value);
        if (name == kSoundsVolumeParameter) backend_->SetGroupVolumeDb(SoundGroup::effects, value);
    }
}

void AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    auto it = values_.find(parameter);
    if (it == values_.end())
        values_.emplace(std::string(parameter), decibels);
    else
        it->second = decibels;
    // Counts calls, not changes: setting the same level twice gives 2.
    auto c = setCounts_.find(parameter);
    if (c == setCounts_.end())
        setCounts_.emplace(std::string(parameter), 1);
    else
        ++c->second;
    if (!backend_) return;
    if (parameter == kMusicVolumeParameter) backend_->SetGroupVolumeDb(SoundGroup::music, decibels);
    if (parameter == kSoundsVolumeParameter) backend_->SetGroupVolumeDb(SoundGroup::effects, decibels);
}

float AudioMixer::GetFloat(std::string_view parameter) const {
    auto it = values_.find(parameter);
    return it == values_.end() ? 0.0f : it->second;
}

bool AudioMixer::HasBeenSet(std::string_view parameter) const {
    return values_.find(parameter) != values_.end();
}

int AudioMixer::SetCount(std::string_view parameter) const {
    auto it = setCounts_.find(parameter);
    return it == setCounts_.end() ? 0 : it->second;
}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::OnDestroy() {
    // The backend knows a source by its address, so a playing or paused one is stopped before that
    // address goes stale.
    if (state_ != State::stopped)
        if (auto* b = App().GetAudio()) b->Stop(this);
    state_ = State::stopped;
}

void AudioSource::Play() {
    ++playCount_;
    state_ = State::playing;
    if (auto* b = App().GetAudio()) b->Play(this, clip, group, loop, volume);
}

void AudioSource::Pause() {
    if (state_ != State::playing) return;
    state_ = State::paused;
    if (auto* b = App().GetAudio()) b->Pause(this);
}

void AudioSource::Resume() {
    // A source already playing also lands here, so it is played anew and its play count rises.
    if (state_ != State::paused) {
        Play();
        return;
    }
    state_ = State::playing;
    if (auto* b = App().GetAudio()) b->Resume(this);
}

void AudioSource::Stop() {
    if (state_ == State::stopped) return;
    state_ = State::stopped;
    if (auto* b = App().GetAudio()) b->Stop(this);
}

void ParticleEffect::Play() {
    ++playCount_;
    playing_ = true;
    startedAt_ = App().GameTime();
    App().RequestFrameWithin(0.0);
}

void ParticleEffect::Update() {
    // Drawn from its age: every frame looks different while it plays.
    if (IsPlaying()) App().RequestFrameWithin(0.0);
}

bool ParticleEffect::IsPlaying() const {
    if (!playing_) return false;
    // A one-shot ends by age alone, with playing_ still true: at duration 1.5 it plays at 1.49 s
    // but not at 1.5 s.
    return loop || Age() < duration;
}

// Game time is in microseconds: a difference of 1500000 gives 1.5 s.
double ParticleEffect::Age() const { return static_cast<double>(App().GameTime() - startedAt_) / 1e6; }

}  // namespace engine
