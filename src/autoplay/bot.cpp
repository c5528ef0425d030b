#include "autoplay/bot.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "autoplay/answer_sheet.h"
#include "platform/application.h"
#include "platform/clock.h"
#include "platform/element.h"
#include "platform/input_routing.h"
#include "platform/ui.h"

namespace bay::autoplay {

namespace {

// The screens and their parts, by the names the content gives them.
constexpr const char* kMenuScreen = "Menu";
constexpr const char* kGameScreen = "Game";
constexpr const char* kBlackPanel = "Canvas/Black Panel";

constexpr const char* kGamePanel = "Canvas/Game Panel";
constexpr const char* kHeading = "Canvas/Game Panel/Top Bar/Heading";
constexpr std::size_t kFirstContentChild = 2;  // after the top bar and the stars
constexpr const char* kHintButton = "Canvas/Hint Button";
constexpr const char* kWinnerPanel = "Canvas/Winner Panel";
constexpr const char* kWinnerCount = "Canvas/Winner Panel/Panel/Coins/Count";
constexpr const char* kWinnerTake = "Canvas/Winner Panel/Panel/Take Button";
constexpr const char* kWinnerDouble = "Canvas/Winner Panel/Panel/Double Button";
constexpr const char* kStarsEffect = "Canvas/Winner Panel/Stars Effect";
constexpr const char* kFailurePanel = "Canvas/Failure Panel";
constexpr const char* kRestartButton = "Canvas/Failure Panel/Panel/Restart Button";
constexpr const char* kMarket = "Canvas/Market";
constexpr const char* kMarketHearts = "Canvas/Market/Panel/Counters/Player Hearts";
constexpr const char* kMarketHeartsAmount = "Canvas/Market/Panel/Counters/Player Hearts/Amount";
constexpr const char* kMarketCoins = "Canvas/Market/Panel/Counters/Player Coins/Amount";
constexpr const char* kMarketBuy = "Canvas/Market/Panel/Quantity/Buy Button";
constexpr const char* kMarketHintVideo = "Canvas/Market/Panel/Hint For Video";
constexpr const char* kMarketHeartVideo = "Canvas/Market/Panel/Heart For Video";
constexpr const char* kMarketBack = "Canvas/Market/Back Button";
constexpr const char* kLevelTemplate = "Prefabs/Levels/Level ";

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
constexpr const char* kOtherPanels[][2] = {{"Canvas/Options Panel", "Canvas/Options Panel/Close Button"},
                                           {"Canvas/Credits Panel", "Canvas/Credits Panel/Close Button"}};

// The bot's temper.
constexpr double kReactionSeconds = 0.25;   // the quickest press after the last one
constexpr double kReadingSeconds = 1.5;     // a story message, a winner panel's stars
constexpr double kStarsSeconds = 2.2;       // three stars half a second apart, and a look
constexpr double kFlipSeconds = 0.4;        // a card turns in 0.3 s
constexpr double kWrongChance = 0.5;        // of each answer step, while a planned error is due
constexpr double kHintChance = 0.1;         // of a level with hints
constexpr double kDoubleChance = 0.15;      // the double-for-video button on a won level
constexpr double kForgetChance = 0.1;       // a seen card forgotten
constexpr double kAdventureChance = 0.3;    // of a menu visit with adventures open
constexpr double kWaitForShipChance = 0.5;  // of a menu visit with the ship resting
constexpr int kMaxPanelActions = 12;        // presses on one panel before the bot leaves it
constexpr int kHintPrice = 7, kHeartPrice = 21;

// Errors planned for one attempt at a level: mostly none; a few, rarely enough to lose.
int PlannedErrors(double roll) {
    if (roll < 0.75) return 0;
    if (roll < 0.90) return 1;
    if (roll < 0.97) return 2;
    return 3;
}

std::vector<int> NumbersIn(const std::string& text) {
    std::vector<int> numbers;
    std::size_t i = 0;
    while (i < text.size()) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        long long value = 0;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            value = std::min<long long>(value * 10 + (text[i] - '0'), 1'000'000'000);
            ++i;
        }
        numbers.push_back(static_cast<int>(value));
    }
    return numbers;
}

std::string LabelOf(const engine::Element* e) {
    if (!e) return {};
    auto* text = e->GetComponent<engine::Text>();
    return text ? text->text : std::string();
}

bool Alive(const std::weak_ptr<const bool>& token) { return !token.expired(); }

}  // namespace

