/*
 * Turns element paths, points and keys into queued input and runs a frame so that the application
 * handles them. Press first works out from the current tree whether the press will land on the
 * named element, then sends it either way and leaves the reason for a failure in problem_. Labels
 * and visibility are read straight from the tree, without a frame.
 */
#include "platform/driver.h"

#include <string>

#include "platform/animation.h"
#include "platform/input_routing.h"
#include "platform/ui.h"

namespace engine {

void Driver::Frame() { app_.Frame(static_cast<double>(frameMicros_) / 1e6); }

void Driver::Run(double seconds) {
    // Whole microseconds make the steps add up exactly: with a frame of 10000 and 25000 to run,
    // they are 10000, 10000 and 5000. The frame must be above zero, or left would never fall.
    GameMicros left = SecondsToMicros(seconds);
    while (left > 0) {
        GameMicros step = std::min(left, frameMicros_);
        app_.Frame(static_cast<double>(step) / 1e6);
        left -= step;
    }
}

bool Driver::Press(std::string_view path) {
    problem_.clear();
    Element* e = app_.FindPath(path);
    if (!e) {
        problem_ = Ambiguity(path);
        if (problem_.empty()) problem_ = "no element " + std::string(path);
        // A missing element still costs one frame, so game time moves on by the same amount
        // whether or not the press works.
        Frame();
        return false;
    }
    if (!e->ActiveInHierarchy()) problem_ = std::string(path) + " is hidden";
    Vec2 at = e->WorldRect().Center();
    // The target and the verdict are settled before the frame runs, since what the press sets off
    // may change the tree; neither pointer is used afterwards.
    Element* target = PressTarget(app_, at);
    bool reaches = false;
    for (Element* t = target; t && !reaches; t = t->Parent()) reaches = t == e;
    // A press on a child of the target (a label inside a button) also counts as reaching it.
    for (Element* p = e; p && !reaches; p = p->Parent()) reaches = p == target;
    if (problem_.empty() && !reaches)
        problem_ = "a press on " + std::string(path) + " reaches " +
                   (target ? target->Path() : std::string("nothing"));
    if (problem_.empty() && target) {
        if (auto* b = target->GetComponent<Button>(); b && !b->interactable)
            problem_ = target->Path() + " is not interactable";
    }
    // A plain name takes the first of several siblings; when that press goes wrong, the name
    // meaning more than one element is the likelier mistake, so say that instead.
    if (!problem_.empty())
        if (auto ambiguous = Ambiguity(path); !ambiguous.empty()) problem_ = ambiguous;
    app_.GetInput().QueuePointerDown(at);
    app_.GetInput().QueuePointerUp(at);
    Frame();
    return problem_.empty();
}

void Driver::Tap(Vec2 at) {
    app_.GetInput().QueuePointerDown(at);
    app_.GetInput().QueuePointerUp(at);
    Frame();
}

void Driver::Key(engine::Key key) {
    app_.GetInput().QueueKeyDown(key);
    Frame();
}

void Driver::RightClick() {
    app_.GetInput().QueueMouseButtonDown(MouseButton::right);
    Frame();
}

std::string Driver::Ambiguity(std::string_view path) const {
    std::size_t count = 0;
    std::string start = app_.AmbiguousStart(path, count);
    if (start.empty()) return {};
    // Without a slash rfind gives npos, and adding 1 wraps to 0, which keeps the whole name.
    // "Canvas/Row" with a count of 3 suggests Row#1 to Row#3.
    std::string name = start.substr(start.rfind('/') + 1);
    return "the name is ambiguous: " + std::to_string(count) + " elements are called " + start +
           "; say which with " + name + "#1 to " + name + "#" + std::to_string(count);
}

std::string Driver::Label(std::string_view path) const {
    Element* e = app_.FindPath(path);
    if (!e) return {};
    auto* t = e->GetComponent<Text>();
    return t ? t->text : std::string();
}

bool Driver::Shown(std::string_view path) const {
    Element* e = app_.FindPath(path);
    return e && e->ActiveInHierarchy();
}

int Driver::ClipPlays(std::string_view path, std::string_view clip) const {
    return ClipPlayCount(app_.FindPath(path), clip);
}

}  // namespace engine
