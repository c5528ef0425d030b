#pragma once

#include "platform/element.h"
#include "platform/sequence.h"

namespace engine {
class AudioSource;
class Text;
}  // namespace engine

namespace bay {

class ImprovementsPanel;

// The improvements menu (child 5 of the improvements screen): the ship and crew counters and the
// choice of view. Its crew button is the screen's `teamMenuBttn`, locked until the crew exists.
class ImprovementsMenuPanel final : public engine::Component {
public:
    void Awake() override;

    // "Ship Improvements" of 10 and "Team" of 6.
    void CheckCounters();
    // --- handlers ---
    void ShipBttn();
    void TeamBttn();
    void ExitBttn();
    engine::Sequence ClosePanel();
    engine::Sequence CloseEmprovements();

    engine::Text* shipCounterText = nullptr;
    engine::Text* teamCounterText = nullptr;
    ImprovementsPanel* improvements = nullptr;
    engine::Element* blackPanel = nullptr;
    engine::AudioSource* clickSound = nullptr;

private:
    // Draws the view behind the menu at once, then fades the menu away.
    void ChooseView(int view);
};

}  // namespace bay
