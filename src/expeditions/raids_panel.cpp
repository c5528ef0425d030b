/*
 * Runs the raids panel as a set of states kept in the progress store: the raid date, the loot key
 * and the damage key together tell whether a raid is under way, has loot waiting, is resting,
 * needs repair or can start. CheckTimer works out the state from them and draws it, and Update
 * repeats that each frame while a countdown runs. The button handlers play the click and start a
 * sequence that fades out before it changes the panel; the coin repair alone is stored at the
 * press. Labels need the text table, which CheckTimer loads.
 */
#include "expeditions/raids_panel.h"

#include <string>

#include "core/game_rules.h"
#include "core/keys.h"
#include "core/localization.h"
#include "core/screen_layout.h"
#include "core/screen_ui.h"
#include "core/sound_tags.h"
#include "core/stored_counts.h"
#include "core/text_entries.h"
#include "expeditions/expedition_time.h"
#include "menu/menu_controller.h"
#include "platform/application.h"
#include "platform/audio.h"
#include "platform/ui.h"

namespace bay {

namespace {

using namespace raids_panel;

// Values of raidBttn. It is set wherever the regular button's caption is set, so that the caption
// and the action agree.
constexpr int kStartRaid = 1;
constexpr int kShowLoot = 2;

constexpr std::chrono::minutes kTurn{1};

// Damage in percent before the crew and the ship lower it: 10..30.
constexpr int kDamageMin = 10;
constexpr int kDamageMaxExclusive = 31;
constexpr int kLookoutMod = 10;
// A fully improved ship dodges all damage on one roll in ten.
constexpr int kLuckyDrawMaxExclusive = 11;
constexpr int kLuckyDraw = 10;
constexpr int kFullyImproved = 10;

// Coin loot before the crew raises it: 15..45; extra hints and hearts 1..3.
constexpr int kLootMin = rules::kLootMin;
constexpr int kLootMaxExclusive = rules::kLootMaxExclusive;
constexpr float kCrewLootShare = rules::kCrewLootShare;
constexpr int kExtraMin = 1;
constexpr int kExtraMaxExclusive = 4;

constexpr std::string_view kNoRaidLine = "нет записи о прошлом рейде";
constexpr std::string_view kDamageLine = "damage = ";
constexpr std::string_view kDamageModLine = "damageMod = ";
constexpr std::string_view kLookoutLine = "Lookout";
constexpr std::string_view kShipImprovementsLine = "shipImprovements == ";
constexpr std::string_view kRogerLine = "Roger";
constexpr std::string_view kLootLine = "loot =";
constexpr std::string_view kCutthroatLootLine = "Cutthroat loot =";
constexpr std::string_view kThugLootLine = "Thug loot =";

constexpr std::string_view kPercent = "%";

// What the improved ship takes off the damage, in percent: 10, 20, 30 for 7, 8, 9 improvements.
int ShipDamageMod(int improvements) {
    // Ten improvements also land in the default: a fully improved ship gets no percentage here,
    // just the lucky draw in RollDamage.
    switch (improvements) {
        case 7:
            return 10;
        case 8:
            return 20;
        case 9:
            return 30;
        default:
            return 0;
    }
}

// A crew member's share of the coin loot: a tenth, in single precision, the fraction dropped.
int WithCrewShare(int coins) { return coins + static_cast<int>(static_cast<float>(coins) * kCrewLootShare); }

}  // namespace

std::chrono::hours RestPeriod(bool boatswainHired) {
    return std::chrono::hours(boatswainHired ? rules::kRestHoursWithBoatswain : rules::kRestHours);
}

void RaidsPanel::Awake() {
    menu = App().FindObjectOfType<MenuController>();
    if (menu) blackPanel = menu->BlackPanel();
    engine::Element& panel = GetElement();
    CheckLayout(panel, menu_screen::kFile, raids_panel::kLayout);
    // The child panels are found by position, so reordering them in the menu screen means changing
    // the raids_panel constants too.
    regularBttnPanel = panel.Child(kRegularBttnPanel);
    timerPanel = panel.Child(kTimerPanel);
    lootPanel = panel.Child(kLootPanel);
    extraLootPanel = ChildAt(lootPanel, kExtraLootPanel);
    extraHintsPanel = ChildAt(extraLootPanel, kExtraHintsPanel);
    extraHeartsPanel = ChildAt(extraLootPanel, kExtraHeartsPanel);
    fix4AdsBttnPanel = panel.Child(kFix4AdsPanel);
    fix4CoinsBttnPanel = panel.Child(kFix4CoinsPanel);
    if (auto* picture = ChildAt(panel.Child(kPictureFrame), 0))
        raidImage = picture->GetComponent<engine::Image>();
    clickSound = App().FindSound(tags::kClick);
}

void RaidsPanel::Start() {
    shipImprovements = App().GetStore().GetInt(keys::kShipImprovements);
    CheckTimer();
}

void RaidsPanel::Update() {
    auto& app = App();
    if (turnTimer) {
        currentDate = app.GetClock().LocalNow();
        turnDate = RaidStart() + kTurn;
        // Written before CheckTimer, which reuses this label for the damage once the turn is over;
        // in the other order the countdown would overwrite it.
        SetLabelText(secondRaidMessageText, CountdownText(turnDate - currentDate, false));
        CheckTimer();
    }
    if (raidTimer) {
        currentDate = app.GetClock().LocalNow();
        newRaidDate = RaidStart() + RestPeriod(app.GetStore().HasKey(keys::kBoatswain));
        SetLabelText(secondRaidMessageText, CountdownText(newRaidDate - currentDate, true));
        CheckTimer();
    }
}

// An unreadable date comes back as the epoch, so the turn and the rest both count as over and the
// panel moves on instead of getting stuck.
engine::LocalTime RaidsPanel::RaidStart() { return ReadStoredDate(App(), keys::kRaidDate); }

// The states are tested in a fixed order and the first that fits is drawn: no raid yet, turn,
// loot, rest, damage, ready. Loot comes before rest, so untaken loot is still offered however late
// the player returns, and repair is offered only after the rest.
void RaidsPanel::CheckTimer() {
    auto& app = App();
    auto& store = app.GetStore();
    LoadTextTable(app, kRaidsTable, asset, UIelement);
    SetLabel(app, exitBttnText, UIelement, entries::raids::kExit);

    if (!store.HasKey(keys::kRaidDate)) {
        app.GetLog().Write(kNoRaidLine);
        ShowReady();
        return;
    }

    currentDate = app.GetClock().LocalNow();
    const engine::LocalTime start = RaidStart();
    turnDate = start + kTurn;
    // The limit itself still belongs to the turn: a raid begun at 12:00:00 is under way up to and
    // including 12:01:00.
    if (currentDate <= turnDate) {
        ShowPicture(kRaidTurnPicture);
        SetLabel(app, firstRaidMessageText, UIelement, entries::raids::kTurn);
        SetShown(timerPanel, true);
        SetShown(regularBttnPanel, false);
        turnTimer = true;
        return;
    }

    turnTimer = false;
    // The key's presence counts, not its value: StartRaid stores 0 for loot that is waiting but
    // not yet rolled.
    if (store.HasKey(keys::kLoot)) {
        SetLabel(app, firstRaidMessageText, UIelement, entries::raids::kLootReady);
        // Rolled once per raid, at the first look after the turn.
        if (!store.HasKey(keys::kDamage)) RollDamage();
        SetShown(timerPanel, true);
        SetLabel(app, secondRaidMessageText, UIelement, entries::raids::kDamage,
                 std::to_string(store.GetInt(keys::kDamage)) + std::string(kPercent));
        SetShown(regularBttnPanel, true);
        SetLabel(app, regularBttnText, UIelement, entries::raids::kTakeLoot);
        raidBttn = kShowLoot;
        return;
    }

    // The rest is counted from the start of the raid, so the turn and the wait before taking the
    // loot are part of it. The boatswain is looked up on each check, so hiring one changes a rest
    // already running.
    newRaidDate = start + RestPeriod(store.HasKey(keys::kBoatswain));
    if (currentDate < newRaidDate) {
        SetShown(regularBttnPanel, false);
        ShowPicture(kRaidRestPicture);
        SetLabel(app, firstRaidMessageText, UIelement, entries::raids::kRest);
        SetShown(timerPanel, true);
        raidTimer = true;
        return;
    }

    raidTimer = false;
    ShowPicture(kRaidReadyPicture);
    const bool damaged = store.HasKey(keys::kDamage);
    const int damage = store.GetInt(keys::kDamage);
    if (damaged && damage >= 1) {
        const std::string damageText = std::to_string(damage);
        SetLabel(app, firstRaidMessageText, UIelement, entries::raids::kDamage,
                 damageText + std::string(kPercent));
        SetLabel(app, secondRaidMessageText, UIelement, entries::raids::kDamaged);
        SetShown(regularBttnPanel, false);
        SetShown(fix4AdsBttnPanel, true);
        SetShown(fix4CoinsBttnPanel, true);
        SetLabel(app, fixForAdsBttnText, UIelement, entries::raids::kRepair);
        // The damage is also the price: 14 percent costs 14 coins, which Fix4CoinsBttn reads from
        // the same key.
        SetLabel(app, fixForCoinsBttnText, UIelement, entries::raids::kRepair, damageText);
        return;
    }
    // The key has to go before the next raid, since CheckTimer rolls new damage only when none is
    // stored.
    if (damaged) {
        // A lucky raid left no damage: nothing to repair.
        store.DeleteKey(keys::kDamage);
        store.Save();
    }
    ShowReady();
}

void RaidsPanel::ShowReady() {
    auto& app = App();
    SetLabel(app, firstRaidMessageText, UIelement, entries::raids::kReady);
    SetLabel(app, regularBttnText, UIelement, entries::raids::kRaid);
    SetShown(timerPanel, false);
    SetShown(regularBttnPanel, true);
    raidBttn = kStartRaid;
}

void RaidsPanel::ShowPicture(std::string_view path) {
    if (raidImage) raidImage->sprite = engine::Sprite{std::string(path)};
}

void RaidsPanel::RollDamage() {
    auto& app = App();
    auto& log = app.GetLog();
    auto& store = app.GetStore();
    int damage = app.GetRandom().Range(kDamageMin, kDamageMaxExclusive);
    log.Write(std::string(kDamageLine) + std::to_string(damage));
    int damageMod = 0;
    log.Write(std::string(kDamageModLine) + std::to_string(damageMod));
    if (store.HasKey(keys::kLookout)) {
        log.Write(kLookoutLine);
        damageMod = kLookoutMod;
        log.Write(std::string(kDamageModLine) + std::to_string(damageMod));
    }
    // Read again because the number may have changed since Start.
    shipImprovements = store.GetInt(keys::kShipImprovements);
    if (int shipMod = ShipDamageMod(shipImprovements); shipMod != 0) {
        damageMod += shipMod;
        log.Write(std::string(kShipImprovementsLine) + std::to_string(shipImprovements));
        log.Write(std::string(kDamageModLine) + std::to_string(damageMod));
    }
    if (damageMod != 0) {
        // The reductions are added up and applied once, and integer division drops the fraction: a
        // roll of 17 with the lookout and seven improvements loses 17 * 20 / 100 = 3 and leaves
        // 14. The reductions reach at most 40 percent, so the lowest result here is 10 - 4 = 6;
        // only the lucky draw gives 0.
        damage -= damage * damageMod / 100;
        log.Write(std::string(kDamageLine) + std::to_string(damage));
    }
    if (shipImprovements == kFullyImproved &&
        app.GetRandom().Range(1, kLuckyDrawMaxExclusive) == kLuckyDraw) {
        log.Write(kRogerLine);
        damage = 0;
    }
    // A result of 0 is stored as well, since the key's presence tells CheckTimer that this raid
    // has been rolled. Saving at once keeps a restart from rolling again.
    store.SetInt(keys::kDamage, damage);
    store.Save();
}

void RaidsPanel::RaidBttn() {
    engine::PlaySound(clickSound);
    StartSequence(PressRaidBttn());
}

void RaidsPanel::TakeLootBttn() {
    engine::PlaySound(clickSound);
    StartSequence(TakeLoot());
}

void RaidsPanel::Fix4CoinsBttn() {
    engine::PlaySound(clickSound);
    auto& store = App().GetStore();
    // Charged at the press, even below zero, and the damage mended in the same save: a quit during
    // the fade-out must not keep the payment without the repair. A second press finds no damage
    // left to pay for.
    TakeFromStoredCount(store, keys::kCoins, store.GetInt(keys::kDamage));
    store.DeleteKey(keys::kDamage);
    store.Save();
    StartSequence(Fix());
}

void RaidsPanel::ExitBttn() {
    engine::PlaySound(clickSound);
    StartSequence(ClosePanel());
}

engine::Sequence RaidsPanel::PressRaidBttn() {
    co_await FadeOut(blackPanel);
    // raidBttn is read when the fade is over, not at the press, so the state at that moment
    // decides.
    if (raidBttn == kStartRaid)
        StartRaid();
    else if (raidBttn == kShowLoot)
        ShowLoot();
}

void RaidsPanel::StartRaid() {
    auto& store = App().GetStore();
    WriteStoredDate(App(), keys::kRaidDate, App().GetClock().LocalNow());
    // Zero marks loot that is due but not rolled; ShowLoot replaces it. The date and this mark go
    // into one save, so a raid is not stored without its loot.
    store.SetInt(keys::kLoot, 0);
    store.Save();
    SetShown(&GetElement(), false);
}

void RaidsPanel::ShowLoot() {
    auto& app = App();
    auto& store = app.GetStore();
    auto& log = app.GetLog();
    SetShown(lootPanel, true);
    SetLabel(app, takeLootBttnText, UIelement, entries::raids::kTakeLoot);
    SetLabel(app, doubleLootBttnText, UIelement, entries::raids::kDoubleLoot);
    const bool parrot = store.HasKey(keys::kParrot);
    const bool quartermaster = store.HasKey(keys::kQuartermaster);
    // Rolled once: later openings show what the first one stored.
    if (store.GetInt(keys::kLoot) == 0) {
        loot = app.GetRandom().Range(kLootMin, kLootMaxExclusive);
        log.Write(std::string(kLootLine) + std::to_string(loot));
        if (store.HasKey(keys::kCutthroat)) {
            loot = WithCrewShare(loot);
            log.Write(std::string(kCutthroatLootLine) + std::to_string(loot));
        }
        if (store.HasKey(keys::kThug)) {
            // The second share is taken from the sum already raised by the first: 19 coins become
            // 20 with the cutthroat, then 22 with the thug, where two shares of the base would
            // give 21.
            loot = WithCrewShare(loot);
            log.Write(std::string(kThugLootLine) + std::to_string(loot));
        }
        // The smallest roll is 15, so a stored amount cannot be mistaken for the 0 that means "not
        // rolled".
        store.SetInt(keys::kLoot, loot);
        if (parrot) store.SetInt(keys::kExtraHints, app.GetRandom().Range(kExtraMin, kExtraMaxExclusive));
        if (quartermaster)
            store.SetInt(keys::kExtraHearts, app.GetRandom().Range(kExtraMin, kExtraMaxExclusive));
        store.Save();
    }
    SetLabel(app, lootText, UIelement, entries::raids::kLootCaption);
    SetLabelText(lootCountText, std::to_string(store.GetInt(keys::kLoot)));
    if (parrot) {
        SetShown(extraLootPanel, true);
        SetShown(extraHintsPanel, true);
        SetLabelText(extraHintsCountText, std::to_string(store.GetInt(keys::kExtraHints)));
    }
    if (quartermaster) {
        SetShown(extraLootPanel, true);
        SetShown(extraHeartsPanel, true);
        SetLabelText(extraHeartsCountText, std::to_string(store.GetInt(keys::kExtraHearts)));
    }
}

// Moves a pending extra (hints or hearts) onto the player's count.
static void CollectExtra(engine::ProgressStore& store, std::string_view extraKey, std::string_view countKey) {
    // Without a pending extra the player's count stays untouched; a collected one is deleted so
    // that it is paid once.
    if (!store.HasKey(extraKey)) return;
    AddToStoredCount(store, countKey, store.GetInt(extraKey));
    store.DeleteKey(extraKey);
}

engine::Sequence RaidsPanel::TakeLoot() {
    co_await FadeOut(blackPanel);
    auto& store = App().GetStore();
    AddToStoredCount(store, keys::kCoins, store.GetInt(keys::kLoot));
    // Removing the key is what lets CheckTimer leave the loot state. The damage key stays, to be
    // dealt with after the rest.
    store.DeleteKey(keys::kLoot);
    CollectExtra(store, keys::kExtraHints, keys::kHints);
    CollectExtra(store, keys::kExtraHearts, keys::kHearts);
    store.Save();
    RefreshMenu();
    SetShown(lootPanel, false);
    SetShown(&GetElement(), false);
}

engine::Sequence RaidsPanel::Fix() {
    co_await FadeOut(blackPanel);
    auto& app = App();
    // After Fix4CoinsBttn the key is already gone, and this changes nothing more.
    app.GetStore().DeleteKey(keys::kDamage);
    app.GetStore().Save();
    RefreshMenu();
    // The ready state can be drawn without asking CheckTimer, because repair is offered only once
    // the rest is over.
    SetLabel(app, firstRaidMessageText, UIelement, entries::raids::kReady);
    SetLabel(app, regularBttnText, UIelement, entries::raids::kRaid);
    SetShown(timerPanel, false);
    raidBttn = kStartRaid;
    // CheckTimer shows the two repair panels but does not hide them, so they have to be put away
    // here.
    SetShown(fix4AdsBttnPanel, false);
    SetShown(fix4CoinsBttnPanel, false);
    SetShown(regularBttnPanel, true);
}

engine::Sequence RaidsPanel::ClosePanel() {
    co_await FadeOut(blackPanel);
    // Closing leaves the loot key alone: the loot stays pending, and the next opening shows the
    // same amounts. The loot panel is hidden separately so that it is not still open when the
    // raids panel is shown again.
    if (lootPanel && lootPanel->ActiveSelf()) SetShown(lootPanel, false);
    SetShown(&GetElement(), false);
}

void RaidsPanel::RefreshMenu() {
    if (!menu) return;
    menu->CheckStoredValues();
    menu->CheckLanguage();
}

}  // namespace bay
