#pragma once

#include <string>
#include <string_view>

#include "platform/audio.h"
#include "platform/element.h"

namespace bay {

// -80 dB: the mixer's silence.
inline constexpr float kSilenceDb = -80.0f;
// 20 x log10(volume) in single precision: 1.0 gives 0 dB, 0.5 about -6.02 dB.
float VolumeToDecibels(float volume);

class Music;
class Sounds;

// The surviving music and sounds channels of this run.
struct SoundChannelsState {
    Music* musicInstance = nullptr;
    Sounds* soundsInstance = nullptr;
};

// The music channel: the first instance survives every screen load, applies the stored music
// settings to the mixer's "MusicVol" and keeps the music source it found at its start for the
// whole run; later ones destroy themselves. The music itself is one loop in which the menu's
// waltz and the game screen's shanty take turns, so nothing restarts at a change of screen.
class Music final : public engine::Component {
public:
    void Start() override;
    void OnDestroy() override;
    void CheckMusicOptions();
    void Pause();
    void Play();

    engine::AudioSource* music = nullptr;  // found by the tag "Music"
    std::string mixer = "MusicVol";        // the exposed mixer parameter of the music group
};

// The sound-effects channel, the same for "SoundsEnabled", "SoundsVolume" and "SoundsVol".
class Sounds final : public engine::Component {
public:
    void Start() override;
    void OnDestroy() override;
    void CheckSoundsOptions();

    std::string mixer = "SoundsVol";
};

}  // namespace bay
