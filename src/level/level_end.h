#pragma once

#include <vector>

#include "core/text_table.h"
#include "platform/audio.h"
#include "platform/element.h"
#include "platform/sequence.h"
#include "platform/text_asset.h"

namespace engine {
class Text;
}

namespace bay {

class GameManager;

// The winner panel: the coins the level pays, taken as they are or doubled for a video.
class WinnerPanel final : public engine::Component {
public:
    void Awake() override;
    void Start() override;

    void CheckLanguage();
    void RewardBttn();

    int Coins() const { return coins; }
    void SetCoins(int value) { coins = value; }

    engine::Text* countText = nullptr;
    engine::Text* doubleCountText = nullptr;
    engine::Text* countBttnText = nullptr;
    engine::Text* doubleCountBttnText = nullptr;
    GameManager* game = nullptr;
    int coins = 0;
    engine::TextAsset asset;
    XMLSettings UIelement;
    engine::AudioSource* clickSound = nullptr;
};

// The restart button of the failure panel: plays the level again by reloading the game screen.
class RestartBttn final : public engine::Component {
public:
    void Awake() override;
    void Press();
    engine::Sequence RestartGame();

    GameManager* game = nullptr;
    engine::Element* blackPanel = nullptr;
    engine::AudioSource* clickSound = nullptr;
    engine::AudioSource* fireSound = nullptr;
};

class starFxController;

// The application-wide handle on the most recently created star reveal.
struct StarFxState {
    starFxController* myStarFxController = nullptr;
};

// The star reveal above the winner panel: `ea` stars, one every `delay` seconds, each with the
// coin sound; the Down Arrow key replays it.
class starFxController final : public engine::Component {
public:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Reset();
    static starFxController* MyStarFxController(engine::Application& app);

    std::vector<engine::Element*> starFX;
    int ea = 0;
    int currentEa = 0;
    float delay = 0.5f;
    float currentDelay = 0.0f;
    bool isEnd = false;
    int idStar = 0;
    // myStarFxController: application-wide, in StarFxState (see MyStarFxController).
    engine::AudioSource* coinSound = nullptr;
};

}  // namespace bay
