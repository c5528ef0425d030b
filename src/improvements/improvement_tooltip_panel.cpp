#include "improvements/improvement_tooltip_panel.h"

#include "core/localization.h"
#include "core/screen_ui.h"
#include "core/sound_tags.h"
#include "core/text_entries.h"
#include "improvements/improvement_price.h"
#include "improvements/improvements_panel.h"
#include "platform/application.h"
#include "platform/audio.h"

namespace bay {

namespace {

// The descriptions: one for the first ship improvements, one for the later ones, one for the last.
constexpr int kLastEarlyShip = 5;
constexpr int kLastSturdyShip = 8;

}  // namespace

void ImprovementTooltipPanel::Awake() {
    improvementsPanel = App().FindObjectOfType<ImprovementsPanel>();
    clickSound = App().FindSound(tags::kClick);
}

void ImprovementTooltipPanel::ShowContent() {
    LoadTextTable(App(), kImprovementsTable, asset, UIelement);
    const int id = currentImprovement;
    if (id <= kLastEarlyShip)
        SetLabel(App(), tooltipText, UIelement, entries::improvements::kEarlyShip);
    else if (id <= kLastSturdyShip)
        SetLabel(App(), tooltipText, UIelement, entries::improvements::kSturdyShip);
    else if (id < kShipImprovementCount)
        SetLabel(App(), tooltipText, UIelement, entries::improvements::kFlag);
    else if (IsCrewMember(id))
        SetLabel(App(), tooltipText, UIelement,
                 static_cast<std::size_t>(entries::improvements::kCrewDescriptions + id));
    // The completion IDs have nothing to describe: the text stays as it was.
}

void ImprovementTooltipPanel::ExitTooltipBttn() {
    engine::PlaySound(clickSound);
    SetShown(&GetElement(), false);
}

}  // namespace bay
