/*
 * Builds the row of flag buttons when the panel wakes, then at start shows the stored channel
 * settings and the texts of the current language. A changed switch or volume goes to the store and
 * is saved before Music or Sounds is told to check its options, because that call carries no
 * values. A language change also sets the running language, then has this panel, the menu and the
 * goals rewrite their texts. Leaving the panel runs as a sequence that waits for the fade before
 * anything is hidden or shown.
 */
#include "menu/options.h"

#include <algorithm>

#include "core/keys.h"
#include "core/languages.h"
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

// The two stored states of a channel. ShowStoredChannel takes another number as no setting and
// touches neither control.
constexpr int kOn = 1;
constexpr int kOff = 0;

// A flag button: its picture, its press, and a child "Chosen" shown while its language is in use.
constexpr std::string_view kFlagButtonTemplate = "Prefabs/UI/Buttons/Language Button";
constexpr std::string_view kChosenMark = "Chosen";
// A language named "English" gives an element named "English Button".
constexpr std::string_view kButtonSuffix = " Button";
// Between two flags of the row, in reference pixels.
constexpr float kFlagGap = 80.0f;

// Resizes an element and everything laid out inside it by `factor`, about its top left corner.
void ScaleLayout(engine::Element& element, float factor, bool root = true) {
    // The root's own x and y are places in the row and are set by BuildLanguageButtons; what lies
    // inside must move as it shrinks. At factor 0.5 a child at x 40 and 20 wide ends at x 20 and
    // 10 wide.
    if (!root) {
        element.rect.x *= factor;
        element.rect.y *= factor;
    }
    element.rect.w *= factor;
    element.rect.h *= factor;
    for (std::size_t i = 0; i < element.ChildCount(); ++i) ScaleLayout(*element.Child(i), factor, false);
}

// How far right of its own left edge an element and what lies in it reach (the chosen mark's
// tick stands out past the flag).
float Reach(const engine::Element& element) {
    float reach = element.Size().x;
    for (std::size_t i = 0; i < element.ChildCount(); ++i) {
        const engine::Element& child = *element.Child(i);
        // A child that fills its parent starts at the parent's left edge, so its rect's x counts
        // as 0. For a flag 100 wide whose mark stands at x 90 and is 30 wide, the reach is 120.
        reach = std::max(reach, (child.fillsParent ? 0.0f : child.rect.x) + Reach(child));
    }
    return reach;
}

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
    // Has to be done before Start, whose CheckLanguage shows and hides the marks collected here in
    // flags_.
    BuildLanguageButtons();
}

void Options::BuildLanguageButtons() {
    const std::vector<Language>& languages = GameLanguages(App()).All();
    if (!languageButtons || languages.empty()) return;
    auto flagTemplate = App().LoadTemplate(kFlagButtonTemplate);
    if (!flagTemplate) {
        App().GetLog().Error(std::string(kFlagButtonTemplate) +
                             " is missing: the languages cannot be chosen");
        return;
    }
    std::vector<engine::Element*> buttons;
    for (const Language& language : languages) {
        engine::Element* button = App().Instantiate(*flagTemplate, *languageButtons);
        // A button that could not be built leaves no hole: the layout below counts the buttons
        // that exist, not the languages.
        if (!button) continue;
        button->SetName(language.name + std::string(kButtonSuffix));
        if (auto* image = button->GetComponent<engine::Image>()) image->sprite.path = language.flag;
        if (auto* press = button->GetComponent<engine::Button>())
            press->onClick.Add([this, code = language.code] { LanguageBttn(code); });
        flags_.push_back({language.code, button->FindChild(kChosenMark)});
        buttons.push_back(button);
    }
    // The layout reads the first and last button and counts one gap fewer than buttons, so it
    // needs at least one.
    if (buttons.empty()) return;
    // Side by side, centred in the row, with room for the mark that stands out past the last
    // flag; smaller when the row cannot hold them at their size.
    const float count = static_cast<float>(buttons.size());
    // The buttons share one template, so the first one's size stands for them all.
    const engine::Vec2 flag = buttons.front()->Size();
    const engine::Vec2 row = languageButtons->Size();
    const float spread = count * flag.x + (count - 1.0f) * kFlagGap;
    const float overhang = std::max(0.0f, Reach(*buttons.back()) - flag.x);
    // Centring needs the overhang free on both sides, otherwise it is reserved on the right alone.
    // Three flags of 200 spread over 760; with an overhang of 20 a row of 1000 centres them from x
    // 120. A row of 780 is short of 800, so 780 is needed, the factor stays 1 and the flags start
    // at x 0. A row of 390 halves everything.
    const bool centred = spread + 2.0f * overhang <= row.x;
    const float needed = centred ? spread : spread + overhang;
    const float factor = needed > row.x ? row.x / needed : 1.0f;
    const float left = (row.x - needed * factor) / 2.0f;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (factor < 1.0f) ScaleLayout(*buttons[i], factor);
        // Gaps shrink with the flags. At factor 0.5 and left 0, the third flag of width 200 stands
        // at 2 * (200 + 80) * 0.5 = 280.
        buttons[i]->rect.x = left + static_cast<float>(i) * (flag.x + kFlagGap) * factor;
        buttons[i]->rect.y = (row.y - flag.y * factor) / 2.0f;
    }
    // Comes after the layout because the pictures are prepared at the size their elements have
    // now.
    App().PreparePictures(*languageButtons);
}

