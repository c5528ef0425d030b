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

// The tooltip of the improvements screen (its child 4): what one improvement does.
class ImprovementTooltipPanel final : public engine::Component {
public:
    void Awake() override;

    // The description of `CurrentImprovement` in the current language.
    void ShowContent();
    // Handler of the tooltip's close button.
    void ExitTooltipBttn();

    int CurrentImprovement() const { return currentImprovement; }
    void SetCurrentImprovement(int id) { currentImprovement = id; }

    engine::Text* tooltipText = nullptr;
    engine::TextAsset asset;
    XMLSettings UIelement;
    ImprovementsPanel* improvementsPanel = nullptr;
    engine::AudioSource* clickSound = nullptr;
    int currentImprovement = 0;
};

}  // namespace bay
