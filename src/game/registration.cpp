#include "game/registration.h"

#include "core/core_components.h"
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
}

}  // namespace bay
