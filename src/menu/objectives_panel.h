#pragma once

#include "core/text_table.h"
#include "platform/element.h"
#include "platform/text_asset.h"

namespace engine {
class Text;
}

namespace bay {

class MenuController;

// The three long-term goals of the menu: the first ten levels, six ship improvements, four crew
// members. Each goal element shows children 1 and 3 while open and child 2 (its mark) once reached.
class ObjectivesPanel final : public engine::Component {
public:
    void Awake() override;
    void Start() override;

    // Goal texts in the current language.
    void CheckLanguage();
    // Ship and crew counts from the store; shows the crew goal once "Team" exists.
    void CheckStoredValues();
    // Counters and reached marks.
    void CheckProgress();

    engine::Element* goal_1 = nullptr;
    engine::Text* goal_1Text = nullptr;
    engine::Text* goal_1CounterText = nullptr;
    engine::Element* goal_2 = nullptr;
    engine::Text* goal_2Text = nullptr;
    engine::Text* goal_2CounterText = nullptr;
    engine::Element* goal_3 = nullptr;
    engine::Text* goal_3Text = nullptr;
    engine::Text* goal_3CounterText = nullptr;
    MenuController* menu = nullptr;
    engine::TextAsset asset;
    XMLSettings UIelement;
    int shipRepairing = 0;
    int teamMates = 0;
};

}  // namespace bay