// One attempt at one level: what the template says and what the bot has done so far.
struct Bot::LevelVisit {
    std::weak_ptr<const bool> token;  // the level content's
    engine::Element* root = nullptr;
    int number = 0;
    bool adventure = false;
    AnswerSheet sheet;
    std::vector<bool> answered;
    int errorsPlanned = 0, errorsMade = 0;
    bool hintPlanned = false;
    bool ended = false;  // won or lost: nothing more to press
    // memory cards
    std::map<std::size_t, std::string> seen;  // card -> face
    std::set<std::size_t> matched;
    std::optional<std::size_t> open;    // the first card of the pair being turned
    std::optional<std::size_t> lookAt;  // a card just turned, its face not read yet
    // the end panels
    double winnerSince = -1.0;
    bool lossTold = false;
};

// One visit of the menu screen.
struct Bot::MenuVisit {
    std::weak_ptr<const bool> token;  // the canvas's
    std::weak_ptr<const bool> panel;  // the panel being dealt with
    int panelActions = 0;
    bool readInstructions = false;
    bool adventureDecided = false;
    bool waitDecided = false;
    bool improvementsCrew = false;  // the crew view is being looked at
    bool shipSeen = false, crewSeen = false;
    std::size_t offersExamined = 0;
    int cheapestRefused = 0;
    bool lootDecided = false;
    bool repairTried = false;
};

Bot::Bot(engine::Application& app, engine::FakeClock& clock, BotOptions options, std::FILE* out)
    : app_(app), clock_(clock), options_(options), out_(out), rng_(options.seed ^ 0x9e3779b97f4a7c15ULL) {}

Bot::~Bot() = default;

// --- what the player sees ---

engine::Element* Bot::Find(std::string_view path) const { return app_.FindPath(path); }

bool Bot::Shown(const engine::Element* e) const { return e && !e->IsDestroyed() && e->ActiveInHierarchy(); }

std::optional<int> Bot::Number(const engine::Element* e) const {
    auto numbers = NumbersIn(LabelOf(e));
    if (numbers.empty()) return std::nullopt;
    return numbers.front();
}

bool Bot::Reachable(engine::Element* e, engine::Vec2& at) const {
    if (!Shown(e)) return false;
    engine::RectF r = e->WorldRect();
    // The centre first, then points spread over the element (a spot may lie over its centre).
    constexpr float kSpots[][2] = {{0.5f, 0.5f}, {0.2f, 0.2f}, {0.8f, 0.8f}, {0.2f, 0.8f}, {0.8f, 0.2f},
                                   {0.5f, 0.1f}, {0.5f, 0.9f}, {0.1f, 0.5f}, {0.9f, 0.5f}};
    for (const auto& s : kSpots) {
        engine::Vec2 p{r.x + r.w * s[0], r.y + r.h * s[1]};
        if (p.x < 0 || p.y < 0 || p.x >= engine::kReferenceWidth || p.y >= engine::kReferenceHeight) continue;
        engine::Element* target = engine::PressTarget(app_, p);
        if (!target) continue;
        bool reaches = false;
        for (engine::Element* t = target; t && !reaches; t = t->Parent()) reaches = t == e;
        for (engine::Element* t = e; t && !reaches; t = t->Parent()) reaches = t == target;
        if (!reaches) continue;
        if (auto* b = target->GetComponent<engine::Button>(); b && !b->interactable) continue;
        at = p;
        return true;
    }
    return false;
}

