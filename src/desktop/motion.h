#pragma once

#include <cstdint>

namespace engine {
class Application;
}

namespace desktop {

// What the front end's loop needs to know to sleep when nothing changes.
struct MotionState {
    bool animating = false;       // a clip, a particle effect or a spinner plays, a slider is dragged
    bool waiting = false;         // timed sequences are live or a screen load is pending
    bool particles = false;       // particle effects are drawn (their look changes every frame)
    std::uint64_t signature = 0;  // everything drawn, folded together: a change means redraw
};

MotionState InspectMotion(engine::Application& app);

}  // namespace desktop
