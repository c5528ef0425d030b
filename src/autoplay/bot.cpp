/*
 * Plays the game through its own input queue, pressing only where a press would reach the wanted
 * element. Each frame advances the bot's time and the fake clock, checks the watchdog, sits out
 * the reaction pause, and only then lets the bot decide. The decision goes to the handler of the
 * active screen, and is put off while a load, a queued input or a fade is pending. Waits are made
 * by jumping the fake clock instead of spending frames.
 */
#include "autoplay/bot.h"

#include <algorithm>
#include <cctype>
#include <chrono>

#include "autoplay/bot_visit.h"
#include "platform/application.h"
#include "platform/clock.h"
#include "platform/element.h"
#include "platform/input_routing.h"
#include "platform/ui.h"

namespace bay::autoplay {

namespace {

constexpr const char* kMenuScreen = "Menu";
constexpr const char* kGameScreen = "Game";
// The fade before a change of panel or screen, on both screens.
constexpr const char* kBlackPanel = "Canvas/Black Panel";
constexpr double kReactionSeconds = 0.25;  // the quickest press after the last one

}  // namespace

// Collects each unbroken run of digits: "12/30" gives 12 and 30, but "1,500" gives 1 and 500, and
// a minus sign is ignored.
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
            // Capping at every digit keeps the product far from overflow and the result within
            // int, however long the run.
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

Bot::Bot(engine::Application& app, engine::FakeClock& clock, BotOptions options, std::FILE* out)
    : app_(app), clock_(clock), options_(options), out_(out), rng_(options.seed ^ 0x9e3779b97f4a7c15ULL) {}

Bot::~Bot() = default;

// --- what the player sees ---

engine::Element* Bot::Find(std::string_view path) const { return app_.FindPath(path); }

bool Bot::Shown(const engine::Element* e) const { return e && !e->IsDestroyed() && e->ActiveInHierarchy(); }

// Takes the first number in the label, so "3/10" reads as 3; a missing element, or one without
// text or digits, gives nothing.
std::optional<int> Bot::Number(const engine::Element* e) const {
    auto numbers = NumbersIn(LabelOf(e));
    if (numbers.empty()) return std::nullopt;
    return numbers.front();
}

// Tries spots until a press there would land on the element, one of its ancestors or something
// inside it. For a left edge of 100 and a width of 200, x is tried at 200, then 140. The output
// point is written only on success.
bool Bot::Reachable(engine::Element* e, engine::Vec2& at) const {
    if (!Shown(e)) return false;
    engine::RectF r = e->WorldRect();
    // The centre first, then points spread over the element (a spot may lie over its centre).
    constexpr float kSpots[][2] = {{0.5f, 0.5f}, {0.2f, 0.2f}, {0.8f, 0.8f}, {0.2f, 0.8f}, {0.8f, 0.2f},
                                   {0.5f, 0.1f}, {0.5f, 0.9f}, {0.1f, 0.5f}, {0.9f, 0.5f}};
    for (const auto& s : kSpots) {
        engine::Vec2 p{r.x + r.w * s[0], r.y + r.h * s[1]};
        // Spots off the reference screen are skipped; the right and bottom edges themselves count
        // as outside.
        if (p.x < 0 || p.y < 0 || p.x >= engine::kReferenceWidth || p.y >= engine::kReferenceHeight) continue;
        engine::Element* target = engine::PressTarget(app_, p);
        if (!target) continue;
        bool reaches = false;
        for (engine::Element* t = target; t && !reaches; t = t->Parent()) reaches = t == e;
        for (engine::Element* t = e; t && !reaches; t = t->Parent()) reaches = t == target;
        if (!reaches) continue;
        // A disabled button rules out this spot only; another spot may hit a different target.
        if (auto* b = target->GetComponent<engine::Button>(); b && !b->interactable) continue;
        at = p;
        return true;
    }
    return false;
}

// Queues down and up at the same point, then starts the reaction pause. True means the press was
// queued, not that the game has handled it yet; Think holds off while input is queued.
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
    // With a count of zero, count - 1 would wrap to the largest size. The 0 returned then is no
    // valid index, so an empty list must be ruled out before indexing.
    return count == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, count - 1)(rng_);
}

std::int64_t Bot::Now() const { return clock_.UtcNow().time_since_epoch().count(); }

// Jumps the clock to the given second: at 940, waiting until 1000 advances it by 60. Game time
// stays put, so the skipped span does not count toward the watchdog. A moment already past does
// nothing.
void Bot::WaitFor(std::int64_t until, const char* why) {
    std::int64_t now = Now();
    if (until <= now) return;
    clock_.Advance(std::chrono::seconds(until - now));
    Say(std::string("  waits ") + std::to_string(until - now) + " s " + why);
}

void Bot::Say(const std::string& line) {
    if (!out_) return;
    std::fprintf(out_, "%s\n", line.c_str());
    // Flushed line by line so that the log is complete up to the last step even if the run is cut
    // short.
    std::fflush(out_);
}

std::string Bot::Tally() const {
    auto counted = [](int n, const char* one, const char* many) {
        return std::to_string(n) + " " + (n == 1 ? one : many);
    };
    return counted(levelsWon_, "level", "levels") + " won (" +
           counted(adventures_, "adventure", "adventures") + "), " +
           counted(attemptsLost_, "attempt", "attempts") + " lost, " + counted(raids_, "raid", "raids") +
           ", " + counted(purchases_, "improvement", "improvements") + ", " +
           counted(messages_, "story message", "story messages");
}

// Restarts the watchdog's count from the current game time.
void Bot::Progress() { lastProgress_ = gameTime_; }

void Bot::Finish(BotResult result, std::string outcome) {
    result_ = result;
    outcome_ = std::move(outcome);
}

// Names the visible direct children of each visible root called "Canvas", for the watchdog's
// message.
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
    // The clock moves in whole seconds and the fraction is carried: frames of 0.4 s reach 1.2,
    // advance it by 1 and leave 0.2. This comes before the pause check, so the clock keeps running
    // while the bot waits to react.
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
    // The frame that uses up the pause still returns, so the next decision comes a frame later at
    // the earliest.
    if (pause_ > 0.0) {
        pause_ -= dt;
        return;
    }
    Think();
}

void Bot::Think() {
    // Acting before the load or the queued press is dealt with would mean judging a screen that is
    // about to change.
    if (app_.ScreenLoadPending() || app_.GetInput().HasQueued()) return;
    // The fade before a change of panel or screen: nothing to press until it has passed.
    if (Shown(kBlackPanel)) return;
    const std::string& screen = app_.ActiveScreenName();
    if (screen == kGameScreen) {
        // Each screen's handler state is dropped once the other screen is active, so nothing
        // remembered from an earlier visit carries over. On a screen with any other name the bot
        // does nothing, and the watchdog keeps counting.
        menu_.reset();
        OnGameScreen();
    } else if (screen == kMenuScreen) {
        level_.reset();
        OnMenuScreen();
    }
}

}  // namespace bay::autoplay
