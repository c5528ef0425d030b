/*
 * Turns presses, drags and assigned values into control state and places the elements that show
 * it. Toggle and Slider keep one order: leave if nothing changes, store, update the picture, run
 * the handlers, so a handler meets the new state already shown. Layout, StandIn and Spinner do
 * their work afresh on each update.
 */
#include "platform/ui.h"

#include <algorithm>

#include "platform/application.h"

namespace engine {

void Button::Press() {
    if (!interactable) return;
    ++clicks_;
    onClick.Invoke();
}

void Toggle::SetIsOn(bool value) {
    if (value == isOn) return;
    isOn = value;
    ShowGraphic();
    onValueChanged.Invoke(isOn);
}

void Toggle::ShowGraphic() {
    if (graphic) graphic->SetActive(isOn);
}

void Slider::SetValue(float v) {
    // Clamped before comparing, so asking for 5 on a slider already at its maximum of 1 runs no
    // handlers.
    v = std::clamp(v, minValue, maxValue);
    if (v == value) return;
    value = v;
    ShowValue();
    onValueChanged.Invoke(value);
}

void Slider::DragTo(Vec2 at) {
    RectF r = GetElement().WorldRect();
    if (r.w <= 0.0f) return;
    float t = std::clamp((at.x - r.x) / r.w, 0.0f, 1.0f);
    SetValue(minValue + t * (maxValue - minValue));
}

void Slider::ShowValue() {
    float span = maxValue - minValue;
    float t = span > 0.0f ? (value - minValue) / span : 0.0f;
    Vec2 size = GetElement().Size();
    if (fill) {
        fill->fillsParent = false;
        fill->rect = {0.0f, fill->rect.y, size.x * t, fill->rect.h > 0 ? fill->rect.h : size.y};
    }
    // Centred on the value: a slider 400 wide at t = 0.25 with a handle 40 wide gives x = 100 - 20
    // = 80.
    if (handle) handle->rect.x = size.x * t - handle->rect.w * 0.5f;
}

void Layout::Arrange() {
    Element& e = GetElement();
    Vec2 size = e.Size();
    float at = padding;
    for (std::size_t i = 0; i < e.ChildCount(); ++i) {
        Element* c = e.Child(i);
        // A hidden child takes neither room nor spacing, so the ones after it close the gap.
        if (!c->ActiveSelf()) continue;
        c->fillsParent = false;
        if (direction == Direction::vertical) {
            c->rect.y = at;
            if (center) c->rect.x = (size.x - c->rect.w) * 0.5f;
            at += c->rect.h + spacing;
        } else {
            c->rect.x = at;
            if (center) c->rect.y = (size.y - c->rect.h) * 0.5f;
            at += c->rect.w + spacing;
        }
    }
}

void StandIn::Apply() {
    if (standIn) standIn->SetActive(!(target && target->ActiveSelf()));
}

void Spinner::Update() {
    GetElement().rotation += degreesPerSecond * App().DeltaTime();
    App().RequestFrameWithin(0.0);
}

}  // namespace engine
