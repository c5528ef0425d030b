/*
 * Shows the two progress counters and lets the player pick the ship or crew view, or leave the
 * improvements screen. Awake must find the screen first, since the black panel used by the fades
 * comes from it. Choosing a view hides only this menu; leaving hides the whole screen.
 */
#include "improvements/improvements_menu_panel.h"

#include <string>

#include "core/keys.h"
#include "core/localization.h"
#include "core/screen_ui.h"
#include "core/sound_tags.h"
#include "improvements/improvement_price.h"
#include "improvements/improvements_panel.h"
#include "platform/application.h"
#include "platform/audio.h"

namespace bay {

void ImprovementsMenuPanel::Awake() {
    improvements = App().FindObjectOfType<ImprovementsPanel>();
    blackPanel = improvements ? improvements->BlackPanel() : nullptr;
    clickSound = App().FindSound(tags::kClick);
    CheckCounters();
}

// Reads the store itself instead of the screen's fields, so a purchase must be stored before the
// screen calls this.
void ImprovementsMenuPanel::CheckCounters() {
    auto& store = App().GetStore();
    SetLabelText(shipCounterText, CountOfText(store.GetInt(keys::kShipImprovements), kShipImprovementCount));
    SetLabelText(teamCounterText, CountOfText(store.GetInt(keys::kTeam), kCrewSize));
}

void ImprovementsMenuPanel::ShipBttn() { ChooseView(kShipView); }

void ImprovementsMenuPanel::TeamBttn() { ChooseView(kCrewView); }

void ImprovementsMenuPanel::ChooseView(int view) {
    engine::PlaySound(clickSound);
    if (improvements) {
        // The type is set first because ShowImprovementType draws whichever view it finds there.
        improvements->SetImprovementType(view);
        improvements->ShowImprovementType();
    }
    StartSequence(ClosePanel());
}

engine::Sequence ImprovementsMenuPanel::ClosePanel() {
    co_await FadeOut(blackPanel);
    SetShown(&GetElement(), false);
}

void ImprovementsMenuPanel::ExitBttn() {
    engine::PlaySound(clickSound);
    // Owned by the screen: hiding this menu inside it must not cut the sequence short.
    if (improvements)
        improvements->StartSequence(CloseEmprovements());
    else
        StartSequence(CloseEmprovements());
}

engine::Sequence ImprovementsMenuPanel::CloseEmprovements() {
    co_await FadeOut(blackPanel);
    // Without a screen object the menu's parent is hidden in its place. The menu itself is not
    // hidden here.
    SetShown(improvements ? &improvements->GetElement() : GetElement().Parent(), false);
}

}  // namespace bay
