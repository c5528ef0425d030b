/*
 * Shows three goals, each as a count towards its target or as reached. Start loads the captions,
 * then reads the ship and crew counts, and only then draws the progress, which depends on them.
 * The level comes from the menu controller instead of the store.
 */
#include "menu/objectives_panel.h"

#include <string>

#include "core/game_rules.h"
#include "core/keys.h"
#include "core/localization.h"
#include "core/screen_ui.h"
#include "core/sound_tags.h"
#include "core/text_entries.h"
#include "menu/menu_controller.h"
#include "platform/application.h"

namespace bay {

namespace {

constexpr int kLevelsGoal = rules::kLevelsGoal;
constexpr int kShipGoal = rules::kShipGoal;
constexpr int kCrewGoal = rules::kCrewGoal;

// Children of a goal element: 1 and 3 while open, 2 the reached mark.
constexpr std::size_t kOpenLook = 1;
constexpr std::size_t kReachedMark = 2;
constexpr std::size_t kOpenLookToo = 3;

void ShowCounter(engine::Text* counter, int value, int goal) {
    SetLabelText(counter, CountOfText(value, goal));
}

void MarkReached(engine::Element* goal) {
    SetShown(ChildAt(goal, kOpenLook), false);
    SetShown(ChildAt(goal, kOpenLookToo), false);
    SetShown(ChildAt(goal, kReachedMark), true);
}

}  // namespace

void ObjectivesPanel::Awake() {
    // The goals are the first three children in this order, so a child inserted before them would
    // shift all three.
    goal_1 = GetElement().Child(0);
    goal_2 = GetElement().Child(1);
    goal_3 = GetElement().Child(2);
    menu = App().FindObjectOfType<MenuController>();
}

void ObjectivesPanel::Start() {
    CheckLanguage();
    CheckStoredValues();
    CheckProgress();
}

void ObjectivesPanel::CheckLanguage() {
    LoadTextTable(App(), kObjectivesTable, asset, UIelement);
    SetLabel(App(), goal_1Text, UIelement, entries::objectives::kLevelsGoal);
    SetLabel(App(), goal_2Text, UIelement, entries::objectives::kShipGoal);
    SetLabel(App(), goal_3Text, UIelement, entries::objectives::kCrewGoal);
}

void ObjectivesPanel::CheckStoredValues() {
    auto& store = App().GetStore();
    if (store.HasKey(keys::kShipImprovements)) shipRepairing = store.GetInt(keys::kShipImprovements);
    if (store.HasKey(keys::kTeam)) {
        // The presence of the key is enough to show goal 3, even with a stored count of 0.
        SetShown(goal_3, true);
        teamMates = store.GetInt(keys::kTeam);
    }
}

void ObjectivesPanel::CheckProgress() {
    // Without a menu the level is 0, which skips goal 1. The menu's own value is 1 until its Start
    // has read the store.
    int level = menu ? menu->Level() : 0;
    // Goal 1 counts the levels passed; a level below 1 leaves it alone.
    if (level >= 1) {
        if (level <= kLevelsGoal) {
            // Being on a level means the ones before it are passed: level 1 shows 0, level
            // kLevelsGoal shows one short of the target, and the next level marks the goal
            // reached.
            ShowCounter(goal_1CounterText, level - 1, kLevelsGoal);
        } else {
            MarkReached(goal_1);
            SetShown(goal_2, true);
        }
    }
    // The counter covers 0 up to one below the target. A count at the target or above it, or a
    // negative one, takes the reached branch.
    if (shipRepairing >= 0 && shipRepairing < kShipGoal)
        ShowCounter(goal_2CounterText, shipRepairing, kShipGoal);
    else
        MarkReached(goal_2);
    if (teamMates >= 0 && teamMates < kCrewGoal)
        ShowCounter(goal_3CounterText, teamMates, kCrewGoal);
    else
        MarkReached(goal_3);
}

}  // namespace bay
