#pragma once

namespace engine {
class ComponentRegistry;
}

namespace bay {

// The raids and adventures panels' components, their designer fields and handlers.
void RegisterExpeditionsComponents(engine::ComponentRegistry& registry);

}  // namespace bay
