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
// True for an element with a button, toggle, slider or click listener of its own.
bool HandlesPress(const Element& e);
// Delivers one queued event: keys and mouse buttons mark the frame, pointer events go to their
// targets, navigation keys move the focus or press through the pointer path.
void RouteInputEvent(Application& app, const Input::Event& event);
// A pointer event on its way to its target, as a tap or a focused key press sends it.
void RoutePointerEvent(Application& app, const Input::PointerEvent& pointer);
// A press and release at one point: what a tap, Enter on a focused control or a number key does.
void TapAt(Application& app, Vec2 at);

}  // namespace engine
