#pragma once

#include <string_view>

#include "core/text_table.h"
#include "expeditions/raid_state_check.h"
#include "platform/clock.h"
#include "platform/element.h"
#include "platform/sequence.h"
#include "platform/text_asset.h"

namespace engine {
class AudioSource;
class Image;
class Text;
}  // namespace engine

namespace bay {

class MenuController;

inline constexpr std::string_view kRaidTurnPicture = "Sprites/Raids/002";
inline constexpr std::string_view kRaidRestPicture = "Sprites/Raids/001";
inline constexpr std::string_view kRaidReadyPicture = "Sprites/Raids/000";

// The raids panel of the menu screen. One stored start time drives a raid: a minute under way
// (the turn), then loot waiting with its damage rolled, then the crew's rest of 24 hours (12 with
// the boatswain) counted from the start, and a repair before the next raid when damage is left.
//
// Panel children: 0 picture frame (its child 0 the raid picture), 2 timer, 3 regular button,
// 4 repair for coins, 5 repair for video, 7 loot (its child 2 the extra loot: 0 hints, 1 hearts).
class RaidsPanel final : public engine::Component, public RaidStateCheck {
public:
    void Awake() override;
    void Start() override;
    void Update() override;

    // Decides the raid state from the store and shows it.
    void CheckTimer() override;

    // --- button handlers ---
    void RaidBttn();
    void TakeLootBttn();
    void Fix4CoinsBttn();
    void ExitBttn();

    // --- timed sequences ---
    engine::Sequence PressRaidBttn();
    engine::Sequence TakeLoot();
    // The repair: the rewarded video starts it on its own button's component, so it is a plain
    // sequence any component may own.
    engine::Sequence Fix();
    engine::Sequence ClosePanel();

    void StartRaid();
    void ShowLoot();

    // --- fields ---
    engine::Text* firstRaidMessageText = nullptr;
    engine::Text* secondRaidMessageText = nullptr;
    engine::Text* lootText = nullptr;
    engine::Text* lootCountText = nullptr;
    engine::Text* extraHintsCountText = nullptr;
    engine::Text* extraHeartsCountText = nullptr;
    engine::Text* regularBttnText = nullptr;
    engine::Text* takeLootBttnText = nullptr;
    engine::Text* doubleLootBttnText = nullptr;
    engine::Text* fixForAdsBttnText = nullptr;
    engine::Text* fixForCoinsBttnText = nullptr;
    engine::Text* exitBttnText = nullptr;
    engine::TextAsset asset;
    XMLSettings UIelement;
    MenuController* menu = nullptr;
    engine::Element* blackPanel = nullptr;
    engine::Element* regularBttnPanel = nullptr;
    engine::Element* timerPanel = nullptr;
    engine::Element* lootPanel = nullptr;
    engine::Element* extraLootPanel = nullptr;
    engine::Element* extraHintsPanel = nullptr;
    engine::Element* extraHeartsPanel = nullptr;
    engine::Element* fix4AdsBttnPanel = nullptr;
    engine::Element* fix4CoinsBttnPanel = nullptr;
    engine::Image* raidImage = nullptr;
    engine::LocalTime currentDate{};
    engine::LocalTime newRaidDate{};
    engine::LocalTime turnDate{};
    int loot = 0;
    int raidBttn = 0;
    int shipImprovements = 0;
    bool turnTimer = false;
    bool raidTimer = false;
    engine::AudioSource* clickSound = nullptr;

private:
    void ShowPicture(std::string_view path);
    void RollDamage();
    void ShowReady();
    void RefreshMenu();
    engine::LocalTime RaidStart();
};

// The rest between two raid starts: 12 hours with the boatswain hired, 24 without.
std::chrono::hours RestPeriod(bool boatswainHired);

}  // namespace bay
