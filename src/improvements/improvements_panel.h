#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "core/sound_tags.h"
#include "core/text_table.h"
#include "platform/element.h"
#include "platform/sequence.h"
#include "platform/text_asset.h"

namespace engine {
class AudioSource;
class InputBlockingGroup;
class Template;
class Text;
}  // namespace engine

namespace bay {

class ImprovementButton;
class MenuController;
class ObjectivesPanel;

inline constexpr std::string_view kImprovementButtonTemplate = "Prefabs/UI/Buttons/Improvement Button";
// Clips of the ship stages and crew pictures: the old stage fades out for good, the new one in.
inline constexpr std::string_view kDissolutionClip = "Dissolution";
inline constexpr std::string_view kAppearanceClip = "Appearance";

// Which line the improvements screen shows.
inline constexpr int kShipView = 0;
inline constexpr int kCrewView = 1;

// The improvements screen (menu canvas child 3): the ship in its current stage or the hired crew,
// the improvement buttons of the view, and the purchases those buttons start.
//
// Children, counted from 0: 1 image panel (0 ship stages 0 to 10, each with its effect as child 0;
// 1 crew panel), 2 button container (0 arrow, 1 button panel), 4 tooltip, 5 improvements menu.
class ImprovementsPanel final : public engine::Component {
public:
    void Awake() override;
    void Start() override;

    // Ship and crew counts and coins from the store; unlocks the crew button once "Team" exists.
    void CheckStoredValues();
    // Labels of the current view, then the view itself with its buttons.
    void ShowImprovementType();
    void ShowShip();
    void ShowTeam();

    // --- handlers ---
    void ArrowBttn();
    void ExitBttn();
    void ImprovementsMenuBttn();
    engine::Sequence ClosePanel();
    engine::Sequence OpenImprovementsMenu();

    // --- purchases ---
    // Called by an improvement button once it has decided the player can afford `ID`.
    void BuyImprovementBttn(int ID);
    // Locks every button of the menu screen, applies the purchase, and after a second redraws
    // everything that depends on it and unlocks.
    engine::Sequence ApplyImprovement(int ID);
    void ImproveShip(int ID);
    void ImproveTeam(int ID);
    // After the sixth ship improvement: closes the screen and raises the new-message indicator.
    engine::Sequence Award_1();

    // --- attributes ---
    int ImprovementType() const { return improvementType; }
    void SetImprovementType(int view) { improvementType = view; }
    engine::Element* TooltipPanel() const { return tooltipPanel; }
    engine::Element* BlackPanel() const { return blackPanel; }
    int CoinsCount() const { return coinsCount; }

    // --- fields ---
    engine::TextAsset asset;
    XMLSettings UIelement;
    engine::Text* headerText = nullptr;
    engine::Text* improvementsCounterText = nullptr;
    engine::Text* exitBttnText = nullptr;
    engine::Text* exitMenuBttnText = nullptr;
    engine::Text* menuBttnText = nullptr;
    engine::Text* coinsCountText = nullptr;
    engine::Element* teamMenuBttn = nullptr;
    std::shared_ptr<const engine::Template> improvementBttnPref;
    engine::Element* parrotPanel = nullptr;
    engine::Element* quartermasterPanel = nullptr;
    engine::Element* lookoutPanel = nullptr;
    engine::Element* boatswainPanel = nullptr;
    engine::Element* cutthroatPanel = nullptr;
    engine::Element* thugPanel = nullptr;
    engine::Element* improvementImagePanel = nullptr;
    engine::Element* shipPanel = nullptr;
    engine::Element* teamPanel = nullptr;
    engine::Element* improvementBttnPanel = nullptr;
    engine::Element* improvementBttnsContainer = nullptr;
    engine::Element* tooltipPanel = nullptr;
    engine::Element* improvementsMenuPanel = nullptr;
    engine::Element* blackPanel = nullptr;
    MenuController* menu = nullptr;
    ObjectivesPanel* objectives = nullptr;
    engine::Element* oldElement = nullptr;
    engine::Element* newElement = nullptr;
    engine::AudioSource* clickSound = nullptr;
    engine::AudioSource* doubloonsSound = nullptr;
    int improvementType = kShipView;
    int shipImprovements = 0;
    int teamMates = 0;
    int coinsCount = 0;

private:
    // A new improvement button under the button panel, carrying `id`.
    ImprovementButton* AddButton(int id);
    void RemoveButtons();
    engine::Element* ArrowButton() const;
    engine::Element* Stage(int index) const;
};

}  // namespace bay
