/*
 * Makes the raids and adventures panels known to the component registry, tying their text labels
 * and button methods to string names. The child panels, the menu and the click sound are not
 * registered here: each panel looks them up itself in Awake.
 */
#include "expeditions/expeditions_components.h"

#include "expeditions/adventures_panel.h"
#include "expeditions/raids_panel.h"
#include "platform/registry.h"
#include "platform/ui.h"

namespace bay {

void RegisterExpeditionsComponents(engine::ComponentRegistry& r) {
    // RaidBttn serves one button with two jobs, starting a raid or opening the loot; the panel's
    // raidBttn value picks which.
    r.Add<RaidsPanel>("RaidsPanel")
        .Field("firstRaidMessageText", &RaidsPanel::firstRaidMessageText)
        .Field("secondRaidMessageText", &RaidsPanel::secondRaidMessageText)
        .Field("lootText", &RaidsPanel::lootText)
        .Field("lootCountText", &RaidsPanel::lootCountText)
        .Field("extraHintsCountText", &RaidsPanel::extraHintsCountText)
        .Field("extraHeartsCountText", &RaidsPanel::extraHeartsCountText)
        .Field("regularBttnText", &RaidsPanel::regularBttnText)
        .Field("takeLootBttnText", &RaidsPanel::takeLootBttnText)
        .Field("doubleLootBttnText", &RaidsPanel::doubleLootBttnText)
        .Field("fixForAdsBttnText", &RaidsPanel::fixForAdsBttnText)
        .Field("fixForCoinsBttnText", &RaidsPanel::fixForCoinsBttnText)
        .Field("exitBttnText", &RaidsPanel::exitBttnText)
        .Handler("RaidBttn", &RaidsPanel::RaidBttn)
        .Handler("TakeLootBttn", &RaidsPanel::TakeLootBttn)
        .Handler("Fix4CoinsBttn", &RaidsPanel::Fix4CoinsBttn)
        .Handler("ExitBttn", &RaidsPanel::ExitBttn);

    // part2Text needs a holder element of its own, because CheckTimer hides the label's parent and
    // would take anything else in it along.
    r.Add<AdventuresPanel>("AdventuresPanel")
        .Field("part1Text", &AdventuresPanel::part1Text)
        .Field("part2Text", &AdventuresPanel::part2Text)
        .Field("yesBttnText", &AdventuresPanel::yesBttnText)
        .Field("noBttnText", &AdventuresPanel::noBttnText)
        .Field("adventuresCountText", &AdventuresPanel::adventuresCountText)
        .Handler("StartAdventureBttn", &AdventuresPanel::StartAdventureBttn)
        .Handler("ClosePanelBttn", &AdventuresPanel::ClosePanelBttn);
}

}  // namespace bay
