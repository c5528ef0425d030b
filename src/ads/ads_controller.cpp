/*
 * Runs a rewarded video button from press to payment. Start registers the controller with the
 * video service and hooks the click; ShowRewardedVideo raises awaitingVideo_ and asks for the
 * video; the service then calls back, and OnVideoFinished lowers the flag and hands over to
 * PayReward, which picks the reward by rewardType. The rewards change counts in the store, save,
 * and then refresh whichever panels are on the screen. The flag is what ties a callback to this
 * button, since the callbacks reach every listener.
 */
#include "ads/ads_controller.h"

#include "core/keys.h"
#include "core/screens.h"
#include "core/sound_channels.h"
#include "core/sound_tags.h"
#include "core/stored_counts.h"
#include "expeditions/raids_panel.h"
#include "level/game_manager.h"
#include "level/level_end.h"
#include "level/market.h"
#include "menu/developer_letter.h"
#include "menu/menu_controller.h"
#include "platform/application.h"
#include "platform/audio.h"
#include "platform/ui.h"

#ifndef BAY_ADS_GAME_ID
#define BAY_ADS_GAME_ID "doubloon-bay-desktop"
#endif

namespace bay {

namespace {

constexpr const char* kAddListenerLine = "AddListener";
constexpr const char* kRemoveListenerLine = "RemoveListener";
constexpr const char* kLevelRewardLine = "LevelReward";
// Videos are real ones: the service's test mode stays off.
constexpr bool kTestMode = false;
constexpr int kDonationCoins = 30;

}  // namespace

// Everything found here is looked up once and kept. The button and the music may be missing, so
// later uses test them for null.
void AdsController::Awake() {
    gameId = BAY_ADS_GAME_ID;
    music = App().FindObjectOfType<Music>();
    clickSound = App().FindSound(tags::kClick);
    myButton = GetElement().GetComponent<engine::Button>();
}

void AdsController::Start() {
    engine::RewardedVideoService* video = App().GetVideo();
    // Without the service the button stays as designed and does nothing.
    if (!video || !video->IsSupported()) return;
    video->Initialize(gameId, kTestMode);
    if (myButton) {
        // Readiness is read once here; a video that becomes ready later switches the button on
        // through OnVideoReady.
        myButton->interactable = video->IsReady(myPlacementId);
        myButton->onClick.Add([this] { ShowRewardedVideo(); });
    }
    video->AddListener(this);
    listening_ = true;
    App().GetLog().Write(kAddListenerLine);
}

void AdsController::OnDestroy() {
    // The flag is set only at the end of a complete Start, so a controller that never registered
    // has nothing to take back.
    if (!listening_) return;
    App().GetLog().Write(kRemoveListenerLine);
    if (auto* video = App().GetVideo()) video->RemoveListener(this);
    listening_ = false;
}

void AdsController::ShowRewardedVideo() {
    engine::PlaySound(clickSound);
    auto* video = App().GetVideo();
    if (!video) return;
    // Raised before Show, so that callbacks arriving during that call already find this button
    // waiting.
    awaitingVideo_ = true;
    video->Show(myPlacementId);
}

void AdsController::OnVideoReady(const std::string& placement) {
    // Every listener hears of every placement, so the name is compared first. Buttons that share a
    // placement all come on together.
    if (placement == myPlacementId && myButton) myButton->interactable = true;
}

void AdsController::OnVideoError(const std::string&) {}

void AdsController::OnVideoStarted(const std::string&) {
    if (awaitingVideo_ && music) music->Pause();
}

void AdsController::OnVideoFinished(const std::string&, engine::VideoResult result) {
    // Another button's video: its own controller answers for it.
    if (!awaitingVideo_) return;
    // Lowered before the reward is paid, so a second finish notice for the same video returns
    // above and pays nothing.
    awaitingVideo_ = false;
    // The music comes back whatever the result, so this stands before the test that ends a skipped
    // or failed video without a reward.
    if (music) music->Play();
    if (result != engine::VideoResult::finished) return;
    PayReward();
    // Reached only after a payment: the button then stays off until OnVideoReady names its
    // placement again. An unfinished video leaves it as it was.
    if (myButton) myButton->interactable = false;
}

void AdsController::PayReward() {
    switch (rewardType) {
        case Type::level:
            App().GetLog().Write(kLevelRewardLine);
            LevelReward();
            break;
        case Type::hint:
            SellHint();
            break;
        case Type::fixShip:
            FixShip();
            break;
        case Type::raid:
            Loot4Raid();
            break;
        case Type::heart:
            SellHeart();
            break;
    }
}

void AdsController::LevelReward() {
    auto* winner = App().FindObjectOfType<WinnerPanel>();
    int coins = winner ? winner->Coins() : 0;
    auto& store = App().GetStore();
    // Adds twice the panel's coins: with 40 on the panel the store gains 80. Without a winner
    // panel the sum is 0 and only the save and the change of screen remain.
    AddToStoredCount(store, keys::kCoins, SaturatingAdd(coins, coins));
    store.Save();
    App().LoadScreen(kMenuScreen);
}

void AdsController::SellHint() {
    auto& store = App().GetStore();
    AddToStoredCount(store, keys::kHints, 1);
    store.Save();
    if (auto* market = App().FindObjectOfType<MarketPanel>()) {
        market->ShowCoinsAmount();
        market->ShowHintsAmount();
    }
    // A level in play keeps its own view of the hints, so it is told to check the count after the
    // store has changed.
    if (auto* game = App().FindObjectOfType<GameManager>()) game->CheckHintsCount();
}

void AdsController::SellHeart() {
    auto& store = App().GetStore();
    AddToStoredCount(store, keys::kHearts, 1);
    store.Save();
    if (auto* market = App().FindObjectOfType<MarketPanel>()) {
        market->ShowCoinsAmount();
        market->ShowHeartsAmount();
    }
}

void AdsController::FixShip() {
    // The repair runs on this button's controller; no coins are taken for it.
    if (auto* raids = App().FindObjectOfType<RaidsPanel>()) StartSequence(raids->Fix());
}

void AdsController::Loot4Raid() {
    auto& store = App().GetStore();
    // The stored loot is paid twice over: a loot of 25 adds 50 coins.
    AddToStoredCount(store, keys::kCoins,
                     SaturatingAdd(store.GetInt(keys::kLoot), store.GetInt(keys::kLoot)));
    // Each amount is removed once it has been added, and the single Save below comes after all of
    // it, so payment and removal are saved together.
    store.DeleteKey(keys::kLoot);
    // The extra hints and hearts come as they are: only the coins double.
    if (store.HasKey(keys::kExtraHints)) {
        AddToStoredCount(store, keys::kHints, store.GetInt(keys::kExtraHints));
        store.DeleteKey(keys::kExtraHints);
    }
    if (store.HasKey(keys::kExtraHearts)) {
        AddToStoredCount(store, keys::kHearts, store.GetInt(keys::kExtraHearts));
        store.DeleteKey(keys::kExtraHearts);
    }
    store.Save();
    // The menu reads the store again only after the new totals are in it, and the raid panel is
    // closed last, when the loot keys are already gone.
    if (auto* menu = App().FindObjectOfType<MenuController>()) {
        menu->CheckStoredValues();
        menu->CheckLanguage();
    }
    if (auto* raids = App().FindObjectOfType<RaidsPanel>()) raids->ExitBttn();
}

void AdsController::DonationReward() {
    auto& store = App().GetStore();
    AddToStoredCount(store, keys::kCoins, kDonationCoins);
    store.Save();
    if (auto* letter = App().FindObjectOfType<DeveloperLetter>()) letter->ExitBttn();
}

}  // namespace bay
