// The monkey: a seeded stream of random player actions over both screens — presses on whatever
// would take one, taps anywhere, keys, video outcomes, waits and jumps of the wall clock — with the
// game's promises checked after every event. A failure prints the seed and the event number, and
// the same seed replays the same run.
//
//   bay_monkey [--seed N] [--events N] [--verbose]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/keys.h"
#include "platform/element.h"
#include "platform/input_routing.h"
#include "platform/ui.h"
#include "support/game_harness.h"

namespace {

using bay::testing::GameHarness;
namespace keys = bay::keys;

enum class Action { press, tap, key, video, wait, clock, restart };

const char* Name(Action a) {
    switch (a) {
        case Action::press:
            return "press";
        case Action::tap:
            return "tap";
        case Action::key:
            return "key";
        case Action::video:
            return "video";
        case Action::wait:
            return "wait";
        case Action::clock:
            return "clock";
        case Action::restart:
            return "restart";
    }
    return "?";
}

struct Snapshot {
    int coins, hints, hearts, ship, team, level;
    bool damaged, loot;
    static Snapshot Of(const engine::ProgressStore& s) {
        return {s.GetInt(keys::kCoins),  s.GetInt(keys::kHints),
                s.GetInt(keys::kHearts), s.GetInt(keys::kShipImprovements),
                s.GetInt(keys::kTeam),   s.GetInt(keys::kLevel),
                s.HasKey(keys::kDamage), s.HasKey(keys::kLoot)};
    }
};

class Monkey {
public:
    Monkey(std::uint64_t seed, bool verbose) : rng_(seed), seed_(seed), verbose_(verbose) {
        Start(FirstStore());
    }

    std::string Summary() const {
        const auto& s = h_->Store();
        return "level " + std::to_string(s.GetInt(keys::kLevel)) + ", coins " +
               std::to_string(s.GetInt(keys::kCoins)) + ", ship " +
               std::to_string(s.GetInt(keys::kShipImprovements)) + ", team " +
               std::to_string(s.GetInt(keys::kTeam)) + ", " + std::to_string(restarts_) + " restarts";
    }

    // Runs the events; false at the first broken promise, with what broke on stderr.
    bool Run(long events) {
        for (event_ = 1; event_ <= events; ++event_) {
            const Snapshot before = Snapshot::Of(h_->Store());
            Action a = Act();
            recent_.push_back(a);
            if (recent_.size() > 4) recent_.pop_front();
            if (h_->App().QuitRequested()) Restart();
            if (!Check(before, Snapshot::Of(h_->Store()), a)) return false;
        }
        return true;
    }

private:
    // A fresh program on what the last one left on disk: the game saves on a normal quit.
    void Start(const engine::StoreMap& saved) {
        h_ = std::make_unique<GameHarness>();
        for (const auto& [key, value] : saved) {
            if (auto* i = std::get_if<int>(&value)) h_->Store().SetInt(key, *i);
            if (auto* f = std::get_if<float>(&value)) h_->Store().SetFloat(key, *f);
            if (auto* t = std::get_if<std::string>(&value)) h_->Store().SetString(key, *t);
        }
        h_->Store().Save();
        h_->LoadScreen(0);
        playedLevel_ = {};
    }
    // Every third seed starts from an empty store; the others from a game well under way, so that
    // the improvements, raids, adventures and the crew get their share of the presses.
    engine::StoreMap FirstStore() {
        engine::StoreMap m;
        if (seed_ % 3 == 0) return m;
        m[std::string(keys::kLevel)] = 2 + Pick(24);
        m[std::string(keys::kCoins)] = Pick(4000);
        m[std::string(keys::kHints)] = Pick(6);
        m[std::string(keys::kHearts)] = Pick(6);
        m[std::string(keys::kShipImprovements)] = Pick(11);
        const std::string_view crew[] = {keys::kLookout,   keys::kCutthroat,     keys::kThug,
                                         keys::kBoatswain, keys::kQuartermaster, keys::kParrot};
        int team = 0;
        if (std::get<int>(m[std::string(keys::kShipImprovements)]) >= 6 && Pick(2) == 0) {
            m[std::string(keys::kTeam)] = 0;
            for (auto member : crew)
                if (Pick(3) == 0) {
                    m[std::string(member)] = 1;
                    ++team;
                }
            m[std::string(keys::kTeam)] = team;
        }
        return m;
    }

