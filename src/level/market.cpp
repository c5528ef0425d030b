/*
 * Runs the market where coins buy hints or hearts. CheckItem sets the panel up for the item in
 * itemToBuy, so that value must be chosen before it runs. The quantity buttons change the unit
 * count and have the panel recompute the total; the buy button compares that total with the stored
 * coins, moves the amounts in the store and refreshes the panel. Balances are read from the store
 * whenever they are shown, while the pending purchase lives in the panel and is shared by the
 * buttons.
 */
#include "level/market.h"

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

// Hides and shows an element at once, so that it starts afresh.
void Reshow(engine::Element* element) {
    SetShown(element, false);
    SetShown(element, true);
}

}  // namespace

void MarketPanel::Awake() {
    game = App().FindObjectOfType<GameManager>();
    blackPanel = game ? game->BlackPanel() : nullptr;
    clickSound = App().FindSound(tags::kClick);
}

void MarketPanel::Start() { CheckItem(); }

// Any mode other than hearts is priced as hints.
int MarketPanel::UnitPrice() const { return itemToBuy == kItemHearts ? kHeartPrice : kHintPrice; }

void MarketPanel::CheckItem() {
    LoadTextTable(App(), kUiTable, asset, UIelement);
    // Every opening starts a new purchase of one unit, whatever an earlier opening chose.
    unitsToBuy = 1;
    // Each branch hides the other item's widgets before showing its own, since the panel may have
    // last been open in the other mode. If itemToBuy is neither item, the widgets and coinsToPay
    // stay as they were.
    if (itemToBuy == kItemHearts) {
        SetShown(playerHintsPanel, false);
        SetShown(hint4AdsBttn, false);
        SetShown(hintImg, false);
        SetShown(playerHeartsPanel, true);
        SetShown(heart4AdsBttn, true);
        SetShown(heartImg, true);
        coinsToPay = kHeartPrice;
        ShowHeartsAmount();
    } else if (itemToBuy == kItemHints) {
        // The message line opens empty; in hints mode it only ever says that coins were short.
        SetLabelText(tooltipText, "");
        SetShown(playerHeartsPanel, false);
        SetShown(heart4AdsBttn, false);
        SetShown(heartImg, false);
        SetShown(playerHintsPanel, true);
        SetShown(hint4AdsBttn, true);
        SetShown(hintImg, true);
        coinsToPay = kHintPrice;
        ShowHintsAmount();
    }
    SetLabel(App(), showAdsBttnText, UIelement, entries::ui::kOneForVideo);
    SetLabel(App(), showAdsBttnText2, UIelement, entries::ui::kOneForVideo);
    SetLabel(App(), buyText, UIelement, entries::ui::kBuy);
    SetLabel(App(), forText, UIelement, entries::ui::kFor);
    SetLabel(App(), exitBttnText, UIelement, entries::ui::kBack);
    SetLabelText(unitsToBuyText, std::to_string(unitsToBuy));
    SetLabelText(coinsToPayText, std::to_string(coinsToPay));
    ShowCoinsAmount();
    ShowCoinsToPay();
}

void MarketPanel::ShowCoinsAmount() {
    SetLabelText(coinsAmountText, std::to_string(App().GetStore().GetInt(keys::kCoins)));
}

void MarketPanel::ShowHintsAmount() {
    Reshow(hint4AdsBttn);
    SetLabelText(hintsAmountText, std::to_string(App().GetStore().GetInt(keys::kHints)));
}

void MarketPanel::ShowHeartsAmount() {
    int hearts = App().GetStore().GetInt(keys::kHearts);
    // The message depends on the stored hearts, so a purchase, which calls this again, also
    // replaces an earlier message about missing coins.
    SetLabel(App(), tooltipText, UIelement,
             hearts != 0 ? entries::ui::kHeartsAgain : entries::ui::kOutOfHearts);
    Reshow(heart4AdsBttn);
    SetLabelText(heartsAmountText, std::to_string(hearts));
}

void MarketPanel::ShowUnitsToBuy() {
    SetLabelText(unitsToBuyText, std::to_string(unitsToBuy));
    // Recomputed from the unit count rather than adjusted step by step, so the total can't drift:
    // 3 hearts give 3 * 21 = 63.
    coinsToPay = unitsToBuy * UnitPrice();
    ShowCoinsToPay();
}

void MarketPanel::ShowCoinsToPay() { SetLabelText(coinsToPayText, std::to_string(coinsToPay)); }

void MarketPanel::BackToGameBttn() {
    engine::PlaySound(clickSound);
    if (itemToBuy == kItemHearts) {
        // The game manager, not this panel, runs the hearts sequence; without one the press only
        // plays the click.
        if (game) game->StartSequence(game->CloseMarketAndCheckHearts());
    } else {
        StartSequence(ClosePanel());
    }
}

engine::Sequence MarketPanel::ClosePanel() {
    co_await FadeOut(blackPanel);
    // Deactivated only after the fade has been awaited, so the panel stays in place while the
    // screen darkens.
    GetElement().SetActive(false);
}

void PurchaseBttn::Awake() {
    market = App().FindObjectOfType<MarketPanel>();
    game = App().FindObjectOfType<GameManager>();
    clickSound = App().FindSound(tags::kClick);
    // The button keeps its own text table, needed for the message about missing coins that it
    // writes into the panel's tooltip.
    LoadTextTable(App(), kUiTable, asset, UIelement);
}

void PurchaseBttn::Press() {
    engine::PlaySound(clickSound);
    if (!market) return;
    auto& store = App().GetStore();
    int coins = store.GetInt(keys::kCoins);
    // A purchase needs strictly more coins than its price.
    if (coins <= market->CoinsToPay()) {
        SetLabel(App(), market->TooltipText(), UIelement, entries::ui::kNotEnoughCoins);
        return;
    }
    if (market->ItemToBuy() == kItemHints) {
        AddToStoredCount(store, keys::kHints, market->UnitsToBuy());
        market->ShowHintsAmount();
    } else if (market->ItemToBuy() == kItemHearts) {
        AddToStoredCount(store, keys::kHearts, market->UnitsToBuy());
        market->ShowHeartsAmount();
    }
    TakeFromStoredCount(store, keys::kCoins, market->CoinsToPay());
    // Saved once, after both the goods and the payment are in the store, so the two changes are
    // written together.
    store.Save();
    market->ShowCoinsAmount();
    if (game) game->CheckHintsCount();
}

void QuantityBttn::Awake() {
    market = App().FindObjectOfType<MarketPanel>();
    clickSound = App().FindSound(tags::kClick);
}

void QuantityBttn::Press() {
    engine::PlaySound(clickSound);
    if (!market) return;
    if (currentAction == Action::add) {
        // The total after a step always stays below the player's coins.
        int coins = App().GetStore().GetInt(keys::kCoins);
        // CoinsToPay is the current total, so this tests the total after one more unit. With 15
        // coins and 1 hint at 7, 15 > 14 allows a second; a third would need more than 21.
        if (coins > market->CoinsToPay() + market->UnitPrice())
            market->SetUnitsToBuy(market->UnitsToBuy() + 1);
    } else if (market->UnitsToBuy() >= 2) {
        // Subtracting stops at one unit, so a purchase started by CheckItem never drops to zero.
        market->SetUnitsToBuy(market->UnitsToBuy() - 1);
    }
    market->ShowUnitsToBuy();
}

}  // namespace bay
