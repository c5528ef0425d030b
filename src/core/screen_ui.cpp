#include "core/screen_ui.h"

#include "platform/animation.h"
#include "platform/element.h"
#include "platform/ui.h"

namespace bay {

engine::Wait FadeOut(engine::Element* blackPanel) {
    if (blackPanel) {
        blackPanel->SetActive(true);
        engine::PlayClip(blackPanel, kDarkClip);
    }
    return engine::Wait{kFadeSeconds};
}

std::string CountOfText(int count, int total) { return std::to_string(count) + "/" + std::to_string(total); }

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