void Options::Start() {
    ShowStoredChannel(keys::kMusicEnabled, keys::kMusicVolume, musicSlider, musicToggle);
    ShowStoredChannel(keys::kSoundsEnabled, keys::kSoundsVolume, soundsSlider, soundsToggle);
    CheckLanguage();
}

void Options::ShowStoredChannel(std::string_view enabledKey, std::string_view volumeKey,
                                engine::Slider* slider, engine::Toggle* toggle) {
    auto& store = App().GetStore();
    // Read before the slider moves: the slider's handler can rewrite this flag, and the toggle
    // needs the value that was stored.
    int enabled = store.GetInt(enabledKey);
    if (enabled != kOn && enabled != kOff) return;  // leaves both controls as designed
    // The slider first: moving it switches the channel on, and the toggle then sets it back.
    if (slider) slider->SetValue(store.GetFloat(volumeKey));
    if (toggle) toggle->SetIsOn(enabled == kOn);
}

void Options::SetEngBttn() { LanguageBttn(kEnglish); }

void Options::SetRusBttn() { LanguageBttn(kRussian); }

// The two fixed-language handlers and the flag buttons all come through here, so the click sounds
// once per choice.
void Options::LanguageBttn(std::string_view code) {
    engine::PlaySound(clickSound);
    SetLanguage(code);
}

void Options::SetLanguage(std::string_view code) {
    // The running language changes before ChangeLang, since CheckLanguage compares the flags'
    // codes with it. A code that no flag has leaves all the marks hidden.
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
    // Moving the slider of a channel that is off switches it on. The toggle's own handler may then
    // run MusicToggle, which applies the music with the old volume; the new volume is stored after
    // that, and the last ApplyMusic brings it in. MusicToggle does not move the slider, so the two
    // cannot call each other in a loop.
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
    // The same order as in ChangeMusicVolume, with the sound channel's keys and toggle.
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
    // The labels below take their entries from UIelement, so the table of the current language is
    // loaded first.
    LoadTextTable(App(), kOptionsTable, asset, UIelement);
    SetLabel(App(), selectLanguageText, UIelement, entries::options::kSelectLanguage);
    SetLabel(App(), musicVolumeText, UIelement, entries::options::kMusicVolume);
    SetLabel(App(), soundsVolumeText, UIelement, entries::options::kSoundsVolume);
    SetLabel(App(), musicToggleText, UIelement, entries::options::kMusicToggle);
    SetLabel(App(), soundsToggleText, UIelement, entries::options::kSoundsToggle);
    SetLabel(App(), exitBttnText, UIelement, entries::options::kExit);
    SetLabel(App(), creditsBttnText, UIelement, entries::options::kCredits);
    const std::string& language = CurrentLanguage(App());
    for (const FlagButton& flag : flags_) SetShown(flag.chosen, flag.code == language);
}

void Options::ChangeLang() {
    CheckLanguage();
    if (menu) menu->CheckLanguage();
    if (objectives) objectives->CheckLanguage();
}

engine::Sequence Options::ClosePanel() {
    co_await FadeOut(blackPanel);
    // Hidden after the fade has been waited for, and before the menu looks at its message
    // indicator.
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
