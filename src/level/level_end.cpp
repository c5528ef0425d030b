/*
 * Handles what follows a finished level: paying the reward, restarting, and revealing stars one by
 * one. The winner panel takes its coins from the game manager in Awake, shows them in Start, and
 * on a press stores them before leaving for the menu. The restart button fades to black and then
 * loads the game screen anew. The star reveal is a countdown driven by Update, and it registers
 * itself in application state so that other code can reach it through MyStarFxController.
 */
#include "level/level_end.h"

#include <algorithm>

#include "core/keys.h"
#include "core/localization.h"
#include "core/screen_ui.h"
#include "core/sound_tags.h"
#include "core/stored_counts.h"
#include "core/text_entries.h"
#include "level/game_manager.h"
#include "platform/application.h"
#include "platform/ui.h"

namespace bay {

namespace {

constexpr std::size_t kRevealedStars = 3;

}  // namespace

void WinnerPanel::Awake() {
    game = App().FindObjectOfType<GameManager>();
    coins = game ? game->LevelCost() : 0;
    clickSound = App().FindSound(tags::kClick);
}

void WinnerPanel::Start() { CheckLanguage(); }

void WinnerPanel::CheckLanguage() {
    LoadTextTable(App(), kUiTable, asset, UIelement);
    SetLabel(App(), countBttnText, UIelement, entries::ui::kTakeCoins);
    SetLabel(App(), doubleCountBttnText, UIelement, entries::ui::kDoubleForVideo);
    // Labels show the coins as they are now; a later SetCoins changes what RewardBttn pays but not
    // these texts until CheckLanguage runs again.
    SetLabelText(countText, std::to_string(coins));
    SetLabelText(doubleCountText, std::to_string(SaturatingAdd(coins, coins)));
}

void WinnerPanel::RewardBttn() {
    engine::PlaySound(clickSound);
    auto& store = App().GetStore();
    AddToStoredCount(store, keys::kCoins, coins);
    store.Save();
    App().LoadScreen(kMenuScreen);
}

void RestartBttn::Awake() {
    game = App().FindObjectOfType<GameManager>();
    blackPanel = game ? game->BlackPanel() : nullptr;
    clickSound = App().FindSound(tags::kClick);
    fireSound = App().FindSound(tags::kFire);
}

void RestartBttn::Press() {
    engine::PlaySound(clickSound);
    engine::StopSound(fireSound);
    StartSequence(RestartGame());
}

engine::Sequence RestartBttn::RestartGame() {
    PrepareGameScreen(App());
    co_await FadeOut(blackPanel);
    App().LoadScreen(kGameScreen);
}

void starFxController::Awake() {
    App().State<StarFxState>().myStarFxController = this;
    coinSound = App().FindSound(tags::kCoin);
}

void starFxController::Start() { Reset(); }

void starFxController::OnDestroy() {
    auto& state = App().State<StarFxState>();
    // Cleared only if it still points here, so destroying an old reveal doesn't drop a newer one
    // that has registered since.
    if (state.myStarFxController == this) state.myStarFxController = nullptr;
}

starFxController* starFxController::MyStarFxController(engine::Application& app) {
    return app.State<StarFxState>().myStarFxController;
}

void starFxController::Reset() {
    for (std::size_t i = 0; i < kRevealedStars && i < starFX.size(); ++i) SetShown(starFX[i], false);
    currentEa = 0;
    isEnd = false;
    currentDelay = delay;
}

void starFxController::Update() {
    if (!isEnd) {
        currentDelay -= App().DeltaTime();
        if (currentDelay <= 0.0f) {
            // The end is noticed one delay after the last star: with ea = 3 and delay = 0.5, stars
            // appear at about 0.5, 1.0 and 1.5 seconds and the reveal ends at about 2.0. With ea =
            // 0 it ends after one delay, showing none.
            if (currentEa == ea) {
                isEnd = true;
                currentEa = 0;
                currentDelay = delay;
            } else {
                currentDelay = delay;
                engine::PlaySound(coinSound);
                // When ea exceeds the list, the extra steps still play the sound and count up, but
                // show nothing.
                if (currentEa >= 0 && static_cast<std::size_t>(currentEa) < starFX.size())
                    SetShown(starFX[static_cast<std::size_t>(currentEa)], true);
                ++currentEa;
            }
        }
        // Counted down frame by frame: the next star needs a frame when the delay runs out.
        if (!isEnd) App().RequestFrameWithin(std::max(currentDelay, 0.0f));
    }
    if (App().GetInput().GetKeyDown(engine::Key::downArrow)) Reset();
}

}  // namespace bay
