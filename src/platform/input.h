#pragma once

#include <deque>
#include <set>
#include <variant>

#include "platform/geometry.h"

namespace engine {

class Element;

// Keys the game knows. Enter and Space both press the focused control; `backTab` is Shift+Tab;
// `fullscreen` (F11) is the window's own and does nothing in the engine.
enum class Key {
    escape,
    downArrow,
    upArrow,
    leftArrow,
    rightArrow,
    tab,
    backTab,
    enter,
    space,
    backspace,
    digit1,
    digit2,
    digit3,
    digit4,
    fullscreen,
};
enum class MouseButton { left = 0, right = 1 };

// Input of one frame. The front end queues events at any time; the application takes them at
// the start of a frame, so "went down in this frame" holds for that whole frame.
class Input {
public:
    // --- queued by the front end (window, harness, scenario) ---
    void QueueKeyDown(Key key) { queue_.push_back(KeyEvent{key}); }
    void QueueMouseButtonDown(MouseButton button) { queue_.push_back(ButtonEvent{button}); }
    // A press of the primary pointer at a point of the reference space.
    void QueuePointerDown(Vec2 at) { queue_.push_back(PointerEvent{PointerEvent::down, at}); }
    void QueuePointerMove(Vec2 at) { queue_.push_back(PointerEvent{PointerEvent::move, at}); }
    void QueuePointerUp(Vec2 at) { queue_.push_back(PointerEvent{PointerEvent::up, at}); }
    bool HasQueued() const { return !queue_.empty(); }

    // --- read by components during a frame ---
    bool GetKeyDown(Key key) const { return keysDown_.count(key) > 0; }
    bool GetMouseButtonDown(MouseButton button) const { return buttonsDown_.count(button) > 0; }

    // --- engine ---
    struct KeyEvent {
        Key key;
    };
    struct ButtonEvent {
        MouseButton button;
    };
    struct PointerEvent {
        enum Kind { down, move, up } kind;
        Vec2 at;
    };
    using Event = std::variant<KeyEvent, ButtonEvent, PointerEvent>;
    std::deque<Event> TakeQueued() {
        std::deque<Event> out;
        out.swap(queue_);
        return out;
    }
    void BeginFrame() {
        keysDown_.clear();
        buttonsDown_.clear();
    }
    void MarkKeyDown(Key key) { keysDown_.insert(key); }
    void MarkButtonDown(MouseButton button) { buttonsDown_.insert(button); }
    // The slider being dragged, if any.
    Element* dragging = nullptr;
    // The button, toggle or card the primary pointer went down on: it fires when the pointer
    // comes up over it again, and a drag that leaves it lets it go.
    Element* pressed = nullptr;

private:
    std::deque<Event> queue_;
    std::set<Key> keysDown_;
    std::set<MouseButton> buttonsDown_;
};

}  // namespace engine
