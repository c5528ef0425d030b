#include "improvements/improvement_tooltip_panel.h"

#include "core/localization.h"
#include "core/screen_ui.h"
#include "core/sound_tags.h"
#include "improvements/improvement_price.h"
#include "improvements/improvements_panel.h"
#include "platform/application.h"
#include "platform/audio.h"

namespace bay {

namespace {

// "/Improvements" entries of the descriptions: three for the ship, one per crew member.
constexpr std::size_t kEarlyShipEntry = 22;   // improvements 1 to 6
constexpr std::size_t kSturdyShipEntry = 23;  // improvements 7 to 9
constexpr std::size_t kFlagEntry = 24;        // improvement 10
constexpr int kCrewEntry = 22;                // + crew ID (32 to 37)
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
        SetLabel(App(), tooltipText, UIelement, kEarlyShipEntry);
    else if (id <= kLastSturdyShip)
        SetLabel(App(), tooltipText, UIelement, kSturdyShipEntry);
    else if (id < kShipImprovementCount)
        SetLabel(App(), tooltipText, UIelement, kFlagEntry);
    else if (IsCrewMember(id))
        SetLabel(App(), tooltipText, UIelement, static_cast<std::size_t>(kCrewEntry + id));
    // The completion IDs have nothing to describe: the text stays as it was.
}

void ImprovementTooltipPanel::ExitTooltipBttn() {
    engine::PlaySound(clickSound);
    SetShown(&GetElement(), false);
}

}  // namespace bay
