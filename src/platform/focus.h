#pragma once

#include <optional>
#include <vector>

#include "platform/element.h"
#include "platform/geometry.h"
#include "platform/input.h"

namespace engine {

class Application;

// The back or exit control of its panel: Backspace (and a gamepad's B) presses it while it would
// take a press.
class BackControl final : public Component {};

// A control that a number key presses: key 1 presses the control with number 1, and so on.
class NumberKey final : public Component {
public:
    int number = 0;
};

// An area played by pointing rather than by choosing controls, such as two pictures to compare:
// keyboard and gamepad players move a crosshair over it and press where it stands. The controls
// that lie inside it take no focus ring of their own (the ring would give their places away).
class CrosshairArea final : public Component {
public:
    float step = 30.0f;  // reference pixels per arrow press
};

// One place the focus can stand: a control, or a crosshair area.
struct FocusStop {
    Element* element = nullptr;
    RectF rect;
    bool area = false;
};

// The focus stops that would take a press now, in screen order: rows from top to bottom, each
// from left to right. A control counts when a press at its centre would reach it, so a panel on
// top, an input-blocking group or the black panel leaves out what lies under it.
std::vector<FocusStop> FocusStops(const Application& app);

// Keyboard and gamepad play over the same input path as a tap: Tab, Shift+Tab and the arrows move
// the focus over the stops, Enter and Space press the focused control (a tap at its centre) or
// the crosshair's point, Backspace presses the back control on top, number keys press their
// controls. The ring shows from the first navigation key until the next pointer press.
class Focus {
public:
    void OnKey(Application& app, Key key);
    // A pointer press: the ring steps aside, the focus stays for the next key.
    void Hide() { visible_ = false; }
    // After each frame: a focused control that went away gives the focus back to it when it
    // returns (after the black panel), to the nearest stop among the same controls (a card
    // turned, an option gone), or to the first stop of a panel or screen new to the ring.
    void Refresh(const Application& app);

    // What the front end draws.
    struct View {
        RectF ring;                     // around the focused control or area
        std::optional<Vec2> crosshair;  // on a focused crosshair area
    };
    std::optional<View> Shown() const;
    // The focused control or area while the ring shows, else null.
    Element* Focused() const { return visible_ && live_ ? focused_.Get() : nullptr; }

private:
    void Move(Application& app, const std::vector<FocusStop>& stops, Key key);
    void Press(Application& app, const std::vector<FocusStop>& stops);
    void FocusOn(const FocusStop& stop);
    const FocusStop* Current(const std::vector<FocusStop>& stops) const;

    bool visible_ = false;
    bool live_ = false;  // the focused stop was found among the stops at the last refresh
    ElementHandle focused_;
    RectF lastRect_;
    bool onArea_ = false;
    std::vector<ElementHandle> lastStops_;
    ElementHandle crosshairArea_;
    Vec2 crosshair_;
};

}  // namespace engine
