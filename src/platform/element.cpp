/*
 * Keeps a tree in which an element owns its children and components and points back to its parent.
 * Paths of names joined by slashes are resolved one level at a time, with #N choosing among
 * siblings of one name. A component wakes once, when its element is first active all the way up to
 * an attached root; attaching a child, showing an element and adding a component each make that
 * check. Positions and sizes are not stored but worked out from the parents when asked for.
 */
#include "platform/element.h"

#include <algorithm>
#include <charconv>

#include "platform/application.h"

namespace engine {

Element::Element(Application& app, std::string name) : app_(&app), name_(std::move(name)) {}

Element::~Element() = default;

std::string Element::Path() const {
    if (!parent_) return name_;
    return parent_->Path() + "/" + name_;
}

Element* Element::Child(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

Element* Element::FindChild(std::string_view name) const {
    for (const auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

namespace {

// One name of a path: "Message Button#2" is the second child named "Message Button"; a name
// without a number (or with one that does not read) is taken as written.
struct PathStep {
    std::string_view name;
    std::size_t nth = 0;  // counted from 1; 0 when the step gives none
};

// "Row#2" gives "Row" and 2. "Row#", "#2", "Row#0", "Row#2x" and a number too large for size_t
// come back whole with nth 0, which makes ChildAt skip its search by number.
PathStep ReadStep(std::string_view step) {
    auto hash = step.rfind('#');
    if (hash == std::string_view::npos || hash == 0 || hash + 1 == step.size()) return {step, 0};
    std::size_t n = 0;
    const char* first = step.data() + hash + 1;
    const char* last = step.data() + step.size();
    auto [end, ec] = std::from_chars(first, last, n);
    if (ec != std::errc() || end != last || n == 0) return {step, 0};
    return {step.substr(0, hash), n};
}

std::size_t CountNamed(const Element& parent, std::string_view name) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < parent.ChildCount(); ++i)
        if (parent.Child(i)->Name() == name) ++count;
    return count;
}

// A child named exactly as written comes first, so a '#' may be part of a designer's name.
Element* ChildAt(const Element& parent, std::string_view step) {
    if (Element* exact = parent.FindChild(step)) return exact;
    PathStep s = ReadStep(step);
    std::size_t seen = 0;
    for (std::size_t i = 0; s.nth > 0 && i < parent.ChildCount(); ++i)
        if (parent.Child(i)->Name() == s.name && ++seen == s.nth) return parent.Child(i);
    return nullptr;
}

}  // namespace

// An empty path gives this element itself, and one trailing slash changes nothing: "Canvas/" finds
// Canvas. The first step that matches no child ends the walk with null.
Element* Element::FindPath(std::string_view path) {
    Element* at = this;
    while (!path.empty() && at) {
        auto slash = path.find('/');
        at = ChildAt(*at, path.substr(0, slash));
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return at;
}

std::string Element::AmbiguousStart(std::string_view path, std::size_t& count) {
    Element* at = this;
    std::size_t start = 0;
    while (start <= path.size() && at) {
        auto slash = path.find('/', start);
        std::size_t end = slash == std::string_view::npos ? path.size() : slash;
        std::string_view step = path.substr(start, end - start);
        // The step is counted as written, so "Row#2" matches only children literally called that
        // and normally passes. For "List/Row/Icon" with three Rows in List, the result is
        // "List/Row" and count is 3.
        if ((count = CountNamed(*at, step)) > 1) return std::string(path.substr(0, end));
        at = ChildAt(*at, step);
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    // count still holds the tally of the last step looked at, so it is cleared to agree with the
    // empty result.
    count = 0;
    return {};
}

std::size_t Element::SiblingIndex() const {
    if (!parent_) return 0;
    for (std::size_t i = 0; i < parent_->children_.size(); ++i)
        if (parent_->children_[i].get() == this) return i;
    return 0;
}

Element& Element::AddChild(std::unique_ptr<Element> child) {
    Element& ref = *child;
    child->parent_ = this;
    children_.push_back(std::move(child));
    // Waking comes last because ActiveInHierarchy climbs through parent_, and because a waking
    // component may already look for its element among the siblings.
    if (ref.ActiveInHierarchy()) ref.RunCreationSteps();
    return ref;
}

void Element::MoveToEnd() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    if (it == siblings.end()) return;
    // The others keep their order: moving B in A, B, C gives A, C, B.
    std::rotate(it, it + 1, siblings.end());
}

std::unique_ptr<Element> Element::Detach() {
    if (!parent_) return nullptr;
    auto& siblings = parent_->children_;
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    if (it == siblings.end()) return nullptr;
    std::unique_ptr<Element> owned = std::move(*it);
    siblings.erase(it);
    // The caller now owns the whole subtree. Its components keep their awoken flags, so adding it
    // to a tree again does not wake them a second time.
    parent_ = nullptr;
    return owned;
}

bool Element::ActiveInHierarchy() const {
    const Element* e = this;
    for (; e; e = e->parent_) {
        if (!e->activeSelf_ || e->destroyed_) return false;
        // The topmost element decides: a subtree that hangs from no attached root counts as
        // inactive even when everything in it is shown.
        if (!e->parent_) return e->attachedRoot_;
    }
    return false;
}

void Element::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // The flag is stored before the check below, which reads it. Showing an element under a hidden
    // parent wakes nothing yet; showing the parent later gets here through its children.
    activeSelf_ = active;
    if (active && ActiveInHierarchy()) RunCreationSteps();
}

void Element::RunCreationSteps() {
    if (!ActiveInHierarchy()) return;
    // Components may show, hide, add or instantiate while they wake: index loops, re-checked.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        // The component's own address is kept, not a reference to its slot, because an Awake that
        // adds components can make the vector move its slots.
        Component* c = components_[i].get();
        if (!c->awoken) {
            // Set before Awake, so that a component which hides and shows its own element while
            // waking is not woken again from inside that call.
            c->awoken = true;
            c->Awake();
            if (!destroyed_) app_->QueueFirstFrame(c);
        }
        // Whatever is left asleep when the element gets hidden here keeps awoken false and wakes
        // the next time it is shown.
        if (!ActiveInHierarchy()) return;
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        children_[i]->RunCreationSteps();
        if (!ActiveInHierarchy()) return;
    }
}

void Element::MarkDestroyed() {
    // Only marks the subtree, which makes it inactive at once; nothing is freed here, so pointers
    // to these elements still hold after the call.
    destroyed_ = true;
    for (auto& c : children_) c->MarkDestroyed();
}

Component& Element::AddComponent(std::unique_ptr<Component> component) {
    Component& ref = *component;
    component->AttachTo(this);
    components_.push_back(std::move(component));
    if (ActiveInHierarchy() && !ref.awoken) {
        ref.awoken = true;
        ref.Awake();
        app_->QueueFirstFrame(&ref);
    }
    return ref;
}

// A parent at 100, 50 and a rect at 10, 20 with an offset of 5, 0 give 115, 70. An element that
// fills its parent ignores its rect but is still moved by its offset.
RectF Element::WorldRect() const {
    Vec2 size = Size();
    RectF local{fillsParent ? 0.0f : rect.x, fillsParent ? 0.0f : rect.y, size.x, size.y};
    local.x += offset.x;
    local.y += offset.y;
    if (!parent_) return local;
    RectF p = parent_->WorldRect();
    return {p.x + local.x, p.y + local.y, local.w, local.h};
}

// Climbs past parents that fill their own parent until one has a fixed size; if even the root
// fills, the reference size is used.
Vec2 Element::Size() const {
    if (!fillsParent) return {rect.w, rect.h};
    if (!parent_) return {kReferenceWidth, kReferenceHeight};
    return parent_->Size();
}

Application& Component::App() const { return element_->App(); }

// The component is passed as the owner, the same key by which StopAllSequences cancels.
void Component::StartSequence(Sequence sequence) { App().GetScheduler().Start(this, std::move(sequence)); }

void Component::StopAllSequences() { App().GetScheduler().CancelOwner(this); }

}  // namespace engine
