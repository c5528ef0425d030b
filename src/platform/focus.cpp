#include "platform/focus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/application.h"
#include "platform/input_routing.h"
#include "platform/ui.h"

namespace engine {

namespace {

// Left and Right move a focused slider by this part of its range.
constexpr float kSliderStep = 0.1f;

bool Interactable(const Element& e) {
    if (auto* b = e.GetComponent<Button>()) return b->interactable;
    if (auto* t = e.GetComponent<Toggle>()) return t->interactable;
    if (auto* s = e.GetComponent<Slider>()) return s->interactable;
    return true;
}

bool OnScreen(Vec2 p) { return RectF{0.0f, 0.0f, kReferenceWidth, kReferenceHeight}.Contains(p); }

bool Inside(const RectF& inner, const RectF& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// A control that a tap at its centre would reach now.
bool TakesPressNow(const Application& app, Element& e) {
    if (!HandlesPress(e) || !Interactable(e)) return false;
    Vec2 centre = e.WorldRect().Center();
    return OnScreen(centre) && PressTarget(app, centre) == &e;
}

// An area whose own play a tap at its centre would reach: the area or a control lying in it.
bool AreaLive(const Application& app, Element& area) {
    RectF rect = area.WorldRect();
    if (!OnScreen(rect.Center())) return false;
    Element* target = PressTarget(app, rect.Center());
    return target && (target == &area || Inside(target->WorldRect(), rect));
}

template <class F>
void VisitShown(const Application& app, F visit) {
    app.VisitAll([&](Element& e) {
        if (!e.ActiveSelf()) return false;
        visit(e);
        return true;
    });
}

// Rows from top to bottom: a stop joins a row when its centre lies within the height of the
// row's first stop; each row runs from left to right.
void SortInScreenOrder(std::vector<FocusStop>& stops) {
    std::stable_sort(stops.begin(), stops.end(), [](const FocusStop& a, const FocusStop& b) {
        return a.rect.Center().y < b.rect.Center().y;
    });
    std::vector<FocusStop> ordered;
    std::size_t start = 0;
    while (start < stops.size()) {
        const RectF& first = stops[start].rect;
        std::size_t end = start + 1;
        while (end < stops.size() && stops[end].rect.Center().y <= first.y + first.h) ++end;
        std::stable_sort(
            stops.begin() + static_cast<std::ptrdiff_t>(start),
            stops.begin() + static_cast<std::ptrdiff_t>(end),
            [](const FocusStop& a, const FocusStop& b) { return a.rect.Center().x < b.rect.Center().x; });
        start = end;
    }
}

Vec2 Direction(Key key) {
    switch (key) {
        case Key::upArrow:
            return {0.0f, -1.0f};
        case Key::downArrow:
            return {0.0f, 1.0f};
        case Key::leftArrow:
            return {-1.0f, 0.0f};
        default:
            return {1.0f, 0.0f};
    }
}

bool IsArrow(Key key) {
    return key == Key::upArrow || key == Key::downArrow || key == Key::leftArrow || key == Key::rightArrow;
}

int DigitOf(Key key) {
    switch (key) {
        case Key::digit1:
            return 1;
        case Key::digit2:
            return 2;
        case Key::digit3:
            return 3;
        case Key::digit4:
            return 4;
        default:
            return 0;
    }
}

float DistanceSquared(Vec2 a, Vec2 b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); }

}  // namespace

std::vector<FocusStop> FocusStops(const Application& app) {
    std::vector<FocusStop> areas;
    VisitShown(app, [&](Element& e) {
        if (e.GetComponent<CrosshairArea>() && AreaLive(app, e)) areas.push_back({&e, e.WorldRect(), true});
    });
    std::vector<FocusStop> stops = areas;
    VisitShown(app, [&](Element& e) {
        if (e.GetComponent<CrosshairArea>() || !TakesPressNow(app, e)) return;
        RectF rect = e.WorldRect();
        for (const auto& area : areas)
            if (Inside(rect, area.rect)) return;
        stops.push_back({&e, rect, false});
    });
    SortInScreenOrder(stops);
    return stops;
}

const FocusStop* Focus::Current(const std::vector<FocusStop>& stops) const {
    Element* focused = focused_.Get();
    if (!focused) return nullptr;
    for (const auto& s : stops)
        if (s.element == focused) return &s;
    return nullptr;
}

void Focus::FocusOn(const FocusStop& stop) {
    focused_ = ElementHandle(stop.element);
    lastRect_ = stop.rect;
    onArea_ = stop.area;
    if (stop.area && crosshairArea_.Get() != stop.element) {
        crosshairArea_ = ElementHandle(stop.element);
        crosshair_ = stop.rect.Center();
    }
}

void Focus::OnKey(Application& app, Key key) {
    if (key == Key::backspace) {
        // The back control on top: the last one in drawing order that would take a press.
        Element* back = nullptr;
        VisitShown(app, [&](Element& e) {
            if (e.GetComponent<BackControl>() && TakesPressNow(app, e)) back = &e;
        });
        if (back) TapAt(app, back->WorldRect().Center());
        return;
    }
    if (int digit = DigitOf(key)) {
        Element* chosen = nullptr;
        VisitShown(app, [&](Element& e) {
            auto* n = e.GetComponent<NumberKey>();
            if (!chosen && n && n->number == digit && TakesPressNow(app, e)) chosen = &e;
        });
        if (chosen) TapAt(app, chosen->WorldRect().Center());
        return;
    }
    const bool tab = key == Key::tab || key == Key::backTab;
    const bool press = key == Key::enter || key == Key::space;
    if (!tab && !press && !IsArrow(key)) return;

    std::vector<FocusStop> stops = FocusStops(app);
    const FocusStop* current = Current(stops);
    if (!visible_ || !current) {
        // The first key shows where the focus is (or puts it on the first stop); it moves nothing.
        visible_ = true;
        if (!current && !stops.empty()) FocusOn(key == Key::backTab ? stops.back() : stops.front());
        return;
    }
    if (press) {
        Press(app, stops);
    } else if (tab) {
        auto at = static_cast<std::size_t>(current - stops.data());
        std::size_t n = stops.size();
        FocusOn(stops[key == Key::tab ? (at + 1) % n : (at + n - 1) % n]);
    } else {
        Move(app, stops, key);
    }
}

void Focus::Move(Application& app, const std::vector<FocusStop>& stops, Key key) {
    const FocusStop& current = *Current(stops);
    Vec2 dir = Direction(key);
    if (current.area) {
        auto* area = current.element->GetComponent<CrosshairArea>();
        const RectF& r = current.rect;
        crosshair_.x = std::clamp(crosshair_.x + dir.x * area->step, r.x, r.x + r.w - 1.0f);
        crosshair_.y = std::clamp(crosshair_.y + dir.y * area->step, r.y, r.y + r.h - 1.0f);
        return;
    }
    if (auto* slider = current.element->GetComponent<Slider>(); slider && dir.y == 0.0f) {
        // Left and Right slide the value, through the same press and drag path as the pointer.
        const RectF& r = current.rect;
        float span = slider->maxValue - slider->minValue;
        float t = span > 0.0f ? (slider->Value() - slider->minValue) / span : 0.0f;
        t = std::clamp(t + dir.x * kSliderStep, 0.0f, 1.0f);
        Vec2 at{std::min(r.x + t * r.w, r.x + r.w - 0.01f), r.Center().y};
        TapAt(app, at);
        return;
    }
    // The nearest stop ahead, sideways distance counting double.
    Vec2 c = current.rect.Center();
    const FocusStop* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const auto& s : stops) {
        if (s.element == current.element) continue;
        Vec2 p = s.rect.Center();
        float along = dir.x * (p.x - c.x) + dir.y * (p.y - c.y);
        float across = std::abs(dir.x * (p.y - c.y) - dir.y * (p.x - c.x));
        if (along < 1.0f) continue;
        float score = along + 2.0f * across;
        if (score < bestScore) {
            bestScore = score;
            best = &s;
        }
    }
    if (best) FocusOn(*best);
}

