#include "platform/input_routing.h"

#include "platform/application.h"
#include "platform/ui.h"

namespace engine {

namespace {

bool IgnoresPresses(const Element& e) {
    for (auto* g : e.GetComponents<InputBlockingGroup>())
        if (!g->TakesPresses()) return true;
    return false;
}

bool TakesPresses(const Element& e) {
    if (HandlesPress(e)) return true;
    for (auto* img : e.GetComponents<Image>())
        if (img->raycastTarget) return true;
    return false;
}

Element* HitIn(Element& e, Vec2 at) {
    if (!e.ActiveSelf() || e.IsDestroyed() || IgnoresPresses(e)) return nullptr;
    for (std::size_t i = e.ChildCount(); i-- > 0;)
        if (Element* hit = HitIn(*e.Child(i), at)) return hit;
    if (TakesPresses(e) && e.WorldRect().Contains(at)) return &e;
    return nullptr;
}

bool Alive(const Element* e) { return e && !e->IsDestroyed() && e->ActiveInHierarchy(); }

// A release over the element the pointer went down on: its button, toggle and click listeners
// fire, as a touch screen's tap does.
void Click(Element& target) {
    if (auto* b = target.GetComponent<Button>()) {
        b->Press();
    } else if (auto* t = target.GetComponent<Toggle>()) {
        if (t->interactable) t->Press();
    }
    if (target.IsDestroyed()) return;
    // Components that listen for clicks on their element (a memory card) hear it too.
    std::vector<Component*> listeners;
    for (const auto& c : target.Components())
        if (c->HandlesPointerClick()) listeners.push_back(c.get());
    for (Component* c : listeners)
        if (!c->GetElement().IsDestroyed()) c->OnPointerClick();
}

}  // namespace

bool HandlesPress(const Element& e) {
    if (e.GetComponent<Button>() || e.GetComponent<Toggle>() || e.GetComponent<Slider>()) return true;
    for (const auto& c : e.Components())
        if (c->HandlesPointerClick()) return true;
    return false;
}

Element* HitTest(const Application& app, Vec2 at) {
    const auto& screen = app.ScreenRoots();
    for (std::size_t i = screen.size(); i-- > 0;)
        if (Element* hit = HitIn(*screen[i], at)) return hit;
    const auto& persistent = app.PersistentRoots();
    for (std::size_t i = persistent.size(); i-- > 0;)
        if (Element* hit = HitIn(*persistent[i], at)) return hit;
    return nullptr;
}

Element* PressTarget(const Application& app, Vec2 at) {
    // A press on a picture or label inside a button reaches the button.
    for (Element* e = HitTest(app, at); e; e = e->Parent())
        if (HandlesPress(*e)) return e;
    return nullptr;
}

void RoutePointerEvent(Application& app, const Input::PointerEvent& pointer) {
    Input& input = app.GetInput();
    switch (pointer.kind) {
        case Input::PointerEvent::down: {
            input.pressed = nullptr;
            Element* target = PressTarget(app, pointer.at);
            if (!target) return;
            if (auto* s = target->GetComponent<Slider>()) {
                // A slider follows the pointer from the moment it goes down.
                if (s->interactable) {
                    input.dragging = target;
                    s->DragTo(pointer.at);
                }
                return;
            }
            input.pressed = target;
            return;
        }
        case Input::PointerEvent::move:
            if (Alive(input.dragging))
                if (auto* s = input.dragging->GetComponent<Slider>()) s->DragTo(pointer.at);
            // Sliding off a button lets it go: coming back does not arm it again.
            if (input.pressed && (!Alive(input.pressed) || PressTarget(app, pointer.at) != input.pressed))
                input.pressed = nullptr;
            return;
        case Input::PointerEvent::up: {
            input.dragging = nullptr;
            Element* pressed = input.pressed;
            input.pressed = nullptr;
            // The target is asked again: a group that began to ignore presses, or a panel that
            // came up in between, takes the release from the button.
            if (Alive(pressed) && PressTarget(app, pointer.at) == pressed) {
                Click(*pressed);
            }
            return;
        }
    }
}

void TapAt(Application& app, Vec2 at) {
    RoutePointerEvent(app, {Input::PointerEvent::down, at});
    RoutePointerEvent(app, {Input::PointerEvent::up, at});
}

void RouteInputEvent(Application& app, const Input::Event& event) {
    Input& input = app.GetInput();
    if (auto* key = std::get_if<Input::KeyEvent>(&event)) {
        input.MarkKeyDown(key->key);
        app.GetFocus().OnKey(app, key->key);
        return;
    }
    if (auto* button = std::get_if<Input::ButtonEvent>(&event)) {
        input.MarkButtonDown(button->button);
        return;
    }
    const auto& pointer = std::get<Input::PointerEvent>(event);
    // The player took the mouse or a finger: the focus ring steps aside until the next key.
    if (pointer.kind == Input::PointerEvent::down) app.GetFocus().Hide();
    RoutePointerEvent(app, pointer);
}

}  // namespace engine
