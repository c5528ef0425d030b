// The bot on the menu screen: the story, the improvements, the raids and the adventures.
#include <functional>

#include "autoplay/bot.h"
#include "autoplay/bot_visit.h"
#include "platform/application.h"
#include "platform/element.h"
#include "platform/ui.h"

namespace bay::autoplay {

namespace {

// The menu screen's parts, by the names the content gives them.
constexpr const char* kMenuCoins = "Canvas/Main Panel/Top Bar/Coins/Counter";
constexpr const char* kNewMessagePanel = "Canvas/New Message Panel";
constexpr const char* kMessagePanel = "Canvas/Message Panel";
constexpr const char* kImprovementsPanel = "Canvas/Improvements Panel";
constexpr const char* kAdventuresPanel = "Canvas/Adventures Panel";
constexpr const char* kRaidsPanel = "Canvas/Raids Panel";
constexpr const char* kImprovementsButton = "Canvas/Main Panel/Navigation Panel/Improvements Button";
constexpr const char* kAdventuresButton = "Canvas/Main Panel/Navigation Panel/Adventures Button";
constexpr const char* kRaidsButton = "Canvas/Main Panel/Navigation Panel/Raids Button";
constexpr const char* kStartButton = "Canvas/Main Panel/Start Button Panel/Start Button";
// Panels the bot never opens; should one be open, it closes it.
constexpr const char* kOtherPanels[][2] = {{"Canvas/Options Panel", "Canvas/Options Panel/Exit Button"},
                                           {"Canvas/Credits Panel", "Canvas/Credits Panel/Exit Button"}};

constexpr double kAdventureChance = 0.3;    // of a menu visit with adventures open
constexpr double kWaitForShipChance = 0.5;  // of a menu visit with the ship resting
constexpr int kMaxPanelActions = 12;        // presses on one panel before the bot leaves it

}  // namespace

// A new canvas token means the menu has been entered again: the decisions made once per visit are
// reset, a pending win is printed, and the look ends. Later looks go to the first panel shown, and
// OnMainMenu runs only when none of them is open.
void Bot::OnMenuScreen() {
    engine::Element* canvas = Find("Canvas");
    if (!canvas) return;
    if (!menu_ || menu_->token.lock().get() != canvas->AliveToken().lock().get()) {
        menu_ = std::make_unique<MenuVisit>();
        menu_->token = canvas->AliveToken();
        if (won_) {
            Say(*won_ + ", " + std::to_string(Number(kMenuCoins).value_or(0)) + " coins");
            won_.reset();
            // Only regular wins count, and 0 switches the check off. With stopAfterLevel at 10,
            // winning level 10 stops the run, while an adventure on level 40 does not.
            if (wonRegular_ && options_.stopAfterLevel > 0 && wonLevel_ >= options_.stopAfterLevel) {
                Finish(BotResult::stoppedAfterLevel,
                       "stopped after level " + std::to_string(wonLevel_) + " as asked: " + Tally());
                return;
            }
        }
        React();
        return;
    }
    if (engine::Element* p = Find(kMessagePanel); Shown(p)) return OnMessagePanel(*p);
    if (engine::Element* p = Find(kImprovementsPanel); Shown(p)) return OnImprovements(*p);
    if (engine::Element* p = Find(kRaidsPanel); Shown(p)) return OnRaids(*p);
    if (engine::Element* p = Find(kAdventuresPanel); Shown(p)) return OnAdventures(*p);
    for (const auto& other : kOtherPanels)
        if (Shown(other[0])) {
            Press(other[1]);
            return;
        }
    OnMainMenu();
}

void Bot::OnMessagePanel(engine::Element& panel) {
    MenuVisit& m = *menu_;
    // The panel token in MenuVisit is shared by the message, improvements, raids and adventures
    // handlers, so going from one panel to another makes the new handler set up its own fields
    // afresh.
    if (m.panel.lock().get() != panel.AliveToken().lock().get() || !Alive(m.panel)) {
        m.panel = panel.AliveToken();
        m.readInstructions = false;
        ++messages_;
        Pause(kReadingSeconds);  // reads the story
        return;
    }
    // A panel over the picture (the instructions of the first message) is read and closed first.
    if (!m.readInstructions) {
        m.readInstructions = true;
        engine::Element* pictures = panel.Child(0);
        engine::Element* button = nullptr;
        // Searches depth first for the first shown button and skips hidden branches whole. It is a
        // std::function because the lambda has to call itself by name.
        std::function<void(engine::Element&)> look = [&](engine::Element& e) {
            if (button || !Shown(&e)) return;
            if (e.GetComponent<engine::Button>()) {
                button = &e;
                return;
            }
            for (std::size_t i = 0; i < e.ChildCount(); ++i) look(*e.Child(i));
        };
        if (pictures) look(*pictures);
        if (button && Press(button)) return;
    }
    if (Press(panel.FindPath("Close Button"))) Pause(1.2);
}

// Goes back and forth between the improvements menu and the ship and crew views, one step for each
// look. shipSeen and crewSeen mark the views already visited, so the menu offers each of them once
// and then leads out. A purchase keeps the bot in the same view to judge the offers again.
void Bot::OnImprovements(engine::Element& panel) {
    MenuVisit& m = *menu_;
    if (m.panel.lock().get() != panel.AliveToken().lock().get() || !Alive(m.panel)) {
        m.panel = panel.AliveToken();
        m.panelActions = 0;
        m.improvementsCrew = false;
        m.shipSeen = false;
        m.crewSeen = false;
        m.offersExamined = 0;
        m.cheapestRefused = 0;
        React();
        return;
    }
    // Called on the ways out, so that OnMainMenu can tell whether another visit is worthwhile. The
    // price stays 0 when no offer was refused as too dear.
    auto remember = [&] {
        nextShopPrice_ = m.cheapestRefused;
        coinsAtShop_ = Number(kMenuCoins).value_or(0);
    };
    // Counts looks, whether or not they pressed something. The first 36 after the setup may act on
    // the panel; from the 37th on the bot only tries to leave.
    if (++m.panelActions > kMaxPanelActions * 3) {
        remember();
        if (Press(panel.FindPath("Controls/Exit Button"))) Pause(1.2);
        return;
    }
    if (engine::Element* tip = panel.FindPath("Tooltip Panel"); Shown(tip)) {
        Press(tip->FindPath("Close Button"));
        return;
    }
    // The improvements menu: the ship first, then the crew once the story has opened it, then out.
    if (engine::Element* menu = panel.FindPath("Improvements Menu"); Shown(menu)) {
        m.offersExamined = 0;
        if (!m.shipSeen && Press(menu->FindPath("Ship Button"))) {
            m.shipSeen = true;
            m.improvementsCrew = false;
            Pause(1.2);
            return;
        }
        if (!m.crewSeen && Press(menu->FindPath("Crew Button"))) {
            m.crewSeen = true;
            m.improvementsCrew = true;
            Pause(1.2);
            return;
        }
        remember();
        if (Press(menu->FindPath("Exit Button"))) Pause(1.2);
        return;
    }
    if (!m.improvementsCrew) m.shipSeen = true;  // the story opens the ship's view directly
    engine::Element* offers = panel.FindPath("Button Container/Button Panel");
    std::size_t count = 0;
    engine::Element* first = nullptr;
    if (offers)
        for (std::size_t i = 0; i < offers->ChildCount(); ++i) {
            engine::Element* o = offers->Child(i);
            if (!Shown(o)) continue;
            if (!first) first = o;
            ++count;
        }
    if (first) {
        engine::Element* price = first->FindPath("Price/Cost");
        int coins = Number(panel.FindPath("Controls/Coins/Counter")).value_or(0);
        if (Shown(price)) {
            int cost = Number(price).value_or(0);
            // A cost of 0 means that no price could be read; such an offer is neither bought nor
            // remembered as refused.
            if (cost > 0 && cost <= coins && Press(first)) {
                ++purchases_;
                Say("  buys " + LabelOf(first->FindPath("Name")) + " for " + std::to_string(cost) + " coins");
                Pause(1.6);  // every button waits a second while the purchase shows
                m.offersExamined = 0;
                return;
            }
            if (cost > 0 && (m.cheapestRefused == 0 || cost < m.cheapestRefused)) m.cheapestRefused = cost;
        }
    }
    ++m.offersExamined;
    // Only the first shown offer is judged, and the arrow is pressed to look at another. With 3
    // crew offers the arrow follows the first and second look; after the third, 3 is no longer
    // below the count and the bot leaves the view.
    if (m.improvementsCrew && m.offersExamined < count &&
        Press(panel.FindPath("Button Container/Arrow Button")))
        return;
    // Nothing more to buy in this view: back to the improvements menu for the next one.
    if (Press(panel.FindPath("Controls/Menu Button"))) {
        Pause(1.2);
        return;
    }
    remember();
    if (Press(panel.FindPath("Controls/Exit Button"))) Pause(1.2);
}

// The order follows the ship's round: take the loot, repair, send it out, and otherwise note when
// to come back. raidDue_ carries that time to OnMainMenu, which does not open the panel before
// then.
void Bot::OnRaids(engine::Element& panel) {
    MenuVisit& m = *menu_;
    if (m.panel.lock().get() != panel.AliveToken().lock().get() || !Alive(m.panel)) {
        m.panel = panel.AliveToken();
        m.panelActions = 0;
        m.lootDecided = false;
        m.repairTried = false;
        React();
        return;
    }
    if (++m.panelActions > kMaxPanelActions) {
        // Without a later due time the main menu would open the same panel again at once, so the
        // next look is put off by an hour.
        raidDue_ = Now() + 3600;
        Press(panel.FindPath("Exit Button"));
        return;
    }
    if (engine::Element* loot = panel.FindPath("Loot Panel"); Shown(loot)) {
        if (!m.lootDecided) {
            m.lootDecided = true;
            Pause(0.8);  // counts the loot
            return;
        }
        int coins = Number(loot->FindPath("Coin Loot/Count")).value_or(0);
        bool doubled = Chance(kDoubleChance) && Press(loot->FindPath("Double Loot Button"));
        if (doubled || Press(loot->FindPath("Take Loot Button"))) {
            ++raids_;
            Say("  raid loot: " + std::to_string(doubled ? 2 * coins : coins) + " coins" +
                (doubled ? " (doubled for a video)" : ""));
            Pause(1.2);
        }
        return;
    }
    if (!m.repairTried && Shown(panel.FindPath("Fix For Coins Panel"))) {
        // Set before trying, so repair is attempted once for each opening of the panel. If neither
        // coins nor video work, the bot still goes on to the raid button.
        m.repairTried = true;
        int damage = Number(panel.FindPath("Fix For Coins Panel/Fix For Coins Button/Label")).value_or(0);
        int coins = Number(kMenuCoins).value_or(0);
        if (damage <= coins && Press(panel.FindPath("Fix For Coins Panel/Fix For Coins Button"))) {
            Say("  repairs the ship for " + std::to_string(damage) + " coins");
            Pause(1.2);
            return;
        }
        if (Press(panel.FindPath("Fix For Video Panel/Fix For Video Button"))) {
            Say("  repairs the ship for a video");
            Pause(1.2);
            return;
        }
    }
    if (engine::Element* regular = panel.FindPath("Regular Button Panel/Regular Button"); Press(regular)) {
        Pause(0.6);
        return;
    }
    // Under way or resting: the countdown says when to come back.
    auto parts = NumbersIn(LabelOf(panel.FindPath("Timer Panel/Lower Message")));
    long long seconds = 60;
    // The last numbers are used, so others earlier in the text do no harm. A countdown of 1:02:03
    // gives 3723 seconds and 04:30 gives 270; with fewer than two numbers the default of 60
    // stands. One second is added below so that the countdown has run out by then.
    if (parts.size() >= 3)
        seconds = parts[parts.size() - 3] * 3600LL + parts[parts.size() - 2] * 60LL + parts.back();
    else if (parts.size() == 2)
        seconds = parts[0] * 60LL + parts[1];
    raidDue_ = Now() + seconds + 1;
    if (Press(panel.FindPath("Exit Button"))) Pause(1.2);
}

void Bot::OnAdventures(engine::Element& panel) {
    MenuVisit& m = *menu_;
    if (m.panel.lock().get() != panel.AliveToken().lock().get() || !Alive(m.panel)) {
        m.panel = panel.AliveToken();
        m.panelActions = 0;
        Pause(kReadingSeconds / 2);
        return;
    }
    // Only the first look after the setup tries to start; later ones read the countdown and close.
    // The flag tells OnLevel that the next level is an adventure.
    if (++m.panelActions == 1 && Press(panel.FindPath("Start Button Panel/Start Button"))) {
        adventureNext_ = true;
        Say("  starts an adventure");
        return;
    }
    // None left today: the countdown says when they come back.
    auto parts = NumbersIn(LabelOf(panel.FindPath("Count")));
    // With fewer than three numbers the old return time is kept. A countdown of 5:30:00 puts it
    // 19801 seconds from now.
    if (parts.size() >= 3)
        adventuresBackAt_ =
            Now() + parts[parts.size() - 3] * 3600LL + parts[parts.size() - 2] * 60LL + parts.back() + 1;
    if (Press(panel.FindPath("Close Button"))) Pause(1.2);
}

// One press ends the look, so the order here is the bot's priority: messages, raids, improvements,
// an adventure, waiting for the ship, and the next level last.
void Bot::OnMainMenu() {
    MenuVisit& m = *menu_;
    if (engine::Element* bottles = Find(kNewMessagePanel); Shown(bottles)) {
        for (std::size_t i = bottles->ChildCount(); i-- > 0;)
            if (Press(bottles->Child(i))) {
                Pause(1.2);
                return;
            }
    }
    if (Shown(kRaidsButton) && raidDue_ <= Now() && Press(kRaidsButton)) {
        Pause(1.2);
        return;
    }
    int coins = Number(kMenuCoins).value_or(0);
    // A shop visit needs a purse that has changed and covers the cheapest refused price. After
    // leaving with 50 coins and a refusal at 80, the bot stays away at 70 and goes at 80. The
    // initial -1 and 0 let the first check pass.
    if (Shown(kImprovementsButton) && coins != coinsAtShop_ && coins >= nextShopPrice_ &&
        Press(kImprovementsButton)) {
        Pause(1.2);
        return;
    }
    if (!m.adventureDecided) {
        // Marked before the roll, so the chance is taken once for each menu visit. Rolling at
        // three looks would raise 0.3 to about 0.66.
        m.adventureDecided = true;
        if (Shown(kAdventuresButton) && adventuresBackAt_ <= Now() && Chance(kAdventureChance) &&
            Press(kAdventuresButton)) {
            Pause(1.2);
            return;
        }
    }
    // The ship is out or resting: a player may well wait for it before the next level.
    if (!m.waitDecided && Shown(kRaidsButton) && raidDue_ > Now()) {
        // Decided once for each menu visit. If the bot will not wait, this look ends without a
        // press and the next one goes on to the start button. If it waits, the raids check above
        // passes as soon as the clock has reached raidDue_.
        m.waitDecided = true;
        if (!Chance(kWaitForShipChance)) return;
        WaitFor(raidDue_, "for the ship");
        return;
    }
    if (Press(kStartButton)) Pause(1.2);
}

}  // namespace bay::autoplay