    void Restart() {
        ++restarts_;
        h_->Store().Save();
        engine::StoreMap saved = h_->Store().Saved().Map();
        Start(saved);
    }

    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    double Between(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }

    // Every element a press would reach now, at its centre.
    std::vector<engine::Vec2> PressablePoints() {
        std::vector<engine::Vec2> points;
        for (auto* c : h_->App().FindObjectsOfType<engine::Component>()) {
            const bool control = dynamic_cast<engine::Button*>(c) || dynamic_cast<engine::Toggle*>(c) ||
                                 dynamic_cast<engine::Slider*>(c) || c->HandlesPointerClick();
            if (!control || !c->GetElement().ActiveInHierarchy()) continue;
            engine::RectF r = c->GetElement().WorldRect();
            engine::Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
            if (engine::PressTarget(h_->App(), centre) == &c->GetElement()) points.push_back(centre);
        }
        return points;
    }

    Action Act() {
        const int roll = Pick(100);
        Action a = Action::wait;
        std::string detail;
        if (roll < 55) {
            auto points = PressablePoints();
            if (!points.empty()) {
                a = Action::press;
                auto p = points[static_cast<std::size_t>(Pick(static_cast<int>(points.size())))];
                h_->Drive().Tap(p);
                detail = std::to_string(int(p.x)) + "," + std::to_string(int(p.y));
            }
        } else if (roll < 70) {
            a = Action::tap;
            engine::Vec2 p{static_cast<float>(Between(0, 1080)), static_cast<float>(Between(0, 1920))};
            h_->Drive().Tap(p);
            detail = std::to_string(int(p.x)) + "," + std::to_string(int(p.y));
        } else if (roll < 74) {
            a = Action::key;
            // Escape quits: the next event starts the game again on what was saved. The other keys
            // play through the focus ring, the crosshair, the back controls and the number keys.
            static constexpr std::pair<engine::Key, const char*> kPlayKeys[] = {
                {engine::Key::downArrow, "down"},
                {engine::Key::upArrow, "up"},
                {engine::Key::leftArrow, "left"},
                {engine::Key::rightArrow, "right"},
                {engine::Key::tab, "tab"},
                {engine::Key::backTab, "shift+tab"},
                {engine::Key::enter, "enter"},
                {engine::Key::space, "space"},
                {engine::Key::backspace, "backspace"},
                {engine::Key::digit1, "1"},
                {engine::Key::digit2, "2"},
                {engine::Key::digit3, "3"},
                {engine::Key::digit4, "4"},
            };
            if (Pick(4) == 0) {
                h_->Drive().Key(engine::Key::escape);
                detail = "escape";
            } else {
                const auto& [key, name] = kPlayKeys[Pick(static_cast<int>(std::size(kPlayKeys)))];
                h_->Drive().Key(key);
                detail = name;
            }
        } else if (roll < 84) {
            a = Action::video;
            const engine::VideoResult results[] = {engine::VideoResult::finished,
                                                   engine::VideoResult::skipped, engine::VideoResult::failed};
            h_->Video().nextResult = results[Pick(3)];
            h_->Video().ready = Pick(5) != 0;
            detail = std::to_string(static_cast<int>(h_->Video().nextResult));
        } else if (roll < 90) {
            a = Action::clock;
            const int minutes = Pick(3) == 0 ? Pick(48 * 60) : Pick(3);
            h_->Clock().Advance(std::chrono::minutes(minutes));
            // Appended, not `"+" + std::to_string(...)`: GCC 12 at -O3 warns about that (-Wrestrict).
            detail = std::to_string(minutes);
            detail.insert(detail.begin(), '+');
            detail.push_back('m');
        } else if (roll < 91) {
            a = Action::restart;
            Restart();
        }
        const double settle = Between(0.05, 2.5);
        h_->Run(settle);
        if (verbose_)
            std::fprintf(stderr, "#%ld %s %s (+%.2fs) screen=%s\n", event_, Name(a), detail.c_str(), settle,
                         h_->ScreenName().c_str());
        return a;
    }

    bool Fail(const std::string& what) {
        std::fprintf(stderr, "monkey: seed %llu, event %ld: %s\n", static_cast<unsigned long long>(seed_),
                     event_, what.c_str());
        return false;
    }

