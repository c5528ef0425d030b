#pragma once

#include <cstdint>

namespace engine {
class Application;
}

namespace desktop {

// What the front end's loop needs to know to draw only when something changed. (When the game
// needs its next frame is the engine's to say: Application::NextFrameDue.)
struct MotionState {
    bool particles = false;       // particle effects are drawn (their look changes every frame)
    std::uint64_t signature = 0;  // everything drawn, folded together: a change means redraw
};

MotionState InspectMotion(engine::Application& app);

}  // namespace desktop
