#include "improvements/improvements_menu_panel.h"

#include <string>

#include "core/keys.h"
#include "core/localization.h"
#include "core/screen_ui.h"
#include "core/sound_tags.h"
#include "improvements/improvements_panel.h"
#include "platform/application.h"
#include "platform/audio.h"

namespace bay {

namespace {

constexpr std::string_view kShipSuffix = "/10";
constexpr std::string_view kCrewSuffix = "/6";

}  // namespace

void ImprovementsMenuPanel::Awake() {
    improvements = App().FindObjectOfType<ImprovementsPanel>();
    blackPanel = improvements ? improvements->BlackPanel() : nullptr;
    clickSound = App().FindSound(tags::kClick);
    CheckCounters();
}

void ImprovementsMenuPanel::CheckCounters() {
    auto& store = App().Store();
    SetLabelText(shipCounterText,
                 std::to_string(store.GetInt(keys::kShipImprovements)) + std::string(kShipSuffix));
    SetLabelText(teamCounterText, std::to_string(store.GetInt(keys::kTeam)) + std::string(kCrewSuffix));
}

void ImprovementsMenuPanel::ShipBttn() { ChooseView(kShipView); }

void ImprovementsMenuPanel::TeamBttn() { ChooseView(kCrewView); }

void ImprovementsMenuPanel::ChooseView(int view) {
    engine::PlaySound(clickSound);
    if (improvements) {
        improvements->SetImprovementType(view);
        improvements->ShowImprovementType();
    }
    StartSequence(ClosePanel());
}

engine::Sequence ImprovementsMenuPanel::ClosePanel() {
    FadeOut(blackPanel);
    co_await engine::Wait(1.0);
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
    FadeOut(blackPanel);
    co_await engine::Wait(1.0);
    SetShown(improvements ? &improvements->GetElement() : GetElement().Parent(), false);
}

}  // namespace bay
