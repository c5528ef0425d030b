#pragma once

namespace engine {
class ComponentRegistry;
}

namespace bay {

// The developers' own tools: screenshots, store reset and restart, and their developer-mode gate.
void RegisterDevtoolsComponents(engine::ComponentRegistry& registry);

}  // namespace bay
