#include "core/screen_ui.h"

#include "platform/animation.h"
#include "platform/element.h"
#include "platform/ui.h"

namespace bay {

void FadeOut(engine::Element* blackPanel) {
    if (!blackPanel) return;
    blackPanel->SetActive(true);
    engine::PlayClip(blackPanel, kDarkClip);
}

void SetShown(engine::Element* element, bool shown) {
    if (element) element->SetActive(shown);
}

void SetTakesPresses(engine::Element* element, bool takes) {
    if (!element) return;
    auto* group = element->GetComponent<engine::InputBlockingGroup>();
    if (!group) group = &element->AddComponent<engine::InputBlockingGroup>();
    group->SetTakesPresses(takes);
}

engine::Element* ChildAt(engine::Element* parent, std::size_t index) {
    return parent ? parent->Child(index) : nullptr;
}

}  // namespace bay
