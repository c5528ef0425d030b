#pragma once

namespace engine {
class ComponentRegistry;
}

namespace bay {

// Every component type the game's content files may name: the engine's and each subsystem's.
// main() and the tests both build their registry with it.
void RegisterGameComponents(engine::ComponentRegistry& registry);

}  // namespace bay
