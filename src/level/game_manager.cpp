/*
 * Runs one play of a level, from choosing its number in the store to the win or failure screen.
 * LoadNewLevel builds the level under the game panel and resets the answer count, stars and cost,
 * which the answer buttons then change through CheckLevelProgress and WrongAnswer. Those two start
 * the WinnerEffect or Fail sequence, which saves the result first and then fades to its panel. The
 * store carries level, hearts, hints and coins between screens, while levelNum and hintsCount are
 * copies that have to be refreshed from it. Panels are found by child position in Awake, so Awake
 * has to run before the rest.
 */
#include "level/game_manager.h"

#include <cmath>

#include "core/keys.h"
#include "core/localization.h"
#include "core/screen_layout.h"
#include "core/screen_ui.h"
#include "core/sound_tags.h"
#include "core/stored_counts.h"
#include "core/text_entries.h"
#include "level/answer_buttons.h"
#include "level/level_controller.h"
#include "level/level_end.h"
#include "level/market.h"
#include "platform/application.h"
#include "platform/ui.h"

namespace bay {

namespace {

constexpr int kInitialLevel = 1;
constexpr int kInitialHints = 3;
constexpr int kInitialScore = 0;
constexpr int kFullStars = 3;
constexpr double kPenaltyShare = 0.3;
constexpr double kHintGuardSeconds = 0.2;
constexpr double kConfettiSeconds = 1.0;
constexpr double kWinPauseSeconds = 1.0;

constexpr std::string_view kFailLog = "Fail. Total Hearts = ";

// Splits x into its floor and the remainder; only an exact half looks at parity. 4.5 has the even
// floor 4 and stays 4, while 7.5 has the odd floor 7 and becomes 8.
double RoundHalfToEven(double x) {
    double down = std::floor(x);
    double rest = x - down;
    if (rest > 0.5) return down + 1.0;
    if (rest < 0.5) return down;
    return std::fmod(down, 2.0) == 0.0 ? down : down + 1.0;
}

// Passes null through, so lookups can be chained from a missing canvas or panel and simply end in
// null.
engine::Element* ChildOf(engine::Element* parent, std::size_t index) {
    return parent ? parent->Child(index) : nullptr;
}

}  // namespace

// Only reads: the default level is returned, not stored. PrepareGameScreen and CheckStoredValues
// both ask here, so the pictures prepared belong to the level that is then loaded.
int LevelToPlay(const engine::ProgressStore& store) {
    if (store.HasKey(keys::kExtraLevel)) return store.GetInt(keys::kExtraLevel);
    if (store.HasKey(keys::kLevel)) return store.GetInt(keys::kLevel);
    return kInitialLevel;
}

void PrepareGameScreen(engine::Application& app) {
    app.PrepareScreen(kGameScreen,
                      {std::string(kLevelTemplatePrefix) + std::to_string(LevelToPlay(app.GetStore()))});
}

// A cost of 25 gives 7.5 and so a penalty of 8; a cost of 15 gives 4.5 and so 4.
int LevelPenaltyFor(int levelCost) {
    return static_cast<int>(RoundHalfToEven(static_cast<double>(levelCost) * kPenaltyShare));
}

void GameManager::Awake() {
    canvas = App().FindObjectOfType<engine::Canvas>();
    engine::Element* root = canvas ? &canvas->GetElement() : nullptr;
    if (!root)
        App().GetLog().Error("GameManager: the game screen has no canvas");
    else
        CheckLayout(*root, game_screen::kFile, game_screen::kLayout);
    gamePanel = ChildOf(root, game_screen::kGamePanel);
    winnerPanel = ChildOf(root, game_screen::kWinnerPanel);
    looserPanel = ChildOf(root, game_screen::kLooserPanel);
    hintsBttn = ChildOf(root, game_screen::kHintButton);
    marketPanel = ChildOf(root, game_screen::kMarketPanel);
    blackPanel = ChildOf(root, game_screen::kBlackPanel);
    starsPanel = ChildOf(gamePanel, game_screen::kStarsPanel);
    clickSound = App().FindSound(tags::kClick);
    confettiSound = App().FindSound(tags::kConfetti);
    fireSound = App().FindSound(tags::kFire);
    hintsCount = kInitialHints;
}

// The order matters: LoadNewLevel needs the levelNum set by CheckStoredValues, and CheckLanguage
// prints that number.
void GameManager::Start() {
    CheckStoredValues();
    LoadNewLevel();
    CheckLanguage();
}

void GameManager::Update() {
    if (App().GetInput().GetKeyDown(engine::Key::escape)) App().Quit();
}

void GameManager::CheckStoredValues() {
    auto& store = App().GetStore();
    // The first level is written only when neither key exists, so a pending extra level does not
    // create an ordinary level entry.
    if (!store.HasKey(keys::kExtraLevel) && !store.HasKey(keys::kLevel))
        store.SetInt(keys::kLevel, kInitialLevel);
    levelNum = LevelToPlay(store);
    if (!store.HasKey(keys::kHints)) store.SetInt(keys::kHints, kInitialHints);
    if (store.HasKey(keys::kCoins)) coinsCount = store.GetInt(keys::kCoins);
    if (!store.HasKey(keys::kScore)) store.SetInt(keys::kScore, kInitialScore);
    store.Save();
}

// Serves the first load, and any later call starts the level afresh. levelNum is not read again
// here, so a repeat call builds the same level number.
void GameManager::LoadNewLevel() {
    if (looserPanel && looserPanel->ActiveSelf()) {
        looserPanel->SetActive(false);
        if (fireEmbersEffect) fireEmbersEffect->GetElement().SetActive(false);
    }
    if (gamePanel && !gamePanel->ActiveSelf()) gamePanel->SetActive(true);
    if (currentLevel) {
        App().Destroy(*currentLevel);
        currentLevel = nullptr;
    }
    // Without a heart no level is built: the old one is already destroyed, and the market opens on
    // hearts instead. CloseMarketAndCheckHearts comes back through this check, so closing the
    // market with no heart bought opens it again.
    if (App().GetStore().GetInt(keys::kHearts) < 1) {
        SetShown(marketPanel, true);
        if (auto* market = marketPanel ? marketPanel->GetComponent<MarketPanel>() : nullptr) {
            market->SetItemToBuy(kItemHearts);
            market->CheckItem();
        }
        return;
    }
    levelWon_ = false;
    // Cleared before InstantiateLevel, which sets it when the level turns out to have no usable
    // definition.
    levelUnplayable_ = false;
    currentLevel = InstantiateLevel();
    if (levelUnplayable_) OfferWayOut();
    LevelController* level = CurrentLevelController();
    levelCost = level ? level->LevelCost() : 0;
    // Fixed once from the full cost, so each wrong answer takes the same amount: a level worth 100
    // goes to 70, then 40, then 10.
    levelPenalty = LevelPenaltyFor(levelCost);
    correctAns = 0;
    starsCount = kFullStars;
    ShowStars();
}

engine::Element* GameManager::InstantiateLevel() {
    if (!gamePanel) return nullptr;
    std::string path = std::string(kLevelTemplatePrefix) + std::to_string(levelNum);
    if (App().TemplateExists(path)) {
        // A malformed template is reported by the engine; the level stays empty.
        engine::Element* level = App().InstantiatePath(path, *gamePanel);
        if (level && !level->GetComponent<LevelController>())
            App().GetLog().Error(path + " carries no LevelController: the level cannot be won");
        levelUnplayable_ = !level || !level->GetComponent<LevelController>();
        return level;
    }
    // Past the last level the developer's letter is shown. A level missing with a later one
    // there is a template lost from the content, not the end of the game: it is said so.
    const std::string next = std::string(kLevelTemplatePrefix) + std::to_string(levelNum + 1);
    if (App().TemplateExists(next))
        App().GetLog().Error("No level template '" + path + "', though '" + next +
                             "' is there: the content is missing a level");
    // The letter leaves levelUnplayable_ false, so the failure panel is not laid over it.
    if (App().TemplateExists(kDeveloperLetterTemplate))
        return App().InstantiatePath(kDeveloperLetterTemplate, *gamePanel);
    App().GetLog().Error("No level template '" + path + "': the level is left empty");
    levelUnplayable_ = true;
    return nullptr;
}

void GameManager::OfferWayOut() {
    // The failure panel's two buttons, without a failure: nothing is charged, nothing burns.
    SetShown(hintsBttn, false);
    SetShown(looserPanel, true);
}

// Turns back on the icons that WrongAnswer hid during the previous try.
void GameManager::ShowStars() {
    for (int i = 0; i < game_screen::kStarIcons; ++i)
        SetShown(ChildOf(starsPanel, static_cast<std::size_t>(i)), true);
}

LevelController* GameManager::CurrentLevelController() const {
    return currentLevel ? currentLevel->GetComponent<LevelController>() : nullptr;
}

void GameManager::CheckLanguage() {
    LoadTextTable(App(), kUiTable, asset, UIelement);
    SetLabel(App(), levelText, UIelement, entries::ui::kLevel, std::to_string(levelNum));
    SetLabel(App(), looserText, UIelement, entries::ui::kRunAground);
    SetLabel(App(), restartBttnText, UIelement, entries::ui::kTryAgain);
    SetLabel(App(), menuBttnText, UIelement, entries::ui::kMenu);
    // Has to follow the loading of the text table, since at zero hints the counter shows a label
    // from it.
    CheckHintsCount();
}

void GameManager::CheckHintsCount() {
    hintsCount = App().GetStore().GetInt(keys::kHints);
    if (hintsCount >= 1)
        SetLabelText(hintsCounterText, std::to_string(hintsCount));
    else
        SetLabel(App(), hintsCounterText, UIelement, entries::ui::kBuy);
}

// CorrectBttn raises correctAns itself and calls CheckLevelProgress directly; doing that and
// calling this as well would count one answer twice.
void GameManager::CorrectAnswer() {
    ++correctAns;
    CheckLevelProgress();
}

void GameManager::CheckLevelProgress() {
    LevelController* level = CurrentLevelController();
    // Tests for equality, so the win starts on the answer that reaches the required number and not
    // again on a count beyond it.
    if (level && correctAns == level->Answers()) StartSequence(WinnerEffect());
}

// The star count before the press picks the case: from 3 the icon at index 2 goes, from 2 the icon
// at index 1, and from 1 the level fails. The last icon needs no hiding of its own, because Fail
// hides the game panel that holds it.
void GameManager::WrongAnswer() {
    int before = starsCount;
    --starsCount;
    levelCost -= levelPenalty;
    if (before == kFullStars) {
        SetShown(ChildOf(starsPanel, 2), false);
        return;
    }
    if (before == kFullStars - 1) {
        SetShown(ChildOf(starsPanel, 1), false);
        return;
    }
    BlockWrongAnswers();
    StartSequence(Fail());
}

void GameManager::BlockWrongAnswers() {
    for (WrongBttn* wrong : App().FindObjectsOfType<WrongBttn>())
        SetTakesPresses(&wrong->GetElement(), false);
}

void GameManager::HintBttn() {
    // Presses stay off until HintBttnOn returns them 0.2 seconds later, so a quick double tap asks
    // for one hint.
    SetTakesPresses(hintsBttn, false);
    StartSequence(HintBttnOn());
    engine::PlaySound(clickSound);
    if (hintsCount >= 1) {
        if (LevelController* level = CurrentLevelController()) level->ShowHint();
    } else if (hintsCount == 0) {
        StartSequence(OpenHintsMarket());
    }
}

void GameManager::LoadMenuBttn() {
    engine::PlaySound(clickSound);
    engine::StopSound(fireSound);
    App().LoadScreen(kMenuScreen);
}

engine::Sequence GameManager::WinnerEffect() {
    // Set before the first wait, so a HintBttnOn still counting down finds it and leaves the hint
    // button off.
    levelWon_ = true;
    SetTakesPresses(hintsBttn, false);
    auto& store = App().GetStore();
    // The result is saved before the effects, so leaving during them does not lose the win.
    // Winning an extra level only removes its key; an ordinary win moves the stored level on, say
    // from 4 to 5.
    if (store.HasKey(keys::kExtraLevel))
        store.DeleteKey(keys::kExtraLevel);
    else
        AddToStoredCount(store, keys::kLevel, 1);
    store.Save();
    co_await engine::Wait(kWinPauseSeconds);

    if (confettiEffect) {
        confettiEffect->GetElement().SetActive(true);
        confettiEffect->Play();
    }
    engine::PlaySound(confettiSound);
    co_await engine::Wait(kConfettiSeconds);

    co_await FadeOut(blackPanel);

    SetShown(gamePanel, false);
    SetShown(hintsBttn, false);
    // The winner panel reads the level's cost as it is created, that is now.
    SetShown(winnerPanel, true);
    if (starsEffect && starsCount >= 1 && starsCount <= kFullStars) {
        // The star count is handed over before the element is activated, so it is in place when
        // the reveal starts.
        if (auto* reveal = starsEffect->GetComponent<starFxController>()) reveal->ea = starsCount;
        starsEffect->SetActive(true);
    }
}

engine::Sequence GameManager::Fail() {
    // Level 1 costs no heart. From level 2 on the heart is taken and saved before the fade, so
    // quitting during it does not win the heart back.
    if (levelNum >= 2) {
        auto& store = App().GetStore();
        TakeFromStoredCount(store, keys::kHearts, 1);
        App().GetLog().Write(std::string(kFailLog) + std::to_string(store.GetInt(keys::kHearts)));
        store.Save();
    }
    co_await FadeOut(blackPanel);

    SetShown(gamePanel, false);
    SetShown(hintsBttn, false);
    SetShown(looserPanel, true);
    if (fireEmbersEffect) {
        fireEmbersEffect->GetElement().SetActive(true);
        fireEmbersEffect->Play();
    }
    engine::PlaySound(fireSound);
}

engine::Sequence GameManager::HintBttnOn() {
    co_await engine::Wait(kHintGuardSeconds);
    if (!levelWon_) SetTakesPresses(hintsBttn, true);
}

engine::Sequence GameManager::OpenHintsMarket() {
    co_await FadeOut(blackPanel);
    SetShown(marketPanel, true);
    if (auto* market = marketPanel ? marketPanel->GetComponent<MarketPanel>() : nullptr) {
        market->SetItemToBuy(kItemHints);
        market->CheckItem();
    }
}

engine::Sequence GameManager::CloseMarketAndCheckHearts() {
    co_await FadeOut(blackPanel);
    SetShown(marketPanel, false);
    // A level still on the screen is destroyed and rebuilt here, with three stars and no answers
    // counted.
    LoadNewLevel();
}

}  // namespace bay