bool Bot::Press(engine::Element* e) {
    engine::Vec2 at;
    if (!Reachable(e, at)) return false;
    app_.GetInput().QueuePointerDown(at);
    app_.GetInput().QueuePointerUp(at);
    React();
    return true;
}

// --- pace and chance ---

void Bot::React() { pause_ = kReactionSeconds + std::uniform_real_distribution<double>(0.0, 0.25)(rng_); }

bool Bot::Chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(rng_) < p; }

std::size_t Bot::Pick(std::size_t count) {
    return count == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, count - 1)(rng_);
}

std::int64_t Bot::Now() const { return clock_.UtcNow().time_since_epoch().count(); }

void Bot::WaitFor(std::int64_t until, const char* why) {
    std::int64_t now = Now();
    if (until <= now) return;
    clock_.Advance(std::chrono::seconds(until - now));
    Say(std::string("  waits ") + std::to_string(until - now) + " s " + why);
}

void Bot::Say(const std::string& line) {
    if (!out_) return;
    std::fprintf(out_, "%s\n", line.c_str());
    std::fflush(out_);
}

void Bot::Progress() { lastProgress_ = gameTime_; }

void Bot::Finish(BotResult result, std::string outcome) {
    result_ = result;
    outcome_ = std::move(outcome);
}

std::string Bot::ShownPanels() const {
    std::string list;
    for (const auto& root : app_.ScreenRoots()) {
        if (root->Name() != "Canvas" || !Shown(root.get())) continue;
        for (std::size_t i = 0; i < root->ChildCount(); ++i) {
            engine::Element* c = root->Child(i);
            if (!Shown(c)) continue;
            if (!list.empty()) list += ", ";
            list += c->Name();
        }
    }
    return list.empty() ? "nothing" : list;
}

// --- the loop ---

void Bot::BeforeFrame(double dt) {
    if (Finished()) return;
    gameTime_ += dt;
    clockCarry_ += dt;
    if (clockCarry_ >= 1.0) {
        auto whole = static_cast<long long>(clockCarry_);
        clock_.Advance(std::chrono::seconds(whole));
        clockCarry_ -= static_cast<double>(whole);
    }
    if (gameTime_ - lastProgress_ > options_.watchdogSeconds) {
        Finish(BotResult::stuck, "stuck: no level won or lost in " +
                                     std::to_string(static_cast<int>(options_.watchdogSeconds)) +
                                     " s of game time; screen " + app_.ActiveScreenName() + " shows " +
                                     ShownPanels());
        return;
    }
    if (pause_ > 0.0) {
        pause_ -= dt;
        return;
    }
    Think();
}

void Bot::Think() {
    if (app_.ScreenLoadPending() || app_.GetInput().HasQueued()) return;
    // The fade before a change of panel or screen: nothing to press until it has passed.
    if (Shown(kBlackPanel)) return;
    const std::string& screen = app_.ActiveScreenName();
    if (screen == kGameScreen) {
        menu_.reset();
        OnGameScreen();
    } else if (screen == kMenuScreen) {
        level_.reset();
        OnMenuScreen();
    }
}

// --- the game screen ---

void Bot::OnGameScreen() {
    if (Shown(kWinnerPanel)) return OnWinnerPanel();
    if (Shown(kFailurePanel)) return OnFailurePanel();
    if (Shown(kMarket)) return OnMarket();
    engine::Element* panel = Find(kGamePanel);
    if (!panel || panel->ChildCount() <= kFirstContentChild) return;
    engine::Element* content = panel->Child(panel->ChildCount() - 1);
    if (Shown(content)) OnLevel(*content);
}

