/*
 * Builds the menu from the canvas's fixed child order and the values in the store. Awake resolves
 * the panels that other menu components fetch through the accessors, so it has to run before they
 * ask. Start reads the level first, because the panel checks and the level label both use it.
 * CheckLanguage doubles as the general refresh of texts and counters. ShowMessageEffect raises the
 * message indicator with a new button, while CheckMessageIndicator only brings back one that
 * already holds a button.
 */
#include "menu/menu_controller.h"

#include <string>

#include "core/keys.h"
#include "core/localization.h"
#include "core/screen_layout.h"
#include "core/screen_ui.h"
#include "core/sound_tags.h"
#include "core/text_entries.h"
#include "improvements/improvement_price.h"
#include "platform/animation.h"
#include "platform/application.h"
#include "platform/ui.h"

namespace bay {

namespace {

// Written only when the store has no hearts entry, so a stored 0 stays 0.
constexpr int kStartingHearts = 3;

}  // namespace

// Keeps the label within two characters for counts from 0 up: 9 gives "9", while 10 and 250 both
// give ">9".
std::string CounterText(int value) { return value >= 10 ? std::string(">9") : std::to_string(value); }

void MenuController::Awake() {
    canvas = App().FindObjectOfType<engine::Canvas>();
    messageBttnTemplate = App().LoadTemplate(kMessageButtonTemplate);
    if (!messageBttnTemplate && !App().TemplateExists(kMessageButtonTemplate))
        App().GetLog().Error("Missing template '" + std::string(kMessageButtonTemplate) + "'");
    // Without a canvas the panel pointers stay null, which is why the message methods test
    // newMessagePanel first.
    if (!canvas) {
        App().GetLog().Error("The menu screen has no canvas");
        return;
    }
    engine::Element* root = &canvas->GetElement();
    // The lookups below go by child index, so moving a child in the design would put a different
    // panel behind these pointers.
    CheckLayout(*root, menu_screen::kFile, menu_screen::kLayout);
    engine::Element* main = ChildAt(root, menu_screen::kMainPanel);
    navigationPanel = ChildAt(main, menu_screen::kNavigationPanel);
    objectivesPanel = ChildAt(main, menu_screen::kObjectivesPanel);
    startGameBttnPanel = ChildAt(main, menu_screen::kStartButtonPanel);
    adventuresPanel = ChildAt(root, menu_screen::kAdventuresPanel);
    newMessagePanel = ChildAt(root, menu_screen::kNewMessagePanel);
    messagePanel = ChildAt(root, menu_screen::kMessagePanel);
    improvementsPanel = ChildAt(root, menu_screen::kImprovementsPanel);
    raidsPanel = ChildAt(root, menu_screen::kRaidsPanel);
    optionsPanel = ChildAt(root, menu_screen::kOptionsPanel);
    creditsPanel = ChildAt(root, menu_screen::kCreditsPanel);
    blackPanel = ChildAt(root, menu_screen::kBlackPanel);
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
    auto& store = App().GetStore();
    // A missing level falls back to the first story level in memory only. Unlike the hearts, it is
    // not written to the store.
    level = store.HasKey(keys::kLevel) ? store.GetInt(keys::kLevel) : story_levels::kFirst;
    if (!store.HasKey(keys::kHearts)) {
        store.SetInt(keys::kHearts, kStartingHearts);
        store.Save();
    }
}

void MenuController::CheckActivePanels() {
    auto& store = App().GetStore();
    // The branches exclude each other, so one start-up adds at most one message button. On these
    // two levels the message keys are not consulted, even when kLevelMessages already equals the
    // level.
    if (level == story_levels::kImprovements || level == story_levels::kAdventures) {
        // The level's own story message comes first; key-triggered ones wait for another level.
        if (store.GetInt(keys::kLevelMessages) != level) ShowMessageEffect();
    } else if (level == story_levels::kFirst) {
        SetShown(navigationPanel, false);
        SetShown(objectivesPanel, false);
        // With the start button hidden, CheckMessageIndicator is free to raise the indicator
        // again, as it gives up while that button is visible.
        SetShown(startGameBttnPanel, false);
        ShowMessageEffect();
    } else if (store.HasKey(keys::kShowMessage6) || store.HasKey(keys::kShowMessage7) ||
               store.HasKey(keys::kShowMessage5)) {
        ShowMessageEffect();
    }
    // The navigation buttons are shown in the design; the story keeps them hidden until it gets there.
    if (level < story_levels::kImprovements)
        SetShown(ChildAt(navigationPanel, menu_screen::kImprovementsButton), false);
    if (level < story_levels::kAdventures)
        SetShown(ChildAt(navigationPanel, menu_screen::kAdventuresButton), false);
    // The raids button depends on the stored ship improvements and not on the level, so it can
    // stay hidden however far the player has come.
    if (store.GetInt(keys::kShipImprovements) < kRaidsShipImprovements)
        SetShown(ChildAt(navigationPanel, menu_screen::kRaidsButton), false);
}

void MenuController::CheckHearts() {
    SetLabelText(currentHeartsText, CounterText(App().GetStore().GetInt(keys::kHearts)));
}

void MenuController::CheckHints() {
    SetLabelText(currentHintsText, CounterText(App().GetStore().GetInt(keys::kHints)));
}

void MenuController::CheckLanguage() {
    LoadTextTable(App(), kUiTable, asset, UIelement);
    SetLabel(App(), currentLevelText, UIelement, entries::ui::kLevel, std::to_string(level));
    SetLabel(App(), StartBttnText, UIelement, entries::ui::kOnward);
    // Coins are written in full, without the cap that CounterText puts on hearts and hints.
    SetLabelText(currentCoinsText, std::to_string(App().GetStore().GetInt(keys::kCoins)));
    // Every refresh after loot, a repair or a purchase comes here: the hearts and hints that loot
    // brings must show at once, with the coins, not on the next visit of the menu.
    CheckHearts();
    CheckHints();
}

void MenuController::CheckMessageIndicator() {
    // An indicator already up is left alone, so its clip does not restart, and one without a
    // message button is not raised empty.
    if (!newMessagePanel || newMessagePanel->ActiveSelf() || newMessagePanel->ChildCount() == 0) return;
    if (startGameBttnPanel && startGameBttnPanel->ActiveInHierarchy()) return;
    newMessagePanel->SetActive(true);
    engine::PlayClip(newMessagePanel, kEnlargePanelClip);
}

void MenuController::ShowMessageEffect() {
    if (!newMessagePanel) return;
    // If the template did not load, the indicator is still raised, but gains no button.
    if (messageBttnTemplate) {
        engine::Element* button = App().Instantiate(*messageBttnTemplate, *newMessagePanel);
        engine::PlayClip(button, kAttentionClip);
    }
    newMessagePanel->SetActive(true);
    engine::PlayClip(newMessagePanel, kEnlargePanelClip);
}

}  // namespace bay
