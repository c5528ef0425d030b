/*
 * Turns SDL mouse and finger events into pointer down, move and up calls on the game's input, with
 * positions mapped by the caller's function. Two fields carry state between events: one tells
 * whether the left button is held, the other which finger owns the pointer. Events must therefore
 * arrive in order at the same object. Ignored pointer events still return true.
 */
#include "desktop/pointer_input.h"

#include <SDL2/SDL.h>

#include "platform/input.h"

namespace desktop {

bool PointerInput::Handle(engine::Input& input, const SDL_Event& ev, int windowWidth, int windowHeight,
                          const ToReference& toReference) {
    switch (ev.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (ev.button.which == SDL_TOUCH_MOUSEID) return true;  // touches arrive as finger events
            if (ev.button.button == SDL_BUTTON_LEFT) {
                leftHeld_ = true;
                input.QueuePointerDown(
                    toReference(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)));
            } else if (ev.button.button == SDL_BUTTON_RIGHT) {
                input.QueueMouseButtonDown(engine::MouseButton::right);
            }
            return true;
        case SDL_MOUSEMOTION:
            // Movement counts only as a drag, so hovering without the left button queues nothing.
            if (ev.motion.which == SDL_TOUCH_MOUSEID || !leftHeld_) return true;
            input.QueuePointerMove(
                toReference(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y)));
            return true;
        case SDL_MOUSEBUTTONUP:
            if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) return true;
            leftHeld_ = false;
            input.QueuePointerUp(
                toReference(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)));
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The first finger claims the pointer. If 5 and then 6 touch, 6 stays ignored even
            // after 5 lifts, until it touches down anew.
            if (ev.type == SDL_FINGERDOWN && !finger_) finger_ = ev.tfinger.fingerId;
            if (!finger_ || *finger_ != ev.tfinger.fingerId) return true;
            // SDL gives finger positions as fractions: 0.25 across an 800 wide window is 200.
            engine::Vec2 at = toReference(ev.tfinger.x * static_cast<float>(windowWidth),
                                          ev.tfinger.y * static_cast<float>(windowHeight));
            if (ev.type == SDL_FINGERDOWN) input.QueuePointerDown(at);
            if (ev.type == SDL_FINGERMOTION) input.QueuePointerMove(at);
            if (ev.type == SDL_FINGERUP) {
                input.QueuePointerUp(at);
                finger_.reset();
            }
            return true;
        }
        default:
            return false;
    }
}

}  // namespace desktop
