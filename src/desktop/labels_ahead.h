#pragma once

#include <vector>

#include "desktop/text_cache.h"

namespace engine {
class Application;
}

namespace desktop {

// The labels of the screen on show that the next frame draws at the window's own scale: those of
// shown elements that nothing scales (a label in a pulse or a pop is made when it is drawn).
// They point into the tree, which must stay as it is while they are used.
std::vector<TextCache::LabelAhead> LabelsAtRest(const engine::Application& app);

}  // namespace desktop
