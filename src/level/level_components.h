#pragma once

namespace engine {
class ComponentRegistry;
}

namespace bay {

// The game screen's components: controller, level definition, answers, memory cards, level end
// screens and market.
void RegisterLevelComponents(engine::ComponentRegistry& registry);

}  // namespace bay
