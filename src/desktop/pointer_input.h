#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/geometry.h"

union SDL_Event;

namespace engine {
class Input;
}

namespace desktop {

// Mouse and touch as the game's one pointer, for the window and the page alike: the left button
// or one finger presses, drags and releases (the game decides on the release what was pressed); a
// second finger touching meanwhile is ignored, and so are the mouse events SDL makes up from
// touches. The right button is the game's right button.
class PointerInput {
public:
    // Maps a point in window coordinates (SDL's, before any pixel ratio) to the reference screen.
    using ToReference = std::function<engine::Vec2(float x, float y)>;

    // Feeds one event to `input`; true when it was a pointer event. `windowWidth` and
    // `windowHeight` turn a finger's 0..1 position into window coordinates.
    bool Handle(engine::Input& input, const SDL_Event& event, int windowWidth, int windowHeight,
                const ToReference& toReference);

private:
    bool leftHeld_ = false;
    std::optional<std::int64_t> finger_;  // the touch that plays
};

}  // namespace desktop
