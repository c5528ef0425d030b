#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/geometry.h"
#include "platform/sequence.h"

namespace engine {

class Application;
class Component;

// A node of a screen tree. It owns its children and its components; "shown" means active in the
// hierarchy: its own flag and every ancestor's are set and it belongs to a screen.
class Element {
public:
    Element(Application& app, std::string name);
    ~Element();
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    Application& App() const { return *app_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    // "Canvas/Game Panel/Hint Button": names from the root, for messages and tests.
    std::string Path() const;

    // --- hierarchy ---
    Element* Parent() const { return parent_; }
    std::size_t ChildCount() const { return children_.size(); }
    // The child at a position, or null when there is none.
    Element* Child(std::size_t index) const;
    Element* FindChild(std::string_view name) const;
    // Follows child names separated by '/'. Where one parent holds several children of a name
    // (a message button raised twice), "Message Button#2" takes the second, counted from 1; the
    // plain name takes the first.
    Element* FindPath(std::string_view path);
    // The start of `path` whose last name stands for two or more siblings without a "#N" to say
    // which, with that number in `count`; empty when the path is plain.
    std::string AmbiguousStart(std::string_view path, std::size_t& count);
    std::size_t SiblingIndex() const;
    // Attaches a detached element as the last child, keeping its local placement. When both are
    // shown afterwards, the subtree's creation steps run before this returns.
    Element& AddChild(std::unique_ptr<Element> child);
    // Puts this element last among its siblings (drawn on top, laid out last).
    void MoveToEnd();
    // Detaches this element from its parent; the caller owns it.
    std::unique_ptr<Element> Detach();

    // --- activity ---
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    // Showing an element runs the creation step of every component that becomes shown for the
    // first time, parent before children, before SetActive returns.
    void SetActive(bool active);
    bool IsDestroyed() const { return destroyed_; }
    // Expires when the element is freed; see ElementHandle.
    std::weak_ptr<const bool> AliveToken() const { return alive_; }
    // True for the roots that belong to a screen or to the persistent set.
    bool IsAttachedRoot() const { return attachedRoot_; }

    // --- components ---
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInParent() const;
    // Adds a component; when the element is shown its creation step runs at once.
    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    Component& AddComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // --- placement (in the parent's space; origin top left, y down) ---
    // When `fillsParent`, the element takes its parent's size wherever it is laid out.
    RectF rect;
    bool fillsParent = false;
    // Visual state that animation clips drive; drawing multiplies alpha down the tree.
    float alpha = 1.0f;
    Vec2 scale{1.0f, 1.0f};
    float rotation = 0.0f;  // degrees, clockwise
    Vec2 offset{0.0f, 0.0f};
    // The element's rectangle in canvas space, with the offsets of it and its ancestors.
    RectF WorldRect() const;
    Vec2 Size() const;

    // --- engine internals ---
    void MarkDestroyed();  // for Application::Destroy
    void SetAttachedRoot(bool attached) { attachedRoot_ = attached; }
    // Runs the creation steps of the shown part of this subtree that have not run yet.
    void RunCreationSteps();
    std::vector<std::unique_ptr<Element>>& MutableChildren() { return children_; }

private:
    Application* app_;
    std::string name_;
    std::string tag_;
    Element* parent_ = nullptr;
    std::vector<std::unique_ptr<Element>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool destroyed_ = false;
    bool attachedRoot_ = false;
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

// An element held across a wait: it reads as null once the element is destroyed or its screen is
// gone, where a raw pointer would dangle.
class ElementHandle {
public:
    ElementHandle() = default;
    explicit ElementHandle(Element* element)
        : element_(element), alive_(element ? element->AliveToken() : std::weak_ptr<const bool>{}) {}
    Element* Get() const { return alive_.expired() || element_->IsDestroyed() ? nullptr : element_; }

private:
    Element* element_ = nullptr;
    std::weak_ptr<const bool> alive_;
};

// Behaviour attached to an element. The steps run as the element's life goes: creation when it is
// first shown, first frame at the start of the next frame it takes part in, per frame while shown,
// destruction when its screen unloads or it is destroyed.
class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDestroy() {}
    // Components that react to a press on their element (besides buttons, toggles and sliders).
    virtual bool HandlesPointerClick() const { return false; }
    virtual void OnPointerClick() {}

    Element& GetElement() const { return *element_; }
    Application& App() const;
    bool IsShown() const { return element_ && element_->ActiveInHierarchy(); }

    // Starts a timed sequence owned by this component: it runs at once up to its first wait and
    // ends when this component is destroyed.
    void StartSequence(Sequence sequence);
    void StopAllSequences();

    // --- lifecycle bookkeeping (engine) ---
    bool awoken = false;
    bool started = false;
    void AttachTo(Element* element) { element_ = element; }

private:
    Element* element_ = nullptr;
};

template <class T>
T* Element::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Element::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* Element::GetComponentInParent() const {
    for (const Element* e = this; e; e = e->parent_)
        if (auto* t = e->GetComponent<T>()) return t;
    return nullptr;
}

template <class T, class... Args>
T& Element::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    AddComponent(std::move(owned));
    return ref;
}

}  // namespace engine
