#pragma once

#include <string_view>

#include "core/text_table.h"
#include "platform/element.h"
#include "platform/sequence.h"
#include "platform/text_asset.h"

namespace engine {
class AudioSource;
class Slider;
class Text;
class Toggle;
}  // namespace engine

namespace bay {

class MenuController;
class Music;
class ObjectivesPanel;
class Sounds;

// The options panel: language, music and sound switches and volumes, and the way to the credits.
// Every change is applied and saved at once.
class Options final : public engine::Component {
public:
    void Awake() override;
    void Start() override;

    // --- handlers ---
    void SetEngBttn();
    void SetRusBttn();
    void MusicToggle(bool enabled);
    void SoundsToggle(bool enabled);
    void ChangeMusicVolume(float volume);
    void ChangeSoundsVolume(float volume);
    void ExitBttn();
    void creditsBttn();

    // The seven labels, and the mark on the flag of the language in use.
    void CheckLanguage();
    // Rewrites the texts on show: this panel, the menu's labels and the goals.
    void ChangeLang();
    engine::Sequence ClosePanel();
    engine::Sequence OpenCreditsPanel();

    engine::Text* selectLanguageText = nullptr;
    engine::Text* musicVolumeText = nullptr;
    engine::Text* soundsVolumeText = nullptr;
    engine::Text* musicToggleText = nullptr;
    engine::Text* soundsToggleText = nullptr;
    engine::Text* exitBttnText = nullptr;
    engine::Text* creditsBttnText = nullptr;
    engine::Toggle* musicToggle = nullptr;
    engine::Toggle* soundsToggle = nullptr;
    engine::Slider* musicSlider = nullptr;
    engine::Slider* soundsSlider = nullptr;
    // Marks on the flag buttons, shown on the flag of the language in use (screen designer).
    engine::Element* englishChosen = nullptr;
    engine::Element* russianChosen = nullptr;
    engine::AudioSource* clickSound = nullptr;
    Music* music = nullptr;
    Sounds* sounds = nullptr;
    engine::TextAsset asset;
    XMLSettings UIelement;
    MenuController* menu = nullptr;
    engine::Element* blackPanel = nullptr;
    engine::Element* creditsPanel = nullptr;
    ObjectivesPanel* objectives = nullptr;

private:
    void SetLanguage(std::string_view code);
    // Sets a channel's slider, then its toggle, from the store; handlers run on every change.
    void ShowStoredChannel(std::string_view enabledKey, std::string_view volumeKey, engine::Slider* slider,
                           engine::Toggle* toggle);
    void ApplyMusic();
    void ApplySounds();
};

}  // namespace bay
