#include "menu/options.h"

#include "core/keys.h"
#include "core/localization.h"
#include "core/screen_ui.h"
#include "core/sound_channels.h"
#include "core/sound_tags.h"
#include "core/text_entries.h"
#include "menu/menu_controller.h"
#include "menu/objectives_panel.h"
#include "platform/application.h"
#include "platform/audio.h"
#include "platform/ui.h"

namespace bay {

namespace {

constexpr int kOn = 1;
constexpr int kOff = 0;

}  // namespace

void Options::Awake() {
    clickSound = App().FindSound(tags::kClick);
    music = App().FindObjectOfType<Music>();
    sounds = App().FindObjectOfType<Sounds>();
    menu = App().FindObjectOfType<MenuController>();
    if (menu) {
        blackPanel = menu->BlackPanel();
        creditsPanel = menu->CreditsPanel();
    }
    // Absent while the goals are hidden (on the first level).
    objectives = App().FindObjectOfType<ObjectivesPanel>();
}

void Options::Start() {
    ShowStoredChannel(keys::kMusicEnabled, keys::kMusicVolume, musicSlider, musicToggle);
    ShowStoredChannel(keys::kSoundsEnabled, keys::kSoundsVolume, soundsSlider, soundsToggle);
    CheckLanguage();
}

void Options::ShowStoredChannel(std::string_view enabledKey, std::string_view volumeKey,
                                engine::Slider* slider, engine::Toggle* toggle) {
    auto& store = App().GetStore();
    int enabled = store.GetInt(enabledKey);
    if (enabled != kOn && enabled != kOff) return;  // leaves both controls as designed
    // The slider first: moving it switches the channel on, and the toggle then sets it back.
    if (slider) slider->SetValue(store.GetFloat(volumeKey));
    if (toggle) toggle->SetIsOn(enabled == kOn);
}

void Options::SetEngBttn() {
    engine::PlaySound(clickSound);
    SetLanguage(kEnglish);
}

void Options::SetRusBttn() {
    engine::PlaySound(clickSound);
    SetLanguage(kRussian);
}

void Options::SetLanguage(std::string_view code) {
    CurrentLanguage(App()) = std::string(code);
    App().GetStore().SetString(keys::kLanguage, code);
    App().GetStore().Save();
    ChangeLang();
}

void Options::MusicToggle(bool enabled) {
    engine::PlaySound(clickSound);
    App().GetStore().SetInt(keys::kMusicEnabled, enabled ? kOn : kOff);
    App().GetStore().Save();
    ApplyMusic();
}

void Options::SoundsToggle(bool enabled) {
    engine::PlaySound(clickSound);
    App().GetStore().SetInt(keys::kSoundsEnabled, enabled ? kOn : kOff);
    App().GetStore().Save();
    ApplySounds();
}

void Options::ChangeMusicVolume(float volume) {
    auto& store = App().GetStore();
    if (store.GetInt(keys::kMusicEnabled) == kOff) {
        store.SetInt(keys::kMusicEnabled, kOn);
        if (musicToggle) musicToggle->SetIsOn(true);
    }
    store.SetFloat(keys::kMusicVolume, volume);
    store.Save();
    ApplyMusic();
}

void Options::ChangeSoundsVolume(float volume) {
    auto& store = App().GetStore();
    if (store.GetInt(keys::kSoundsEnabled) == kOff) {
        store.SetInt(keys::kSoundsEnabled, kOn);
        if (soundsToggle) soundsToggle->SetIsOn(true);
    }
    store.SetFloat(keys::kSoundsVolume, volume);
    store.Save();
    ApplySounds();
}

void Options::ApplyMusic() {
    if (music) music->CheckMusicOptions();
}

void Options::ApplySounds() {
    if (sounds) sounds->CheckSoundsOptions();
}

void Options::ExitBttn() {
    engine::PlaySound(clickSound);
    StartSequence(ClosePanel());
}

void Options::creditsBttn() {
    engine::PlaySound(clickSound);
    StartSequence(OpenCreditsPanel());
}

void Options::CheckLanguage() {
    LoadTextTable(App(), kOptionsTable, asset, UIelement);
    SetLabel(App(), selectLanguageText, UIelement, entries::options::kSelectLanguage);
    SetLabel(App(), musicVolumeText, UIelement, entries::options::kMusicVolume);
    SetLabel(App(), soundsVolumeText, UIelement, entries::options::kSoundsVolume);
    SetLabel(App(), musicToggleText, UIelement, entries::options::kMusicToggle);
    SetLabel(App(), soundsToggleText, UIelement, entries::options::kSoundsToggle);
    SetLabel(App(), exitBttnText, UIelement, entries::options::kExit);
    SetLabel(App(), creditsBttnText, UIelement, entries::options::kCredits);
    const std::string& language = CurrentLanguage(App());
    SetShown(englishChosen, language == kEnglish);
    SetShown(russianChosen, language == kRussian);
}

void Options::ChangeLang() {
    CheckLanguage();
    if (menu) menu->CheckLanguage();
    if (objectives) objectives->CheckLanguage();
}

engine::Sequence Options::ClosePanel() {
    co_await FadeOut(blackPanel);
    GetElement().SetActive(false);
    if (menu) menu->CheckMessageIndicator();
}

engine::Sequence Options::OpenCreditsPanel() {
    co_await FadeOut(blackPanel);
    // Closing the credits returns to the menu, not here.
    SetShown(creditsPanel, true);
    GetElement().SetActive(false);
}

}  // namespace bay
