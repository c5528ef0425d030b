/*
 * Shows, hides and looks up menu elements, treating a null element as nothing to do.
 */
#include "menu/panels.h"

#include "platform/animation.h"
#include "platform/element.h"

namespace bay {

void ShowFadeOut(engine::Element* blackPanel) {
    if (!blackPanel) return;
    // Made active before the clip starts, because hidden elements get no updates.
    blackPanel->SetActive(true);
    engine::PlayClip(blackPanel, kDarkClip);
}

void ShowPanel(engine::Element* panel) {
    if (panel) panel->SetActive(true);
}

void HidePanel(engine::Element* panel) {
    if (panel) panel->SetActive(false);
}

engine::Element* ChildAt(engine::Element* parent, std::size_t index) {
    return parent ? parent->Child(index) : nullptr;
}

}  // namespace bay
