#pragma once

namespace engine {
class ComponentRegistry;
}

namespace bay {

// The rewarded-video buttons' controller and its reward kinds.
void RegisterAdsComponents(engine::ComponentRegistry& registry);

}  // namespace bay
