#pragma once

namespace engine {
class ComponentRegistry;
}

namespace bay {

// Language and the music and sounds channels.
void RegisterCoreComponents(engine::ComponentRegistry& registry);

}  // namespace bay
