#pragma once

#include <string>

#include "platform/element.h"
#include "platform/event.h"
#include "platform/geometry.h"
#include "platform/resources.h"

namespace engine {

// The root of a screen's user interface, laid out in the 1080x1920 reference space.
class Canvas final : public Component {
public:
    Color background{0.0f, 0.0f, 0.0f, 0.0f};
};

// A picture, or a plain coloured rectangle when it has none. It takes presses (and hides what is
// under it from them) unless `raycastTarget` is off.
class Image final : public Component {
public:
    Sprite sprite;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    bool raycastTarget = true;
    bool preserveAspect = false;
    float cornerRadius = 0.0f;  // for plain rectangles
};

// Font sizes a label may ask for, in reference pixels: the screen is 1080 wide, and a size far
// beyond it would make the renderer allocate without bound.
inline constexpr float kMinTextSize = 1.0f;
inline constexpr float kMaxTextSize = 1000.0f;

// A text label. Texts wrap at the element's width.
class Text final : public Component {
public:
    enum class Align { left, center, right };
    enum class VAlign { top, middle, bottom };

    std::string text;
    float size = 48.0f;
    Color color{0.15f, 0.1f, 0.05f, 1.0f};
    Align align = Align::center;
    VAlign valign = VAlign::middle;
    bool wrap = true;
    bool bold = false;
    Color outline{0.0f, 0.0f, 0.0f, 0.0f};  // drawn when its alpha is above 0
};

// A pressable control: its click handlers run when the player presses it while it is
// interactable.
class Button final : public Component {
public:
    bool interactable = true;
    Event<> onClick;
    int ClickCount() const { return clicks_; }
    // A press routed to this button.
    void Press();

private:
    int clicks_ = 0;
};

// An on/off switch. Setting it from code runs its change handlers when the value changes.
class Toggle final : public Component {
public:
    void Awake() override { ShowGraphic(); }
    bool IsOn() const { return isOn; }
    void SetIsOn(bool value);
    void Press() { SetIsOn(!isOn); }

    bool isOn = true;
    bool interactable = true;
    Element* graphic = nullptr;  // shown while on
    Event<bool> onValueChanged;

private:
    void ShowGraphic();
};

// A horizontal slider between minValue and maxValue. Setting it from code runs its change
// handlers when the value changes.
class Slider final : public Component {
public:
    void Awake() override { ShowValue(); }
    float Value() const { return value; }
    void SetValue(float v);
    // A press or drag at a point of the reference space.
    void DragTo(Vec2 at);

    float value = 1.0f;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool interactable = true;
    Element* fill = nullptr;    // stretched to the value
    Element* handle = nullptr;  // moved to the value
    Event<float> onValueChanged;

private:
    void ShowValue();
};

// Makes its element and everything under it ignore presses, or take them again.
class InputBlockingGroup final : public Component {
public:
    bool TakesPresses() const { return takesPresses; }
    void SetTakesPresses(bool takes) { takesPresses = takes; }
    bool takesPresses = true;
};

// Lines up the shown children one after another, in list order.
class Layout final : public Component {
public:
    enum class Direction { vertical, horizontal };
    void Update() override { Arrange(); }
    void Arrange();

    Direction direction = Direction::vertical;
    float spacing = 20.0f;
    float padding = 0.0f;
    bool center = true;  // centre the line of children across the other axis
};

// Shows `standIn` exactly while `target` is hidden: a locked placeholder in the place of
// something the player has not reached yet.
class StandIn final : public Component {
public:
    void Start() override { Apply(); }
    void Update() override { Apply(); }
    void Apply();

    Element* target = nullptr;
    Element* standIn = nullptr;
};

// A picture that turns with time, e.g. a loading mark; purely decorative.
class Spinner final : public Component {
public:
    void Update() override;
    float degreesPerSecond = 90.0f;
};

}  // namespace engine
