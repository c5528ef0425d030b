#pragma once

#include <string>
#include <string_view>

#include "core/screens.h"
#include "core/text_table.h"
#include "platform/audio.h"
#include "platform/element.h"
#include "platform/sequence.h"
#include "platform/text_asset.h"

namespace engine {
class Canvas;
class Text;
class ProgressStore;
class Application;
}  // namespace engine

namespace bay {

class LevelController;

// Level templates live at this prefix directly followed by the level number.
inline constexpr std::string_view kLevelTemplatePrefix = "Prefabs/Levels/Level ";
// Shown in place of a level that has no template yet: the end of the charted levels.
inline constexpr std::string_view kDeveloperLetterTemplate = "Prefabs/Levels/Developer Letter";

// The level the game screen plays next: an adventure's replay ("Extra Level") when one was
// started, else the player's level, else the first.
int LevelToPlay(const engine::ProgressStore& store);
// Names the game screen's pictures, with the next level's, ahead of its load: call as the fade
// before it starts.
void PrepareGameScreen(engine::Application& app);

// Coins taken off a level's worth per wrong answer: 30 % of it, an exact half to the even neighbour.
int LevelPenaltyFor(int levelCost);

// The controller of the game screen: loads the level to play, keeps its accounts (answers, stars,
// coins), ends it in the win or the failure sequence, runs the hint button and the market's
// opening and closing.
//
// Timed sequences are started on this component: `game->StartSequence(game->WinnerEffect())`.
class GameManager final : public engine::Component {
public:
    void Awake() override;
    void Start() override;
    void Update() override;

    void CheckStoredValues();
    void LoadNewLevel();
    void CheckLanguage();
    void CheckHintsCount();
    void CorrectAnswer();
    void CheckLevelProgress();
    void WrongAnswer();
    // Button handlers.
    void HintBttn();
    void LoadMenuBttn();

    // Timed sequences.
    engine::Sequence WinnerEffect();
    engine::Sequence Fail();
    engine::Sequence HintBttnOn();
    engine::Sequence OpenHintsMarket();
    engine::Sequence CloseMarketAndCheckHearts();

    // Attributes offered to the other components of the screen.
    int LevelNum() const { return levelNum; }
    void SetLevelNum(int value) { levelNum = value; }
    int HintsCount() const { return hintsCount; }
    void SetHintsCount(int value) { hintsCount = value; }
    int CoinsCount() const { return coinsCount; }
    void SetCoinsCount(int value) { coinsCount = value; }
    int LevelCost() const { return levelCost; }
    void SetLevelCost(int value) { levelCost = value; }
    int StarsCount() const { return starsCount; }
    void SetStarsCount(int value) { starsCount = value; }
    engine::Element* BlackPanel() const { return blackPanel; }
    void SetBlackPanel(engine::Element* value) { blackPanel = value; }
    engine::Element* HintsBttn() const { return hintsBttn; }
    void SetHintsBttn(engine::Element* value) { hintsBttn = value; }
    engine::Canvas* Canvas() const { return canvas; }
    void SetCanvas(engine::Canvas* value) { canvas = value; }

    // The level definition of the level content, or null when there is none.
    LevelController* CurrentLevelController() const;

    engine::Text* levelText = nullptr;
    engine::Text* looserText = nullptr;
    engine::Text* restartBttnText = nullptr;
    engine::Text* menuBttnText = nullptr;
    engine::Text* hintsCounterText = nullptr;
    engine::Element* gamePanel = nullptr;
    engine::Element* starsPanel = nullptr;
    engine::Element* winnerPanel = nullptr;
    engine::Element* looserPanel = nullptr;
    engine::Element* marketPanel = nullptr;
    engine::Element* blackPanel = nullptr;
    engine::ParticleEffect* fireEmbersEffect = nullptr;
    engine::ParticleEffect* confettiEffect = nullptr;
    engine::Element* starsEffect = nullptr;
    int correctAns = 0;
    int starsCount = 3;
    int levelCost = 0;
    int levelPenalty = 0;
    int levelNum = 0;
    int hintsCount = 3;
    int coinsCount = 0;
    engine::TextAsset asset;
    XMLSettings UIelement;
    engine::AudioSource* clickSound = nullptr;
    engine::AudioSource* confettiSound = nullptr;
    engine::AudioSource* fireSound = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::Element* currentLevel = nullptr;
    engine::Element* hintsBttn = nullptr;

private:
    engine::Element* InstantiateLevel();
    void ShowStars();
    // The failure takes every wrong-answer button out of play, so one level never charges two
    // hearts; the correct answers and the hint button stay as they are.
    void BlockWrongAnswers();
    // Set by the win: the hint button's short guard must not hand its presses back then.
    bool levelWon_ = false;
    // A level that cannot be played (its template damaged or without a level definition) leaves
    // the player the failure panel's ways out, the restart and the menu, instead of a screen that
    // only quitting leaves.
    void OfferWayOut();
    bool levelUnplayable_ = false;
};

}  // namespace bay
