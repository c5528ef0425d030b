#pragma once

namespace engine {
class ComponentRegistry;
}

namespace bay {

// The improvements screen's components, as the menu screen's file names them.
void RegisterImprovementsComponents(engine::ComponentRegistry& registry);

}  // namespace bay
