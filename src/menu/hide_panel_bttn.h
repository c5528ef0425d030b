#pragma once

#include "platform/element.h"

namespace engine {
class AudioSource;
}

namespace bay {

// A plain way out of a panel whose own component has not been built yet: the button plays the
// click and hides the panel at once. The panel's real closing handler replaces it.
class HidePanelBttn final : public engine::Component {
public:
    void Awake() override;
    // Click handler.
    void Press();

    engine::Element* panel = nullptr;  // set by the screen designer
    engine::AudioSource* clickSound = nullptr;
};

}  // namespace bay
