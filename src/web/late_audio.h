#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio.h"

namespace web {

// The game's sound until the page's audio device is open: opening it (the browser's audio
// context) is one of the slowest steps of the start and nothing can be heard before the player's
// first tap anyway, so the page opens it after the first frame, once the sounds' own package has
// come. Until then the loops asked for (the menu's music) and the groups' volumes are kept and
// handed over when the device comes; a one-off sound asked for before is not played, as on a
// device no one can hear.
class LateAudio final : public engine::AudioBackend {
public:
    // From now on everything goes to `device`, which first gets the volumes and loops kept so far.
    void Attach(std::unique_ptr<engine::AudioBackend> device);
    bool Attached() const { return device_ != nullptr; }

    void Play(const void* source, const std::string& clipPath, engine::SoundGroup group, bool loop,
              float volume) override;
    void Pause(const void* source) override;
    void Resume(const void* source) override;
    void Stop(const void* source) override;
    void SetGroupVolumeDb(engine::SoundGroup group, float decibels) override;

private:
    struct Loop {
        const void* source = nullptr;
        std::string clip;
        engine::SoundGroup group = engine::SoundGroup::music;
        float volume = 1.0f;
        bool paused = false;
    };
    Loop* Find(const void* source);

    std::unique_ptr<engine::AudioBackend> device_;
    std::vector<Loop> loops_;  // in the order they were started
    std::map<engine::SoundGroup, float> volumes_;
};

}  // namespace web
