#pragma once

namespace engine {
class ComponentRegistry;
}

namespace bay {

// Language, the music and sounds channels, and the notice of failing saves.
void RegisterCoreComponents(engine::ComponentRegistry& registry);

}  // namespace bay
