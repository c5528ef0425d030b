#pragma once

#include "platform/input.h"

namespace engine {

class Application;
class Element;

// The front-most shown element at a point that takes presses: later siblings lie on top of
// earlier ones and children on top of their parent. Elements under an input-blocking group that
// ignores presses are passed over.
Element* HitTest(const Application& app, Vec2 at);
// The element whose handler a press at this point reaches, or null when none takes it.
Element* PressTarget(const Application& app, Vec2 at);
// Delivers one queued event: keys and mouse buttons mark the frame, presses reach their target.
void RouteInputEvent(Application& app, const Input::Event& event);

}  // namespace engine
