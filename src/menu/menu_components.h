#pragma once

namespace engine {
class ComponentRegistry;
}

namespace bay {

// The menu screen's components, the developer letter and the instructions panel.
void RegisterMenuComponents(engine::ComponentRegistry& registry);

}  // namespace bay
