/*
 * Works on the elements passed in and keeps no state of its own: it starts a fade, switches
 * elements and their presses on or off, formats counters and checks a design's child positions.
 * CheckLayout belongs before code that relies on fixed positions, since ChildAt tests only that a
 * child exists, not that it is the expected one. Problems go to the application's log, and the
 * caller carries on.
 */
#include "core/screen_ui.h"

#include "platform/animation.h"
#include "platform/application.h"
#include "platform/element.h"
#include "platform/ui.h"

namespace bay {

engine::Wait FadeOut(engine::Element* blackPanel) {
    if (blackPanel) {
        // Only the clip hides the panel again: without a playable one (missing, or refused when
        // the content loaded) the panel would stay up and take every press for ever, so the
        // change of panel or screen goes on after the same wait, without its fade.
        auto* animation = blackPanel->GetComponent<engine::Animation>();
        if (animation && animation->HasClip(kDarkClip)) {
            blackPanel->SetActive(true);
            animation->Play(kDarkClip);
        } else {
            blackPanel->App().GetLog().Error("No playable clip '" + std::string(kDarkClip) + "' on " +
                                             blackPanel->Path() + ": the fade-out is skipped");
        }
    }
    // A null panel gets the same one-second wait, so the caller's sequence keeps its timing either
    // way.
    return engine::Wait{kFadeSeconds};
}

std::string CountOfText(int count, int total) { return std::to_string(count) + "/" + std::to_string(total); }

void SetShown(engine::Element* element, bool shown) {
    if (element) element->SetActive(shown);
}

void SetTakesPresses(engine::Element* element, bool takes) {
    if (!element) return;
    auto* group = element->GetComponent<engine::InputBlockingGroup>();
    // Added once and found again by later calls, so groups don't pile up.
    if (!group) group = &element->AddComponent<engine::InputBlockingGroup>();
    group->SetTakesPresses(takes);
}

engine::Element* ChildAt(engine::Element* parent, std::size_t index) {
    return parent ? parent->Child(index) : nullptr;
}

int CheckLayout(const engine::Element& root, std::string_view file, std::span<const ChildPromise> promises) {
    int broken = 0;
    for (const ChildPromise& promise : promises) {
        const engine::Element* parent = &root;
        // Goes one child deeper per level; a promise of depth 0 checks nothing.
        for (std::size_t level = 0; parent && level < promise.depth; ++level) {
            const std::size_t position = promise.at[level];
            const engine::Element* child = parent->Child(position);
            // Names are compared at the last level only: for positions 5, 2 child 5 need only
            // exist, while its child 2 must carry the promised name.
            const bool last = level + 1 == promise.depth;
            std::string problem;
            if (!child)
                problem = parent->Path() + " has no child " + std::to_string(position);
            else if (last && child->Name() != promise.name)
                problem = "child " + std::to_string(position) + " of " + parent->Path() + " is '" +
                          child->Name() + "'";
            if (!problem.empty()) {
                root.App().GetLog().Error(std::string(file) + ": " + problem + ", where the game expects '" +
                                          std::string(promise.name) + "'");
                ++broken;
                // The first problem ends this promise, so it counts once at most.
                break;
            }
            parent = child;
        }
    }
    return broken;
}

}  // namespace bay
