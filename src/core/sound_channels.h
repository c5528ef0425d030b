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

// The music channel: the first instance survives every screen load and applies the stored music
// settings to the mixer's "MusicVol"; later ones destroy themselves. Each screen names its own
// piece on its music object; a later instance hands that piece to the survivor before it goes, so
// the menu and the game screen each have their tune on the one surviving channel.
class Music final : public engine::Component {
public:
    void Start() override;
    void OnDestroy() override;
    void CheckMusicOptions();
    void Pause();
    void Play();
    // Moves the channel to another piece, from its start; the same piece plays on undisturbed.
    // A paused channel stays silent until Play.
    void ChangePiece(const std::string& clip);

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
