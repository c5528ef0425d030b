#include "core/sound_channels.h"

#include <cmath>

#include "core/keys.h"
#include "core/sound_tags.h"
#include "platform/application.h"

namespace bay {

namespace {

// Applies one channel's stored switch and volume to its mixer parameter; creates missing keys.
void ApplyChannelOptions(engine::Application& app, std::string_view enabledKey, std::string_view volumeKey,
                         std::string_view parameter) {
    auto& store = app.GetStore();
    if (!store.HasKey(enabledKey)) {
        store.SetInt(enabledKey, 1);
        store.Save();
    }
    if (!store.HasKey(volumeKey)) {
        store.SetFloat(volumeKey, 1.0f);
        store.Save();
    }
    int enabled = store.GetInt(enabledKey);
    if (enabled == 1)
        app.GetMixer().SetFloat(parameter, VolumeToDecibels(store.GetFloat(volumeKey)));
    else if (enabled == 0)
        app.GetMixer().SetFloat(parameter, kSilenceDb);
}

// The object to keep across screens: the root the component's element hangs from.
engine::Element& RootOf(engine::Element& e) {
    engine::Element* at = &e;
    while (at->Parent()) at = at->Parent();
    return *at;
}

}  // namespace

float VolumeToDecibels(float volume) { return 20.0f * std::log10(volume); }

void Music::Start() {
    music = App().FindSound(tags::kMusic);
    auto& channels = App().State<SoundChannelsState>();
    if (channels.musicInstance) {
        App().Destroy(GetElement());
        App().GetLog().Write("One Music Destroyed");
        return;
    }
    channels.musicInstance = this;
    App().KeepAcrossScreens(RootOf(GetElement()));
    CheckMusicOptions();
    // The surviving channel starts its music once and keeps that source for the whole run, so
    // the music plays on across screens; later screens' music objects never sound.
    if (music && !music->IsPlaying()) music->Play();
}

void Music::OnDestroy() {
    auto& channels = App().State<SoundChannelsState>();
    if (channels.musicInstance == this) channels.musicInstance = nullptr;
}

void Music::CheckMusicOptions() {
    ApplyChannelOptions(App(), keys::kMusicEnabled, keys::kMusicVolume, mixer);
}

void Music::Pause() {
    if (music) music->Pause();
}

void Music::Play() {
    if (music) music->Resume();
}

void Sounds::Start() {
    auto& channels = App().State<SoundChannelsState>();
    if (channels.soundsInstance) {
        App().Destroy(GetElement());
        App().GetLog().Write("One Sounds Destroyed");
        return;
    }
    channels.soundsInstance = this;
    App().KeepAcrossScreens(RootOf(GetElement()));
    CheckSoundsOptions();
}

void Sounds::OnDestroy() {
    auto& channels = App().State<SoundChannelsState>();
    if (channels.soundsInstance == this) channels.soundsInstance = nullptr;
}

void Sounds::CheckSoundsOptions() {
    ApplyChannelOptions(App(), keys::kSoundsEnabled, keys::kSoundsVolume, mixer);
}

}  // namespace bay
