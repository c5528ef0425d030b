/*
 * Ties the names that content files use to the members of the four improvements components, so
 * that a file can fill their fields and its buttons can call their handlers. The quoted names are
 * the link to the content: changing one means changing the files that use it, while a C++ member
 * can be renamed freely.
 */
#include "improvements/improvements_components.h"

#include "improvements/improvement_button.h"
#include "improvements/improvement_tooltip_panel.h"
#include "improvements/improvements_menu_panel.h"
#include "improvements/improvements_panel.h"
#include "platform/registry.h"
#include "platform/ui.h"

namespace bay {

void RegisterImprovementsComponents(engine::ComponentRegistry& r) {
    // The crew pictures are registered as fields, but the ship stages are not: the panel reaches
    // those by child index below the ship panel.
    r.Add<ImprovementsPanel>("ImprovementsPanel")
        .Field("headerText", &ImprovementsPanel::headerText)
        .Field("improvementsCounterText", &ImprovementsPanel::improvementsCounterText)
        .Field("exitBttnText", &ImprovementsPanel::exitBttnText)
        .Field("exitMenuBttnText", &ImprovementsPanel::exitMenuBttnText)
        .Field("menuBttnText", &ImprovementsPanel::menuBttnText)
        .Field("coinsCountText", &ImprovementsPanel::coinsCountText)
        .Field("teamMenuBttn", &ImprovementsPanel::teamMenuBttn)
        .Field("parrotPanel", &ImprovementsPanel::parrotPanel)
        .Field("quartermasterPanel", &ImprovementsPanel::quartermasterPanel)
        .Field("lookoutPanel", &ImprovementsPanel::lookoutPanel)
        .Field("boatswainPanel", &ImprovementsPanel::boatswainPanel)
        .Field("cutthroatPanel", &ImprovementsPanel::cutthroatPanel)
        .Field("thugPanel", &ImprovementsPanel::thugPanel)
        .Handler("ArrowBttn", &ImprovementsPanel::ArrowBttn)
        .Handler("ExitBttn", &ImprovementsPanel::ExitBttn)
        .Handler("ImprovementsMenuBttn", &ImprovementsPanel::ImprovementsMenuBttn);

    // The improvement ID is not a field here, because the panel sets it in code on each button it
    // creates.
    r.Add<ImprovementButton>("ImprovementButton")
        .Field("improvementText", &ImprovementButton::improvementText)
        .Field("improvementCostText", &ImprovementButton::improvementCostText)
        .Handler("Press", &ImprovementButton::Press)
        .Handler("hintBttn", &ImprovementButton::hintBttn);

    // The ID to describe comes from the button whose hint was pressed, so only the text is filled
    // from content.
    r.Add<ImprovementTooltipPanel>("ImprovementTooltipPanel")
        .Field("tooltipText", &ImprovementTooltipPanel::tooltipText)
        .Handler("ExitTooltipBttn", &ImprovementTooltipPanel::ExitTooltipBttn);

    // The screen, the black panel and the click sound are left out because Awake looks them up.
    r.Add<ImprovementsMenuPanel>("ImprovementsMenuPanel")
        .Field("shipCounterText", &ImprovementsMenuPanel::shipCounterText)
        .Field("teamCounterText", &ImprovementsMenuPanel::teamCounterText)
        .Handler("ShipBttn", &ImprovementsMenuPanel::ShipBttn)
        .Handler("TeamBttn", &ImprovementsMenuPanel::TeamBttn)
        .Handler("ExitBttn", &ImprovementsMenuPanel::ExitBttn);
}

}  // namespace bay
