/*
 * Until a device is attached, each call only edits the kept loops and volumes; afterwards it goes
 * straight to the device. Attach replays what was kept and empties both records.
 */
#include "web/late_audio.h"

#include <algorithm>
#include <utility>

namespace web {

void LateAudio::Attach(std::unique_ptr<engine::AudioBackend> device) {
    device_ = std::move(device);
    // With a null device the records stay, and calls go on being kept.
    if (!device_) return;
    // Volumes go first, so no loop starts before its group's kept level is set.
    for (const auto& [group, decibels] : std::exchange(volumes_, {}))
        device_->SetGroupVolumeDb(group, decibels);
    for (const Loop& loop : std::exchange(loops_, {})) {
        device_->Play(loop.source, loop.clip, loop.group, true, loop.volume);
        if (loop.paused) device_->Pause(loop.source);
    }
}

// The pointer goes into the vector, so it holds only until a loop is added or erased.
LateAudio::Loop* LateAudio::Find(const void* source) {
    auto it =
        std::find_if(loops_.begin(), loops_.end(), [source](const Loop& l) { return l.source == source; });
    return it == loops_.end() ? nullptr : &*it;
}

void LateAudio::Play(const void* source, const std::string& clipPath, engine::SoundGroup group, bool loop,
                     float volume) {
    if (device_) return device_->Play(source, clipPath, group, loop, volume);
    // A source plays one sound at a time: what it plays now replaces what it played before.
    Stop(source);
    // A one-off thus leaves its source with nothing to replay.
    if (loop) loops_.push_back({source, clipPath, group, volume, false});
}

void LateAudio::Pause(const void* source) {
    if (device_) return device_->Pause(source);
    if (Loop* l = Find(source)) l->paused = true;
}

void LateAudio::Resume(const void* source) {
    if (device_) return device_->Resume(source);
    if (Loop* l = Find(source)) l->paused = false;
}

void LateAudio::Stop(const void* source) {
    if (device_) return device_->Stop(source);
    std::erase_if(loops_, [source](const Loop& l) { return l.source == source; });
}

void LateAudio::SetGroupVolumeDb(engine::SoundGroup group, float decibels) {
    if (device_) return device_->SetGroupVolumeDb(group, decibels);
    // The latest value wins: -6 then -3 hands over only -3.
    volumes_[group] = decibels;
}

}  // namespace web
