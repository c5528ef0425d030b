/*
 * Fills one component registry by handing it to the engine's registration function and then to
 * each game subsystem's in turn. A component added inside one of those functions needs no change
 * here; a new subsystem needs its own call.
 */
#include "game/registration.h"

#include "ads/ads_components.h"
#include "core/core_components.h"
#include "devtools/devtools_components.h"
#include "expeditions/expeditions_components.h"
#include "improvements/improvements_components.h"
#include "level/level_components.h"
#include "menu/menu_components.h"
#include "platform/engine_components.h"
#include "platform/registry.h"

namespace bay {

void RegisterGameComponents(engine::ComponentRegistry& registry) {
    engine::RegisterEngineComponents(registry);
    RegisterCoreComponents(registry);
    RegisterMenuComponents(registry);
    RegisterLevelComponents(registry);
    RegisterImprovementsComponents(registry);
    RegisterExpeditionsComponents(registry);
    RegisterAdsComponents(registry);
    RegisterDevtoolsComponents(registry);
}

}  // namespace bay
