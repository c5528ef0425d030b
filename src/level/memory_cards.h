#pragma once

#include <vector>

#include "core/text_table.h"
#include "platform/audio.h"
#include "platform/element.h"
#include "platform/resources.h"
#include "platform/sequence.h"
#include "platform/text_asset.h"

namespace engine {
class Text;
}

namespace bay {

class GameManager;

// The memory-card game: twelve cards, six pictures on two cards each, dealt at random; the sixth
// pair found wins the level.
class MemoryCard final : public engine::Component {
public:
    static constexpr int kFaces = 6;
    static constexpr int kCards = 12;

    void Awake() override;
    void Start() override;

    void ShooseCardFaces();
    void CheckProgress();
    // A card of the panel was turned face up.
    void TurnCard(engine::Element* card);

    engine::Sequence FlipCardToShirt(engine::Element* card);
    engine::Sequence BlockFlips();

    engine::Element* OpenCard() const { return openCard; }
    void SetOpenCard(engine::Element* value) { openCard = value; }
    int FoundСards() const { return foundСards; }
    void SetFoundСards(int value) { foundСards = value; }

    engine::Text* hintText = nullptr;
    engine::TextAsset asset;
    XMLSettings UIelement;
    engine::Element* cardsPanel = nullptr;
    engine::Element* openCard = nullptr;
    engine::AudioSource* clickSound = nullptr;
    std::vector<engine::Element*> cards;
    std::vector<engine::Sprite> cardFaces;
    int foundСards = 0;
    GameManager* game = nullptr;
};

// One card: face down until clicked or tapped, then turned by the memory-card game.
class Card final : public engine::Component {
public:
    void Awake() override;
    bool HandlesPointerClick() const override { return true; }
    void OnPointerClick() override;

    const engine::Sprite& Face() const { return face; }
    void SetFace(engine::Sprite value) { face = std::move(value); }

    engine::Sprite face;
    MemoryCard* game = nullptr;
    engine::AudioSource* cardSound = nullptr;
};

}  // namespace bay
