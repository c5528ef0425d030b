/*
 * Shows one improvement for sale and passes its purchase on to the improvements screen.
 * CheckCurrentImprovement copies the coins and the price into fields, and Press decides from those
 * copies, so the button must be redrawn after the coins change. The ID has to be set before either
 * runs.
 */
#include "improvements/improvement_button.h"

#include <string>

#include "core/keys.h"
#include "core/localization.h"
#include "core/screen_ui.h"
#include "core/sound_tags.h"
#include "core/text_entries.h"
#include "improvements/improvement_price.h"
#include "improvements/improvement_tooltip_panel.h"
#include "improvements/improvements_panel.h"
#include "platform/application.h"
#include "platform/audio.h"
#include "platform/ui.h"

namespace bay {

namespace {

// Children of the template's root.
constexpr std::size_t kTooltipButton = 1;

}  // namespace

void ImprovementButton::Start() {
    improvementsPanel = Screen();
    tooltipPanel = improvementsPanel ? improvementsPanel->TooltipPanel() : nullptr;
    CheckCurrentImprovement();
    clickSound = App().FindSound(tags::kClick);
}

// The screen is kept once found; a failed search is repeated at the next call.
// CheckCurrentImprovement comes through here because it may run before Start.
ImprovementsPanel* ImprovementButton::Screen() {
    if (!improvementsPanel) improvementsPanel = App().FindObjectOfType<ImprovementsPanel>();
    return improvementsPanel;
}

engine::Element* ImprovementButton::PriceGroup() const {
    return improvementCostText ? improvementCostText->GetElement().Parent() : nullptr;
}

void ImprovementButton::CheckCurrentImprovement() {
    coinsCount = App().GetStore().GetInt(keys::kCoins);
    LoadTextTable(App(), kImprovementsTable, asset, UIelement);
    // The view settles what ID 10 means: the first crew member in the crew view, the finished line
    // in the ship view. ID 16 is neither ship nor crew, so it ends as completed in both.
    const int view = Screen() ? improvementsPanel->ImprovementType() : kShipView;
    const int id = currentImprovement;
    if (IsShipImprovement(id) || (view == kCrewView && IsCrewMember(id))) {
        currentCost = ImprovementPrice::Of(id);
        // The crew ID is added whole, not counted from zero: member 12 reads entry kCrewNames +
        // 12.
        const int nameEntry =
            (IsShipImprovement(id) ? entries::improvements::kShipNames : entries::improvements::kCrewNames) +
            id;
        SetLabel(App(), improvementText, UIelement, static_cast<std::size_t>(nameEntry));
        SetLabelText(improvementCostText, std::to_string(currentCost));
        return;
    }
    // A finished line: nothing more to buy or describe.
    SetLabel(App(), improvementText, UIelement, entries::improvements::kCompleted);
    SetShown(PriceGroup(), false);
    SetShown(GetElement().Child(kTooltipButton), false);
    if (auto* group = GetElement().GetComponent<engine::InputBlockingGroup>()) group->SetTakesPresses(false);
}

void ImprovementButton::Press() {
    engine::PlaySound(clickSound);
    // Having exactly the price is enough: at a price of 50, 50 coins buy and 49 are refused.
    if (currentCost > coinsCount) {
        // Refused until the screen redraws the button; the player may press again to the same end.
        SetLabel(App(), improvementText, UIelement, entries::improvements::kNotEnoughCoins);
        SetShown(PriceGroup(), false);
        return;
    }
    if (tooltipPanel && tooltipPanel->ActiveSelf()) SetShown(tooltipPanel, false);
    if (improvementsPanel) improvementsPanel->BuyImprovementBttn(currentImprovement);
}

void ImprovementButton::hintBttn() {
    engine::PlaySound(clickSound);
    if (!tooltipPanel) return;
    if (tooltipPanel->ActiveSelf()) {
        SetShown(tooltipPanel, false);
        return;
    }
    SetShown(tooltipPanel, true);
    if (auto* tooltip = tooltipPanel->GetComponent<ImprovementTooltipPanel>()) {
        // The ID goes in first, because ShowContent picks the description from it.
        tooltip->SetCurrentImprovement(currentImprovement);
        tooltip->ShowContent();
    }
}

}  // namespace bay