void Bot::OnLevel(engine::Element& content) {
    if (!level_ || level_->token.lock().get() != content.AliveToken().lock().get()) {
        auto v = std::make_unique<LevelVisit>();
        v->token = content.AliveToken();
        v->root = &content;
        auto numbers = NumbersIn(LabelOf(Find(kHeading)));
        v->number = numbers.empty() ? 0 : numbers.back();
        v->adventure = adventureNext_;
        std::string templatePath = kLevelTemplate + std::to_string(v->number);
        if (!app_.TemplateExists(templatePath)) {
            if (v->adventure) {
                Finish(BotResult::stuck,
                       "an adventure shows level " + std::to_string(v->number) + ", which has no template");
                return;
            }
            Finish(BotResult::reachedLetter,
                   "reached the developer's letter after level " + std::to_string(lastWonLevel_) + ": " +
                       std::to_string(levelsWon_) + " levels won (" + std::to_string(adventures_) +
                       " adventures), " + std::to_string(attemptsLost_) + " attempts lost, " +
                       std::to_string(raids_) + " raids, " + std::to_string(purchases_) + " improvements, " +
                       std::to_string(messages_) + " story messages");
            return;
        }
        std::string error;
        auto file = app_.GetResources().FindFile(templatePath, {".xml"});
        auto sheet = file ? ReadAnswerSheet(*file, error) : std::nullopt;
        if (!sheet) {
            Finish(BotResult::stuck, "cannot read the answers of level " + std::to_string(v->number) + ": " +
                                         (error.empty() ? "no file for " + templatePath : error));
            return;
        }
        v->sheet = std::move(*sheet);
        v->answered.assign(v->sheet.answers.size(), false);
        v->errorsPlanned = PlannedErrors(std::uniform_real_distribution<double>(0.0, 1.0)(rng_));
        v->hintPlanned = v->sheet.cards.empty() && Chance(kHintChance);
        level_ = std::move(v);
        React();
        return;
    }
    if (level_->ended) return;
    if (!level_->sheet.cards.empty())
        OnMemoryLevel(*level_);
    else
        OnAnswerLevel(*level_);
}

void Bot::OnAnswerLevel(LevelVisit& v) {
    if (v.hintPlanned) {
        v.hintPlanned = false;
        if (Press(kHintButton)) {
            Say("  asks for a hint");
            Pause(0.6);  // the hint shows, or the market opens after the fade
            return;
        }
    }
    std::size_t left = static_cast<std::size_t>(std::count(v.answered.begin(), v.answered.end(), false));
    if (left == 0) {
        v.ended = true;
        return;
    }
    // A planned error happens before the last answer, or not at all.
    bool errDue = v.errorsMade < v.errorsPlanned;
    if (errDue && (left == 1 || Chance(kWrongChance))) {
        std::vector<engine::Element*> wrong;
        for (const auto& path : v.sheet.wrongButtons) {
            engine::Element* e = v.root->FindPath(path);
            engine::Vec2 at;
            if (Reachable(e, at)) wrong.push_back(e);
        }
        ++v.errorsMade;
        if (!wrong.empty() && Press(wrong[Pick(wrong.size())])) {
            if (v.errorsMade >= 3) v.ended = true;  // the third wrong answer loses the level
            return;
        }
    }
    for (std::size_t i = 0; i < v.answered.size(); ++i) {
        if (v.answered[i]) continue;
        const auto& buttons = v.sheet.answers[i];
        std::size_t first = Pick(buttons.size());
        for (std::size_t k = 0; k < buttons.size(); ++k) {
            if (Press(v.root->FindPath(buttons[(first + k) % buttons.size()]))) {
                v.answered[i] = true;
                return;
            }
        }
    }
    Pause(0.1);  // nothing within reach yet: look again shortly
}

