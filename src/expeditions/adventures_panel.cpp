/*
 * Runs the adventures panel from two stored values: how many adventures are left and when the next
 * refill is due. Awake and Start collect the menu's objects and draw the first state. While none
 * are left, Update rewrites the countdown and calls CheckTimer each frame until the refill comes.
 * Starting an adventure stores the drawn level and the lowered count, then fades out and loads the
 * game screen.
 */
#include "expeditions/adventures_panel.h"

#include <chrono>
#include <string>

#include "core/keys.h"
#include "core/localization.h"
#include "core/screen_ui.h"
#include "core/screens.h"
#include "core/sound_tags.h"
#include "core/text_entries.h"
#include "expeditions/expedition_time.h"
#include "level/game_manager.h"
#include "menu/menu_controller.h"
#include "platform/application.h"
#include "platform/audio.h"
#include "platform/ui.h"

namespace bay {

namespace {

// Entries of the "/UI" table.

constexpr std::size_t kStartBttnPanel = 4;

// Fixed text that does not follow kAdventuresPerDay, so the two have to be changed together.
constexpr std::string_view kCountSuffix = "/3";
constexpr std::chrono::hours kPeriod{24};

engine::Element* ParentOf(engine::Text* label) { return label ? label->GetElement().Parent() : nullptr; }

}  // namespace

void AdventuresPanel::Awake() {
    menu = App().FindObjectOfType<MenuController>();
    if (menu) level = menu->Level();
    startBttnPanel = GetElement().Child(kStartBttnPanel);
    clickSound = App().FindSound(tags::kClick);
}

void AdventuresPanel::Start() {
    if (menu) blackPanel = menu->BlackPanel();
    // CheckLanguage goes first because it loads the text table that CheckTimer takes its labels
    // from.
    CheckLanguage();
    CheckTimer();
}

void AdventuresPanel::Update() {
    if (!adventuresTimer) return;
    auto& app = App();
    const auto refill = ReadStoredDate(app, keys::kAdventureDate);
    // Written before CheckTimer, which puts the new count into this same label on a refill; the
    // other way round, the countdown would cover it.
    SetLabelText(adventuresCountText, CountdownText(refill - app.GetClock().LocalNow(), true));
    CheckTimer();
}

void AdventuresPanel::CheckLanguage() {
    LoadTextTable(App(), kUiTable, asset, UIelement);
    SetLabel(App(), yesBttnText, UIelement, entries::ui::kLetsGo);
    SetLabel(App(), noBttnText, UIelement, entries::ui::kBack);
}

void AdventuresPanel::CheckTimer() {
    auto& app = App();
    auto& store = app.GetStore();
    const auto now = app.GetClock().LocalNow();
    // No save here: the refill reaches storage with the next save of any part of the game.
    if (!store.HasKey(keys::kAdventureDate) || now > ReadStoredDate(app, keys::kAdventureDate)) {
        store.SetInt(keys::kAdventures, kAdventuresPerDay);
        // The stored date is the end of the period, counted from this look: a refill due Monday
        // 09:00 but first seen Wednesday 14:00 sets the next one for Thursday 14:00, and missed
        // days add nothing.
        WriteStoredDate(app, keys::kAdventureDate, now + kPeriod);
    }

    const int left = store.GetInt(keys::kAdventures);
    if (left <= 0) {
        SetLabel(app, part1Text, UIelement, entries::ui::kNoAdventuresLeft);
        SetShown(ParentOf(part2Text), false);
        adventuresTimer = true;
        SetShown(startBttnPanel, false);
        return;
    }
    adventuresTimer = false;
    SetLabel(app, part1Text, UIelement, entries::ui::kAdventureIntro);
    SetShown(ParentOf(part2Text), true);
    SetLabel(app, part2Text, UIelement, entries::ui::kAdventuresLeft);
    SetLabelText(adventuresCountText, std::to_string(left) + std::string(kCountSuffix));
    SetShown(startBttnPanel, true);
}

void AdventuresPanel::StartAdventureBttn() {
    engine::PlaySound(clickSound);
    auto& store = App().GetStore();
    // One of the levels already played: 1 to level - 1.
    store.SetInt(keys::kExtraLevel, App().GetRandom().Range(1, level));
    // Saved when the game screen starts.
    store.SetInt(keys::kAdventures, store.GetInt(keys::kAdventures) - 1);
    StartSequence(StartGame());
}

void AdventuresPanel::ClosePanelBttn() {
    engine::PlaySound(clickSound);
    StartSequence(ExitPanel());
}

engine::Sequence AdventuresPanel::StartGame() {
    PrepareGameScreen(App());
    co_await FadeOut(blackPanel);
    App().LoadScreen(kGameScreen);
}

engine::Sequence AdventuresPanel::ExitPanel() {
    co_await FadeOut(blackPanel);
    SetShown(&GetElement(), false);
}

}  // namespace bay
