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

bool HandlesPress(const Element& e) {
    if (e.GetComponent<Button>() || e.GetComponent<Toggle>() || e.GetComponent<Slider>()) return true;
    for (const auto& c : e.Components())
        if (c->HandlesPointerClick()) return true;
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

}  // namespace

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

void RouteInputEvent(Application& app, const Input::Event& event) {
    Input& input = app.GetInput();
    if (auto* key = std::get_if<Input::KeyEvent>(&event)) {
        input.MarkKeyDown(key->key);
        return;
    }
    if (auto* button = std::get_if<Input::ButtonEvent>(&event)) {
        input.MarkButtonDown(button->button);
        return;
    }
    const auto& pointer = std::get<Input::PointerEvent>(event);
    if (pointer.kind == Input::PointerEvent::up) {
        input.dragging = nullptr;
        return;
    }
    if (pointer.kind == Input::PointerEvent::move) {
        if (input.dragging && !input.dragging->IsDestroyed() && input.dragging->ActiveInHierarchy())
            if (auto* s = input.dragging->GetComponent<Slider>()) s->DragTo(pointer.at);
        return;
    }
    input.pressAt = pointer.at;
    Element* target = PressTarget(app, pointer.at);
    if (!target) return;
    if (auto* b = target->GetComponent<Button>()) {
        b->Press();
    } else if (auto* t = target->GetComponent<Toggle>()) {
        if (t->interactable) t->Press();
    } else if (auto* s = target->GetComponent<Slider>()) {
        if (s->interactable) {
            input.dragging = target;
            s->DragTo(pointer.at);
        }
    }
    if (target->IsDestroyed()) return;
    // Components that listen for clicks on their element (a memory card) hear it too.
    std::vector<Component*> listeners;
    for (const auto& c : target->Components())
        if (c->HandlesPointerClick()) listeners.push_back(c.get());
    for (Component* c : listeners)
        if (!c->GetElement().IsDestroyed()) c->OnPointerClick();
}

}  // namespace engine
