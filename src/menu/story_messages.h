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

class MenuController;
class ObjectivesPanel;
class MessagesPanelBttn;

// What closing a story message leads to.
inline constexpr int kNoMessageAction = 0;
inline constexpr int kStartGameAction = 1;
inline constexpr int kOpenImprovementsAction = 2;
inline constexpr int kOpenAdventuresAction = 3;
inline constexpr int kOpenRaidsAction = 5;
inline constexpr int kOpenCrewAction = 6;

// The story message panel: picks the message the story has reached when it is first shown in a
// visit of the menu, shows its text and picture, writes its marks and tells the closing button
// where to lead.
class MessagePanel final : public engine::Component {
public:
    void Awake() override;
    void Start() override;
    void ShowMessage();

    engine::Text* messageText = nullptr;
    engine::Element* imagePanel = nullptr;
    engine::TextAsset asset;
    XMLSettings UIelement;
    MenuController* menu = nullptr;
    ObjectivesPanel* objectivesPanel = nullptr;
    MessagesPanelBttn* bttn = nullptr;
    int level = 0;
};

// The button that closes the story message and performs its action after the fade-out.
class MessagesPanelBttn final : public engine::Component {
public:
    void Awake() override;
    void Start() override;
    void ShowText();
    // Click handler.
    void Press();
    engine::Sequence CloseMessPanel();

    int Action() const { return action; }
    void SetAction(int value) { action = value; }

    engine::Text* bttnText = nullptr;
    engine::TextAsset asset;
    XMLSettings UIelement;
    MenuController* menu = nullptr;
    engine::Element* blackPanel = nullptr;
    engine::Element* messPanel = nullptr;
    engine::Element* improvementsPanel = nullptr;
    engine::Element* adventuresPanel = nullptr;
    engine::Element* raidsPanel = nullptr;
    int level = 0;
    int action = kNoMessageAction;
    engine::AudioSource* clickSound = nullptr;
};

}  // namespace bay
