#pragma once

#include <string>
#include <string_view>
#include <vector>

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

    // Chooses a language of the game's list, as its flag button does.
    void LanguageBttn(std::string_view code);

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
    // The row the flag buttons are laid out in, one for each language of the game's list, in
    // its order (screen designer).
    engine::Element* languageButtons = nullptr;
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
    struct FlagButton {
        std::string code;
        engine::Element* chosen = nullptr;  // the mark shown on the flag of the language in use
    };
    void BuildLanguageButtons();
    void SetLanguage(std::string_view code);
    // Sets a channel's slider, then its toggle, from the store; handlers run on every change.
    void ShowStoredChannel(std::string_view enabledKey, std::string_view volumeKey, engine::Slider* slider,
                           engine::Toggle* toggle);
    void ApplyMusic();
    void ApplySounds();

    std::vector<FlagButton> flags_;
};

}  // namespace bay
