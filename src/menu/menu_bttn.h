#pragma once

#include <cstdint>

#include "platform/element.h"
#include "platform/sequence.h"

namespace engine {
class AudioSource;
}

namespace bay {

class MenuController;

// What a menu button opens.
enum class Panel : std::int32_t {
    improvements = 0,
    adventures = 1,
    raids = 2,
    message = 3,
    game = 4,
    options = 5
};

// Every menu button that opens something: the navigation buttons, the start button, the options
// button and the message buttons of the new-message indicator. A press fades out and, one second
// later, opens the button's panel or starts the game screen.
class MenuBttn final : public engine::Component {
public:
    void Start() override;
    // Click handler.
    void Press();
    engine::Sequence OpenPanel();
    void PreparePictures();

    MenuController* menu = nullptr;
    engine::Element* improvementsPanel = nullptr;
    engine::Element* adventuresPanel = nullptr;
    engine::Element* raidsPanel = nullptr;
    engine::Element* blackPanel = nullptr;
    engine::Element* messagePanel = nullptr;
    engine::Element* rewardsPanel = nullptr;
    engine::Element* optionsPanel = nullptr;
    engine::AudioSource* clickSound = nullptr;
    engine::AudioSource* letterSound = nullptr;
    Panel currentPanel = Panel::improvements;
};

}  // namespace bay
