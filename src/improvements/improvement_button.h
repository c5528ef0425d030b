#pragma once

#include "core/text_table.h"
#include "platform/element.h"
#include "platform/text_asset.h"

namespace engine {
class AudioSource;
class Text;
}  // namespace engine

namespace bay {

class ImprovementsPanel;

// One improvement offered for sale ("Prefabs/UI/Buttons/Improvement Button"): its name and price,
// a refusal when the coins do not reach the price, and its tooltip. The template's root carries
// this component, an input-blocking group and the button calling `Press`; its child 1 is the
// tooltip button calling `hintBttn`.
class ImprovementButton final : public engine::Component {
public:
    void Start() override;

    // Reads the coins and shows the name and price of the ID, or the completion text.
    void CheckCurrentImprovement();
    // --- handlers ---
    void Press();
    void hintBttn();

    int CurrentImprovement() const { return currentImprovement; }
    void SetCurrentImprovement(int id) { currentImprovement = id; }

    engine::Text* improvementText = nullptr;
    engine::Text* improvementCostText = nullptr;
    engine::TextAsset asset;
    XMLSettings UIelement;
    ImprovementsPanel* improvementsPanel = nullptr;
    engine::Element* tooltipPanel = nullptr;
    engine::AudioSource* clickSound = nullptr;
    int currentImprovement = 0;
    int currentCost = 0;
    int coinsCount = 0;

private:
    // The screen, found by type; buttons the screen sets up at once have not had their first frame.
    ImprovementsPanel* Screen();
    engine::Element* PriceGroup() const;
};

}  // namespace bay
