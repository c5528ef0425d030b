#pragma once

#include "core/game_rules.h"
#include "core/text_table.h"
#include "platform/element.h"
#include "platform/sequence.h"
#include "platform/text_asset.h"

namespace engine {
class AudioSource;
class Text;
}  // namespace engine

namespace bay {

// Adventures a player may start in one 24-hour period.
inline constexpr int kAdventuresPerDay = rules::kAdventuresPerDay;

class MenuController;

// The adventures panel of the menu screen: up to three replays a day of a randomly drawn earlier
// level. The day is a 24-hour period that starts at the first look that finds the last one over;
// an adventure stores its level under "Extra Level", which the game screen plays instead of the
// current one. Child 4 of the panel holds the start button; the lower text hides with its parent.
class AdventuresPanel final : public engine::Component {
public:
    void Awake() override;
    void Start() override;
    void Update() override;

    // Button captions in the current language.
    void CheckLanguage();
    // Refills the adventures when the period is over and shows what is left.
    void CheckTimer();

    // --- button handlers ---
    void StartAdventureBttn();
    void ClosePanelBttn();

    // --- timed sequences ---
    engine::Sequence StartGame();
    engine::Sequence ExitPanel();

    // --- fields ---
    engine::Text* part1Text = nullptr;
    engine::Text* part2Text = nullptr;
    engine::Text* yesBttnText = nullptr;
    engine::Text* noBttnText = nullptr;
    engine::Text* adventuresCountText = nullptr;
    engine::TextAsset asset;
    XMLSettings UIelement;
    MenuController* menu = nullptr;
    int level = 1;
    engine::Element* startBttnPanel = nullptr;
    engine::Element* blackPanel = nullptr;
    engine::AudioSource* clickSound = nullptr;
    bool adventuresTimer = false;
};

}  // namespace bay
