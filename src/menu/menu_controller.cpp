#include "menu/menu_controller.h"

#include <string>

#include "core/keys.h"
#include "core/localization.h"
#include "core/screen_ui.h"
#include "core/sound_tags.h"
#include "platform/animation.h"
#include "platform/application.h"
#include "platform/ui.h"

namespace bay {

namespace {

// Canvas positions of the menu screen.
constexpr std::size_t kMainPanel = 0;
constexpr std::size_t kNewMessagePanel = 1;
constexpr std::size_t kMessagePanel = 2;
constexpr std::size_t kImprovementsPanel = 3;
constexpr std::size_t kAdventuresPanel = 4;
constexpr std::size_t kRaidsPanel = 5;
constexpr std::size_t kOptionsPanel = 6;
constexpr std::size_t kCreditsPanel = 7;
constexpr std::size_t kBlackPanel = 9;
// Main panel positions.
constexpr std::size_t kNavigationPanel = 1;
constexpr std::size_t kObjectivesPanel = 2;
constexpr std::size_t kStartButtonPanel = 3;
// Navigation buttons, in the order the story unlocks them.
constexpr std::size_t kImprovementsButton = 0;
constexpr std::size_t kAdventuresButton = 1;
constexpr std::size_t kRaidsButton = 2;

// Levels 11 and 15 raise their own story message until "Level Messages" holds them; level 1 raises its
// message on every visit.
constexpr int kFirstLevel = 1;
constexpr int kImprovementsLevel = 11;
constexpr int kAdventuresLevel = 15;
// The ship improvement that unlocks the raids.
constexpr int kRaidsShipImprovements = 6;
constexpr int kStartingHearts = 3;

// UI table entries.
constexpr std::size_t kLevelPrefixEntry = 0;
constexpr std::size_t kStartCaptionEntry = 1;

}  // namespace

std::string CounterText(int value) { return value >= 10 ? std::string(">9") : std::to_string(value); }

void MenuController::Awake() {
    canvas = App().FindObjectOfType<engine::Canvas>();
    messageBttnTemplate = App().LoadTemplate(kMessageButtonTemplate);
    if (!messageBttnTemplate && !App().TemplateExists(kMessageButtonTemplate))
        App().GetLog().Error("Missing template '" + std::string(kMessageButtonTemplate) + "'");
    if (!canvas) {
        App().GetLog().Error("The menu screen has no canvas");
        return;
    }
    engine::Element* root = &canvas->GetElement();
    engine::Element* main = ChildAt(root, kMainPanel);
    navigationPanel = ChildAt(main, kNavigationPanel);
    objectivesPanel = ChildAt(main, kObjectivesPanel);
    startGameBttnPanel = ChildAt(main, kStartButtonPanel);
    adventuresPanel = ChildAt(root, kAdventuresPanel);
    newMessagePanel = ChildAt(root, kNewMessagePanel);
    messagePanel = ChildAt(root, kMessagePanel);
    improvementsPanel = ChildAt(root, kImprovementsPanel);
    raidsPanel = ChildAt(root, kRaidsPanel);
    optionsPanel = ChildAt(root, kOptionsPanel);
    creditsPanel = ChildAt(root, kCreditsPanel);
    blackPanel = ChildAt(root, kBlackPanel);
}

void MenuController::Start() {
    CheckStoredValues();
    CheckActivePanels();
    CheckHearts();
    CheckHints();
    CheckLanguage();
}

void MenuController::Update() {
    if (App().GetInput().GetKeyDown(engine::Key::escape)) App().Quit();
}

void MenuController::CheckStoredValues() {
    auto& store = App().Store();
    level = store.HasKey(keys::kLevel) ? store.GetInt(keys::kLevel) : kFirstLevel;
    if (!store.HasKey(keys::kHearts)) {
        store.SetInt(keys::kHearts, kStartingHearts);
        store.Save();
    }
}

void MenuController::CheckActivePanels() {
    auto& store = App().Store();
    if (level == kImprovementsLevel || level == kAdventuresLevel) {
        // The level's own story message comes first; key-triggered ones wait for another level.
        if (store.GetInt(keys::kLevelMessages) != level) ShowMessageEffect();
    } else if (level == kFirstLevel) {
        SetShown(navigationPanel, false);
        SetShown(objectivesPanel, false);
        SetShown(startGameBttnPanel, false);
        ShowMessageEffect();
    } else if (store.HasKey(keys::kShowMessage6) || store.HasKey(keys::kShowMessage7) ||
               store.HasKey(keys::kShowMessage5)) {
        ShowMessageEffect();
    }
    // The navigation buttons are shown in the design; the story keeps them hidden until it gets there.
    if (level < kImprovementsLevel) SetShown(ChildAt(navigationPanel, kImprovementsButton), false);
    if (level < kAdventuresLevel) SetShown(ChildAt(navigationPanel, kAdventuresButton), false);
    if (store.GetInt(keys::kShipImprovements) < kRaidsShipImprovements)
        SetShown(ChildAt(navigationPanel, kRaidsButton), false);
}

void MenuController::CheckHearts() {
    SetLabelText(currentHeartsText, CounterText(App().Store().GetInt(keys::kHearts)));
}

void MenuController::CheckHints() {
    SetLabelText(currentHintsText, CounterText(App().Store().GetInt(keys::kHints)));
}

void MenuController::CheckLanguage() {
    LoadTextTable(App(), kUiTable, asset, UIelement);
    SetLabel(App(), currentLevelText, UIelement, kLevelPrefixEntry, std::to_string(level));
    SetLabel(App(), StartBttnText, UIelement, kStartCaptionEntry);
    SetLabelText(currentCoinsText, std::to_string(App().Store().GetInt(keys::kCoins)));
    // Every refresh after loot, a repair or a purchase comes here: the hearts and hints that loot
    // brings must show at once, with the coins, not on the next visit of the menu.
    CheckHearts();
    CheckHints();
}

void MenuController::CheckMessageIndicator() {
    if (!newMessagePanel || newMessagePanel->ActiveSelf() || newMessagePanel->ChildCount() == 0) return;
    if (startGameBttnPanel && startGameBttnPanel->ActiveInHierarchy()) return;
    newMessagePanel->SetActive(true);
    engine::PlayClip(newMessagePanel, kEnlargePanelClip);
}

void MenuController::ShowMessageEffect() {
    if (!newMessagePanel) return;
    if (messageBttnTemplate) {
        engine::Element* button = App().Instantiate(*messageBttnTemplate, *newMessagePanel);
        engine::PlayClip(button, kAttentionClip);
    }
    newMessagePanel->SetActive(true);
    engine::PlayClip(newMessagePanel, kEnlargePanelClip);
}

}  // namespace bay
