/*
 * Declares the market panel and its two kinds of button, which find the panel in Awake and work
 * through its accessors. The panel owns the pending purchase: item, units and total price. Its
 * setters only store a value, so a caller must follow them with the matching refresh, CheckItem
 * after changing the item and ShowUnitsToBuy after changing the units.
 */
#pragma once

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

// What the market sells, as `ItemToBuy` holds it, and the price of one unit in coins.
inline constexpr int kItemHints = 1;
inline constexpr int kItemHearts = 2;
// Prices are per unit and are multiplied by the unit count, so 2 hints cost 14 coins.
inline constexpr int kHintPrice = 7;
inline constexpr int kHeartPrice = 21;

// The market: hints or hearts bought for coins, in the mode the game screen opened it in.
class MarketPanel final : public engine::Component {
public:
    void Awake() override;
    void Start() override;

    void CheckItem();
    void ShowCoinsAmount();
    void ShowHintsAmount();
    void ShowHeartsAmount();
    // Recomputes coinsToPay as well as updating both labels; until it runs, a new unit count is
    // still charged at the old total.
    void ShowUnitsToBuy();
    // Writes the label from the stored total without recomputing it.
    void ShowCoinsToPay();
    void BackToGameBttn();
    engine::Sequence ClosePanel();

    // The price of one unit in the current mode.
    int UnitPrice() const;

    engine::Text* TooltipText() const { return tooltipText; }
    void SetTooltipText(engine::Text* value) { tooltipText = value; }
    int ItemToBuy() const { return itemToBuy; }
    void SetItemToBuy(int value) { itemToBuy = value; }
    int UnitsToBuy() const { return unitsToBuy; }
    void SetUnitsToBuy(int value) { unitsToBuy = value; }
    int CoinsToPay() const { return coinsToPay; }
    void SetCoinsToPay(int value) { coinsToPay = value; }

    engine::Text* tooltipText = nullptr;
    engine::Text* coinsAmountText = nullptr;
    engine::Text* hintsAmountText = nullptr;
    engine::Text* heartsAmountText = nullptr;
    engine::Text* showAdsBttnText = nullptr;
    engine::Text* showAdsBttnText2 = nullptr;
    engine::Text* buyText = nullptr;
    engine::Text* forText = nullptr;
    engine::Text* unitsToBuyText = nullptr;
    engine::Text* coinsToPayText = nullptr;
    engine::Text* exitBttnText = nullptr;
    engine::Element* playerHintsPanel = nullptr;
    engine::Element* playerHeartsPanel = nullptr;
    engine::Element* hintImg = nullptr;
    engine::Element* heartImg = nullptr;
    engine::Element* hint4AdsBttn = nullptr;
    engine::Element* heart4AdsBttn = nullptr;
    engine::TextAsset asset;
    XMLSettings UIelement;
    // The default 0 matches neither item, so CheckItem picks no widgets or price until a mode is
    // set.
    int itemToBuy = 0;
    int unitsToBuy = 1;
    // Expected to equal unitsToBuy times UnitPrice; CheckItem and ShowUnitsToBuy restore this, and
    // the buy button charges this value directly.
    int coinsToPay = 0;
    GameManager* game = nullptr;
    engine::Element* blackPanel = nullptr;
    engine::AudioSource* clickSound = nullptr;
};

// The market's buy button.
class PurchaseBttn final : public engine::Component {
public:
    void Awake() override;
    void Press();

    // Found in Awake; while it is null, a press plays the click and does nothing else.
    MarketPanel* market = nullptr;
    GameManager* game = nullptr;
    engine::AudioSource* clickSound = nullptr;
    engine::TextAsset asset;
    XMLSettings UIelement;
};

// The market's minus and plus buttons.
class QuantityBttn final : public engine::Component {
public:
    // The names of these values are also listed where the components are registered.
    enum class Action { subtract = 0, add = 1 };

    void Awake() override;
    void Press();

    Action currentAction = Action::add;
    MarketPanel* market = nullptr;
    engine::AudioSource* clickSound = nullptr;
};

}  // namespace bay