    bool Check(const Snapshot& was, const Snapshot& now, Action a) {
        if (now.ship < 0 || now.ship > 10) return Fail("Ship Improvements " + std::to_string(now.ship));
        if (now.team < 0 || now.team > 6) return Fail("Team " + std::to_string(now.team));
        if (now.hints < 0) return Fail("Hints " + std::to_string(now.hints));
        if (now.hearts < 0) return Fail("Hearts " + std::to_string(now.hearts));
        if (now.coins != was.coins) {
            // Coins move by a purchase or a repair (down) or by a reward a button or a video pays
            // (up), never by waiting or by the clock alone. Enter and Space press buttons too.
            bool playerActed = false;
            for (Action r : recent_)
                playerActed = playerActed || r == Action::press || r == Action::tap || r == Action::key ||
                              r == Action::video;
            if (!playerActed)
                return Fail(std::string("coins moved from ") + std::to_string(was.coins) + " to " +
                            std::to_string(now.coins) + " on a " + Name(a));
            if (now.coins < was.coins && !unexplainedDrop_)
                unexplainedDrop_ = Drop{was.coins, now.coins, event_, restarts_};
        }
        // What a fall of coins paid for may show a moment later (after a fade), but it must show
        // within two events and before the game quits.
        const bool bought = now.hints > was.hints || now.hearts > was.hearts || now.ship > was.ship ||
                            now.team > was.team || (was.damaged && !now.damaged);
        if (bought) unexplainedDrop_.reset();
        if (unexplainedDrop_ &&
            (unexplainedDrop_->restarts != restarts_ || event_ - unexplainedDrop_->event > 2))
            return Fail("coins fell from " + std::to_string(unexplainedDrop_->from) + " to " +
                        std::to_string(unexplainedDrop_->to) + " at event " +
                        std::to_string(unexplainedDrop_->event) + " with nothing bought or repaired" +
                        (unexplainedDrop_->restarts != restarts_ ? " before the game quit" : ""));
        // One level play charges at most one heart: count from each fresh load of the game screen
        // (a restart loads it again), adding back the hearts bought meanwhile.
        if (h_->ScreenName() == "Game") {
            engine::Element* canvas = h_->Find("Canvas");
            if (!playedLevel_.Get() || playedLevel_.Get() != canvas) {
                playedLevel_ = engine::ElementHandle(canvas);
                heartsAtLevelStart_ = was.hearts;
            }
            if (now.hearts > was.hearts) heartsAtLevelStart_ += now.hearts - was.hearts;
            if (heartsAtLevelStart_ - now.hearts > 1)
                return Fail("one level charged " + std::to_string(heartsAtLevelStart_ - now.hearts) +
                            " hearts");
        }
        for (; reportedErrors_ < h_->Log().errors.size(); ++reportedErrors_) {
            const std::string& e = h_->Log().errors[reportedErrors_];
            if (e.find("exception") != std::string::npos || e.find("threw") != std::string::npos)
                return Fail("the game logged: " + e);
        }
        return true;
    }

    std::mt19937_64 rng_;
    std::uint64_t seed_;
    bool verbose_;
    long event_ = 0;
    std::unique_ptr<GameHarness> h_;
    std::deque<Action> recent_;
    engine::ElementHandle playedLevel_;
    int heartsAtLevelStart_ = 0;
    int restarts_ = 0;
    struct Drop {
        int from, to;
        long event;
        int restarts;
    };
    std::optional<Drop> unexplainedDrop_;
    std::size_t reportedErrors_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    std::uint64_t seed = 1;
    long events = 2000;
    bool verbose = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--seed" && i + 1 < argc)
            seed = std::strtoull(argv[++i], nullptr, 10);
        else if (arg == "--events" && i + 1 < argc)
            events = std::strtol(argv[++i], nullptr, 10);
        else if (arg == "--verbose")
            verbose = true;
        else {
            std::fprintf(stderr, "usage: bay_monkey [--seed N] [--events N] [--verbose]\n");
            return 64;
        }
    }
    Monkey monkey(seed, verbose);
    if (!monkey.Run(events)) return 1;
    std::printf("monkey: seed %llu, %ld events, every promise held (%s)\n",
                static_cast<unsigned long long>(seed), events, monkey.Summary().c_str());
    return 0;
}
