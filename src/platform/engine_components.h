#pragma once

namespace engine {

class ComponentRegistry;

// The engine's own component types that content files may name: UI, animation, sound, effects.
void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace engine
