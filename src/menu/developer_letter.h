#pragma once

#include "core/text_table.h"
#include "platform/element.h"
#include "platform/sequence.h"
#include "platform/text_asset.h"

namespace engine {
class AudioSource;
class Text;
}  // namespace engine

namespace bay {

class GameManager;

// The developer's letter at the end of the charted levels, shown on the game screen in place of a
// level. While it is on show the hint button and the game panel's heading and stars are hidden;
// its button leads back to the menu. It writes nothing: the level stays where it is.
class DeveloperLetter final : public engine::Component {
public:
    void Awake() override;
    void Start() override;
    // The exit button's handler; the donation reward closes the letter through it too.
    void ExitBttn();
    engine::Sequence ExitToMenu();

    engine::Text* messageText = nullptr;
    engine::Text* exitBttnText = nullptr;
    engine::TextAsset asset;
    XMLSettings UIelement;
    engine::AudioSource* clickSound = nullptr;
    GameManager* game = nullptr;
    engine::Element* blackPanel = nullptr;
};

}  // namespace bay
