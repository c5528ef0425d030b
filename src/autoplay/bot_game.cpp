// The bot on the game screen: a level's answers or cards, the end panels and the market.
#include <algorithm>

#include "autoplay/bot.h"
#include "autoplay/bot_visit.h"
#include "platform/application.h"
#include "platform/element.h"
#include "platform/ui.h"

namespace bay::autoplay {

namespace {

// The game screen's parts, by the names the content gives them.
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

constexpr double kStarsSeconds = 2.2;  // three stars half a second apart, and a look
constexpr double kFlipSeconds = 0.4;   // a card turns in 0.3 s
constexpr double kWrongChance = 0.5;   // of each answer step, while a planned error is due
constexpr double kHintChance = 0.1;    // of a level with hints
constexpr double kForgetChance = 0.1;  // a seen card forgotten
constexpr int kHintPrice = 7, kHeartPrice = 21;

// Errors planned for one attempt at a level: mostly none; a few, rarely enough to lose.
int PlannedErrors(double roll) {
    // The thresholds are cumulative over a roll from 0 up to 1: 75% of attempts plan no error, 15%
    // one, 7% two and 3% three. A roll of 0.92 passes the first two tests and gives 2.
    if (roll < 0.75) return 0;
    if (roll < 0.90) return 1;
    if (roll < 0.97) return 2;
    return 3;
}

}  // namespace

// The end panels and the market are checked before the level, because the level's content may
// still be in the tree beneath them. The first one shown takes the whole look.
void Bot::OnGameScreen() {
    if (Shown(kWinnerPanel)) return OnWinnerPanel();
    if (Shown(kFailurePanel)) return OnFailurePanel();
    if (Shown(kMarket)) return OnMarket();
    engine::Element* panel = Find(kGamePanel);
    if (!panel || panel->ChildCount() <= kFirstContentChild) return;
    engine::Element* content = panel->Child(panel->ChildCount() - 1);
    if (Shown(content)) OnLevel(*content);
}

// The first look at new content only builds a LevelVisit and returns; later looks hand it to the
// memory or the answer handler. Content is recognised by its alive token, not its address, since a
// new element could be given the address of a destroyed one. The visit's raw root pointer is used
// only after this comparison has matched.
void Bot::OnLevel(engine::Element& content) {
    if (!level_ || level_->token.lock().get() != content.AliveToken().lock().get()) {
        auto v = std::make_unique<LevelVisit>();
        v->token = content.AliveToken();
        v->root = &content;
        auto numbers = NumbersIn(LabelOf(Find(kHeading)));
        v->number = numbers.empty() ? 0 : numbers.back();
        // OnAdventures sets this flag and only a won adventure clears it, so another attempt after
        // a loss still counts as an adventure.
        v->adventure = adventureNext_;
        std::string templatePath = kLevelTemplate + std::to_string(v->number);
        if (!app_.TemplateExists(templatePath)) {
            if (v->adventure) {
                Finish(BotResult::stuck,
                       "an adventure shows level " + std::to_string(v->number) + ", which has no template");
                return;
            }
            Finish(BotResult::reachedLetter, "reached the developer's letter after level " +
                                                 std::to_string(lastWonLevel_) + ": " + Tally());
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

// Queues at most one press for each call, trying in turn the planned hint, a due error and the
// first open answer within reach. Progress lives in the visit, so the next call carries on from
// there.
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
    // With several answers left, each look tries an error with chance one half; with one left it
    // always tries, as no later look would offer the chance. With 3 answers and 1 error planned,
    // an error not made at 3 or 2 left is tried at 1 left.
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
        // One button is enough for an answer, so the search starts at a random one and wraps
        // round. With 3 buttons and a start of 2 the order is 2, 0, 1.
        std::size_t first = Pick(buttons.size());
        for (std::size_t k = 0; k < buttons.size(); ++k) {
            if (Press(v.root->FindPath(buttons[(first + k) % buttons.size()]))) {
                // Set when the press is queued, without waiting for the game to respond; an answer
                // with no button in reach stays open for a later look.
                v.answered[i] = true;
                return;
            }
        }
    }
    Pause(0.1);  // nothing within reach yet: look again shortly
}

// Works in two alternating steps: one call presses a card and leaves its index in lookAt, and a
// later call reads the picture it turned up. open holds the first card of a pair until the second
// has been read, seen remembers the pictures, and matched takes pairs out of play.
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
            // After a miss both cards count as face down again, but their pictures stay in seen
            // for later turns.
            v.open.reset();
            Pause(1.05);  // the cards panel takes no presses for a second after a pair
        }
        if (v.matched.size() >= cards.size()) v.ended = true;
        return;
    }
    auto faceDown = [&](std::size_t i) { return !v.matched.count(i) && (!v.open || *v.open != i); };
    std::optional<std::size_t> choice;
    // Forgetting skips the memory for this one choice and erases nothing from seen.
    if (!Chance(kForgetChance)) {
        if (v.open) {
            // The open card is already in seen, so indexing the map with it inserts nothing during
            // the loop.
            for (const auto& [i, picture] : v.seen)
                if (faceDown(i) && picture == v.seen[*v.open]) choice = i;
        } else {
            // With no card open, memory starts a pair only if both halves are known. If cards 0
            // and 5 showed the same picture, one of them is chosen here, and once it is open the
            // branch above can find the other.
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

// The first look notes the time and waits for the stars; a later one counts them and presses a
// button. The summary is kept in won_ rather than printed, because OnMenuScreen adds the coin
// total shown there. A filled won_ also keeps the same win from being counted twice.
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
    // If neither button can be reached nothing has been recorded yet, so the next look tries
    // again.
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

// The first look at a loss reports it and waits; the following looks press restart. lossTold
// belongs to the visit, so another loss is told only after OnLevel has built a new one.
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

// The same panel serves for hearts and for hints, and the hearts counter tells which is wanted.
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
        // The counter decides here, not marketBought_, so the bot keeps trying until at least one
        // heart is there.
        if (Number(kMarketHeartsAmount).value_or(0) >= 1) {
            marketLeaving_ = true;
            return;
        }
        // The comparison is strict: 22 coins are enough to try the purchase, while 21 send the bot
        // to the video.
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
        // Set before trying, so a hint is sought once for each opening. After a success the next
        // look leaves; if coins and video both fail, this look already decides to leave.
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

}  // namespace bay::autoplay