void Bot::OnMemoryLevel(LevelVisit& v) {
    const auto& cards = v.sheet.cards;
    if (v.lookAt) {
        // The card just turned: its picture is the shown child 1.
        engine::Element* card = v.root->FindPath(cards[*v.lookAt]);
        engine::Element* face = card ? card->Child(1) : nullptr;
        if (!Shown(face)) {
            Pause(0.1);
            return;
        }
        auto* image = face->GetComponent<engine::Image>();
        std::string picture = image ? image->sprite.path : std::string();
        std::size_t turned = *v.lookAt;
        v.lookAt.reset();
        v.seen[turned] = picture;
        if (!v.open) {
            v.open = turned;
        } else {
            if (v.seen[*v.open] == picture) {
                v.matched.insert(*v.open);
                v.matched.insert(turned);
            }
            v.open.reset();
            Pause(1.05);  // the cards panel takes no presses for a second after a pair
        }
        if (v.matched.size() >= cards.size()) v.ended = true;
        return;
    }
    auto faceDown = [&](std::size_t i) { return !v.matched.count(i) && (!v.open || *v.open != i); };
    std::optional<std::size_t> choice;
    if (!Chance(kForgetChance)) {
        if (v.open) {
            for (const auto& [i, picture] : v.seen)
                if (faceDown(i) && picture == v.seen[*v.open]) choice = i;
        } else {
            for (const auto& [i, picture] : v.seen) {
                if (!faceDown(i) || choice) continue;
                for (const auto& [j, other] : v.seen)
                    if (j != i && faceDown(j) && other == picture) choice = i;
            }
        }
    }
    if (!choice) {
        std::vector<std::size_t> unseen, any;
        for (std::size_t i = 0; i < cards.size(); ++i) {
            if (!faceDown(i)) continue;
            any.push_back(i);
            if (!v.seen.count(i)) unseen.push_back(i);
        }
        const auto& pool = unseen.empty() ? any : unseen;
        if (pool.empty()) return;
        choice = pool[Pick(pool.size())];
    }
    if (Press(v.root->FindPath(cards[*choice]))) {
        v.lookAt = choice;
        Pause(kFlipSeconds);
    } else {
        Pause(0.1);  // a card turning back, or the panel still blocked
    }
}

void Bot::OnWinnerPanel() {
    if (!level_) return;  // a winner panel the bot did not play for: wait for the watchdog
    LevelVisit& v = *level_;
    if (v.winnerSince < 0) {
        v.winnerSince = gameTime_;
        Pause(kStarsSeconds);
        return;
    }
    if (won_) return;  // pressed already; the menu is on its way
    int stars = 0;
    if (engine::Element* fx = Find(kStarsEffect))
        for (std::size_t i = 0; i < fx->ChildCount(); ++i) stars += Shown(fx->Child(i)) ? 1 : 0;
    int paid = Number(kWinnerCount).value_or(0);
    bool doubled = Chance(kDoubleChance) && Press(kWinnerDouble);
    if (!doubled && !Press(kWinnerTake)) return;
    if (doubled) paid *= 2;
    std::string what = v.adventure ? "adventure (level " + std::to_string(v.number) + " " + v.sheet.kind + ")"
                                   : "level " + std::to_string(v.number) + " " + v.sheet.kind;
    won_ = what + ": won, " + std::to_string(stars) + (stars == 1 ? " star, +" : " stars, +") +
           std::to_string(paid) + " coins" + (doubled ? " (doubled for a video)" : "");
    wonLevel_ = v.number;
    wonRegular_ = !v.adventure;
    if (v.adventure) {
        adventureNext_ = false;
        ++adventures_;
    } else {
        ++levelsWon_;
        lastWonLevel_ = v.number;
    }
    Progress();
    Pause(1.0);
}

void Bot::OnFailurePanel() {
    if (level_ && !level_->lossTold) {
        level_->ended = true;
        level_->lossTold = true;
        ++attemptsLost_;
        Say((level_->adventure ? "adventure (level " : "level ") + std::to_string(level_->number) +
            (level_->adventure ? ")" : "") + " " + level_->sheet.kind + ": lost, tries again");
        Progress();
        Pause(kReadingSeconds);
        return;
    }
    Press(kRestartButton);
}

