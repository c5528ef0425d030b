#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/text_table.h"
#include "platform/element.h"
#include "platform/text_asset.h"

namespace engine {
class Canvas;
class Template;
class Text;
}  // namespace engine

namespace bay {

inline constexpr std::string_view kMessageButtonTemplate = "Prefabs/UI/Buttons/Message Button";
inline constexpr std::string_view kAttentionClip = "Attention";
inline constexpr std::string_view kEnlargePanelClip = "Enlarge Panel";

// The menu screen's controller and hub. It reads the player's level when the screen loads, unlocks
// the parts of the menu the story has reached, fills the counters, raises the new-message indicator
// when a story message waits, and hands the menu's panels to the other menu components.
//
// Canvas children, counted from 0: 0 main panel (1 navigation, 2 objectives, 3 start button),
// 1 new-message panel, 2 message panel, 3 improvements, 4 adventures, 5 raids, 6 options,
// 7 credits, 8 free, 9 black panel. Navigation children 0, 1, 2: improvements, adventures, raids.
class MenuController final : public engine::Component {
public:
    void Awake() override;
    void Start() override;
    void Update() override;

    // Level from the store (1 when absent); creates "Hearts" with 3.
    void CheckStoredValues();
    // Shows or hides the menu's parts for the level; decided once, at start-up.
    void CheckActivePanels();
    void CheckHearts();
    void CheckHints();
    // Level label, start-button caption and the coins, hearts and hints counters, in the current
    // language.
    void CheckLanguage();
    // Adds one more message button to the new-message indicator and raises it.
    void ShowMessageEffect();
    // After a panel that hid the indicator closes (the options, the credits): raises it again
    // when the waiting message is the only way on, as on the first level where the start button
    // is hidden. Where the start button is there, the indicator stays down until the next visit.
    void CheckMessageIndicator();

    // --- attributes ---
    int Level() const { return level; }
    void SetLevel(int value) { level = value; }
    engine::Element* NavigationPanel() const { return navigationPanel; }
    engine::Element* ImprovementsPanel() const { return improvementsPanel; }
    engine::Element* MessagePanel() const { return messagePanel; }
    engine::Element* AdventuresPanel() const { return adventuresPanel; }
    engine::Element* RaidsPanel() const { return raidsPanel; }
    engine::Element* BlackPanel() const { return blackPanel; }
    engine::Element* ObjectivesPanel() const { return objectivesPanel; }
    engine::Element* OptionsPanel() const { return optionsPanel; }
    engine::Element* CreditsPanel() const { return creditsPanel; }
    engine::Element* RewardsPanel() const { return newMessagePanel; }

    // --- fields ---
    engine::Text* currentLevelText = nullptr;
    engine::Text* currentHeartsText = nullptr;
    engine::Text* currentHintsText = nullptr;
    engine::Text* currentCoinsText = nullptr;
    engine::Text* StartBttnText = nullptr;
    engine::Element* navigationPanel = nullptr;
    engine::Element* objectivesPanel = nullptr;
    engine::Element* startGameBttnPanel = nullptr;
    engine::Element* adventuresPanel = nullptr;
    engine::Element* newMessagePanel = nullptr;
    engine::Element* messagePanel = nullptr;
    engine::Element* improvementsPanel = nullptr;
    engine::Element* raidsPanel = nullptr;
    engine::Element* optionsPanel = nullptr;
    engine::Element* creditsPanel = nullptr;
    engine::Element* blackPanel = nullptr;
    std::shared_ptr<const engine::Template> messageBttnTemplate;
    engine::TextAsset asset;
    XMLSettings UIelement;
    engine::Canvas* canvas = nullptr;
    int level = 1;
};

// ">9" from 10 on, the number otherwise: the hearts and hints counters of the menu.
std::string CounterText(int value);

}  // namespace bay
