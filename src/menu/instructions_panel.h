#pragma once

#include "core/text_table.h"
#include "platform/element.h"
#include "platform/text_asset.h"

namespace engine {
class AudioSource;
class Text;
}  // namespace engine

namespace bay {

// How to play, on show as soon as the object that carries it is created; its button hides it.
class InstructionsPanel final : public engine::Component {
public:
    void Awake() override;
    void Start() override;
    // Click handler: hides the panel at once.
    void CloseBttn();

    engine::Text* bttnText = nullptr;
    engine::Text* instructionsText = nullptr;
    engine::TextAsset asset;
    XMLSettings UIelement;
    engine::AudioSource* clickSound = nullptr;
};

}  // namespace bay