void Focus::Press(Application& app, const std::vector<FocusStop>& stops) {
    const FocusStop& current = *Current(stops);
    if (current.area) {
        TapAt(app, crosshair_);
        return;
    }
    // A tap would set a slider to its middle: sliders move with Left and Right only.
    if (current.element->GetComponent<Slider>()) return;
    TapAt(app, current.rect.Center());
}

void Focus::Refresh(const Application& app) {
    live_ = false;
    if (!visible_) return;
    std::vector<FocusStop> stops = FocusStops(app);
    if (stops.empty()) return;  // the black panel: the same control takes the focus back after it
    std::vector<ElementHandle> seen = std::move(lastStops_);
    lastStops_.clear();
    for (const auto& s : stops) lastStops_.emplace_back(s.element);
    live_ = true;
    if (const FocusStop* current = Current(stops)) {
        lastRect_ = current->rect;
        onArea_ = current->area;
        return;
    }
    // Among the same controls (a card turned, an option gone) the nearest one takes the focus;
    // on a panel or screen new to the ring, the first one does.
    bool samePlace = std::any_of(stops.begin(), stops.end(), [&](const FocusStop& s) {
        return std::any_of(seen.begin(), seen.end(),
                           [&](const ElementHandle& h) { return h.Get() == s.element; });
    });
    if (!samePlace) {
        FocusOn(stops.front());
        return;
    }
    Vec2 last = lastRect_.Center();
    const FocusStop* nearest = &stops.front();
    for (const auto& s : stops)
        if (DistanceSquared(s.rect.Center(), last) < DistanceSquared(nearest->rect.Center(), last))
            nearest = &s;
    FocusOn(*nearest);
}

std::optional<Focus::View> Focus::Shown() const {
    if (!visible_ || !live_) return std::nullopt;
    View view;
    view.ring = lastRect_;
    if (onArea_) view.crosshair = crosshair_;
    return view;
}

}  // namespace engine
