#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "platform/geometry.h"

namespace engine {
class Application;
class Element;
class FakeClock;
}  // namespace engine

namespace bay::autoplay {

struct BotOptions {
    std::uint64_t seed = 1;
    int stopAfterLevel = 0;          // 0: play on to the developer's letter
    double watchdogSeconds = 300.0;  // game time without a level won or lost before giving up
};

enum class BotResult { playing, reachedLetter, stoppedAfterLevel, stuck };

// A player that plays the whole game: it looks at the screen tree, presses through the same
// input routing as a tap, and knows each level's answer from the level's template, as a person who
// has seen the answer would. It errs now and then (by its seed), remembers the memory cards it has
// turned, reads the story, buys in the market and on the improvements screen, sends the ship on
// raids and starts adventures, and waits for the ship as a player would, by moving the wall clock.
//
// It drives no frames itself: the front end calls BeforeFrame once before each frame, so the same
// bot plays headless and in the window.
class Bot {
public:
    Bot(engine::Application& app, engine::FakeClock& clock, BotOptions options, std::FILE* out);
    ~Bot();

    // Looks at the screen before a frame of `dt` seconds and queues at most one press; moves the
    // wall clock on by the same time.
    void BeforeFrame(double dt);
    bool Finished() const { return result_ != BotResult::playing; }
    BotResult Result() const { return result_; }
    // Why the bot stopped, in one line.
    const std::string& Outcome() const { return outcome_; }

private:
    struct LevelVisit;
    struct MenuVisit;

    // --- what the player sees ---
    engine::Element* Find(std::string_view path) const;
    bool Shown(const engine::Element* e) const;
    bool Shown(std::string_view path) const { return Shown(Find(path)); }
    std::optional<int> Number(const engine::Element* e) const;
    std::optional<int> Number(std::string_view path) const { return Number(Find(path)); }
    // True when a press at some point of the element reaches it; the press is then queued.
    bool Press(engine::Element* e);
    bool Press(std::string_view path) { return Press(Find(path)); }
    bool Reachable(engine::Element* e, engine::Vec2& at) const;

    // --- the bot's own pace and chance ---
    void Pause(double seconds) { pause_ = seconds; }
    void React();  // a human pause before the next press
    bool Chance(double p);
    std::size_t Pick(std::size_t count);

    // --- screens ---
    void Think();
    void OnGameScreen();
    void OnLevel(engine::Element& content);
    void OnAnswerLevel(LevelVisit& v);
    void OnMemoryLevel(LevelVisit& v);
    void OnWinnerPanel();
    void OnFailurePanel();
    void OnMarket();
    void OnMenuScreen();
    void OnMessagePanel(engine::Element& panel);
    void OnImprovements(engine::Element& panel);
    void OnRaids(engine::Element& panel);
    void OnAdventures(engine::Element& panel);
    void OnMainMenu();

    void Progress();  // a level was won or lost: the watchdog starts again
    void Finish(BotResult result, std::string outcome);
    void Say(const std::string& line);
    std::string ShownPanels() const;
    std::string Tally() const;  // what the game has seen so far, for the last line
    std::int64_t Now() const;   // the wall clock, in seconds
    void WaitFor(std::int64_t until, const char* why);

    engine::Application& app_;
    engine::FakeClock& clock_;
    BotOptions options_;
    std::FILE* out_;
    std::mt19937_64 rng_;
    BotResult result_ = BotResult::playing;
    std::string outcome_;

    double pause_ = 0.0;
    double clockCarry_ = 0.0;
    double gameTime_ = 0.0;
    double lastProgress_ = 0.0;

    std::unique_ptr<LevelVisit> level_;
    std::unique_ptr<MenuVisit> menu_;
    std::weak_ptr<const bool> marketShown_;  // the market panel's token while it is open
    bool marketBought_ = false;
    bool marketLeaving_ = false;

    // What the bot carries from screen to screen.
    bool adventureNext_ = false;      // the next level played is an adventure
    std::optional<std::string> won_;  // the result of the level just won, printed on the menu
    int wonLevel_ = 0;
    bool wonRegular_ = false;
    int lastWonLevel_ = 0;
    int levelsWon_ = 0, attemptsLost_ = 0, adventures_ = 0, raids_ = 0, purchases_ = 0, messages_ = 0;
    std::int64_t raidDue_ = 0;  // wall clock at which the raids panel is worth a look
    int nextShopPrice_ = 0;     // cheapest offer seen that was too dear, 0 when unknown
    int coinsAtShop_ = -1;
    std::int64_t adventuresBackAt_ = 0;
};

}  // namespace bay::autoplay