void Bot::OnMarket() {
    engine::Element* market = Find(kMarket);
    if (!market) return;
    if (marketShown_.lock().get() != market->AliveToken().lock().get() || !Alive(marketShown_)) {
        marketShown_ = market->AliveToken();
        marketBought_ = false;
        marketLeaving_ = false;
    }
    if (marketLeaving_) {
        Press(kMarketBack);
        Pause(1.2);
        return;
    }
    int coins = Number(kMarketCoins).value_or(0);
    if (Shown(kMarketHearts)) {
        if (Number(kMarketHeartsAmount).value_or(0) >= 1) {
            marketLeaving_ = true;
            return;
        }
        if (coins > kHeartPrice && Press(kMarketBuy)) {
            Say("  buys a heart in the market");
            return;
        }
        if (Press(kMarketHeartVideo)) {
            Say("  watches a video for a heart");
            Pause(1.0);
        }
        return;  // no coins and no video: the watchdog tells
    }
    if (!marketBought_) {
        marketBought_ = true;
        if (coins > kHintPrice && Press(kMarketBuy)) {
            Say("  buys a hint in the market");
            return;
        }
        if (Press(kMarketHintVideo)) {
            Say("  watches a video for a hint");
            Pause(1.0);
            return;
        }
    }
    marketLeaving_ = true;
}

// --- the menu screen ---

void Bot::OnMenuScreen() {
    engine::Element* canvas = Find("Canvas");
    if (!canvas) return;
    if (!menu_ || menu_->token.lock().get() != canvas->AliveToken().lock().get()) {
        menu_ = std::make_unique<MenuVisit>();
        menu_->token = canvas->AliveToken();
        if (won_) {
            Say(*won_ + ", " + std::to_string(Number(kMenuCoins).value_or(0)) + " coins");
            won_.reset();
            if (wonRegular_ && options_.stopAfterLevel > 0 && wonLevel_ >= options_.stopAfterLevel) {
                Finish(BotResult::stoppedAfterLevel, "stopped after level " + std::to_string(wonLevel_) +
                                                         " as asked: " + std::to_string(levelsWon_) +
                                                         " levels won");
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
    auto remember = [&] {
        nextShopPrice_ = m.cheapestRefused;
        coinsAtShop_ = Number(kMenuCoins).value_or(0);
    };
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
    if (++m.panelActions == 1 && Press(panel.FindPath("Start Button Panel/Start Button"))) {
        adventureNext_ = true;
        Say("  starts an adventure");
        return;
    }
    // None left today: the countdown says when they come back.
    auto parts = NumbersIn(LabelOf(panel.FindPath("Count")));
    if (parts.size() >= 3)
        adventuresBackAt_ =
            Now() + parts[parts.size() - 3] * 3600LL + parts[parts.size() - 2] * 60LL + parts.back() + 1;
    if (Press(panel.FindPath("Close Button"))) Pause(1.2);
}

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
    if (Shown(kImprovementsButton) && coins != coinsAtShop_ && coins >= nextShopPrice_ &&
        Press(kImprovementsButton)) {
        Pause(1.2);
        return;
    }
    if (!m.adventureDecided) {
        m.adventureDecided = true;
        if (Shown(kAdventuresButton) && adventuresBackAt_ <= Now() && Chance(kAdventureChance) &&
            Press(kAdventuresButton)) {
            Pause(1.2);
            return;
        }
    }
    // The ship is out or resting: a player may well wait for it before the next level.
    if (!m.waitDecided && Shown(kRaidsButton) && raidDue_ > Now()) {
        m.waitDecided = true;
        if (!Chance(kWaitForShipChance)) return;
        WaitFor(raidDue_, "for the ship");
        return;
    }
    if (Press(kStartButton)) Pause(1.2);
}

}  // namespace bay::autoplay
