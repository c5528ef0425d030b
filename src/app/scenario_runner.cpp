/*
 * Carries out parsed scenario commands one at a time on a running game, sending input through the
 * driver and reading back elements, screens and stored values to check what a script expects.
 * Listings and confirmations go to the given stream, while problems are only returned as text, so
 * the caller decides how to report them and whether to go on. The application, clock, video
 * service and stream are borrowed and must outlive the runner. Setting the clock or the next video
 * result changes those shared objects directly, so the game meets the change in the commands that
 * follow.
 */
#include "app/scenario_runner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

#include "app/store_listing.h"
#include "platform/application.h"
#include "platform/ui.h"

namespace bay {

namespace {

using Verb = ScenarioCommand::Verb;

// `name` as a path says it: "Message Button#2" where its parent holds more than one of that name.
std::string StepName(const engine::Element& e) {
    const engine::Element* parent = e.Parent();
    if (!parent) return e.Name();
    // Positions count from 1 in child order, and inactive siblings count too. Of the children A,
    // B, A the last is "A#2" and the middle one stays "B".
    std::size_t count = 0, position = 0;
    for (std::size_t i = 0; i < parent->ChildCount(); ++i) {
        if (parent->Child(i)->Name() != e.Name()) continue;
        ++count;
        if (parent->Child(i) == &e) position = count;
    }
    return count > 1 ? e.Name() + "#" + std::to_string(position) : e.Name();
}

// An inactive or destroyed element is left out with its whole subtree. Children are indented two
// blanks more than their parent, so depth 3 starts at column 6.
void PrintElement(std::FILE* out, const engine::Element& e, int depth, const engine::Element* focused) {
    if (!e.ActiveSelf() || e.IsDestroyed()) return;
    std::string line(static_cast<std::size_t>(depth) * 2, ' ');
    line += StepName(e);
    if (&e == focused) line += " [focus]";
    if (auto* b = e.GetComponent<engine::Button>())
        line += b->interactable ? " [button]" : " [button, not interactable]";
    if (auto* t = e.GetComponent<engine::Toggle>()) line += t->IsOn() ? " [toggle on]" : " [toggle off]";
    if (auto* s = e.GetComponent<engine::Slider>()) line += " [slider " + std::to_string(s->Value()) + "]";
    if (auto* text = e.GetComponent<engine::Text>()) {
        // Line breaks become blanks in a copy, so each element keeps to one line of the listing
        // and the label itself is unchanged.
        std::string shown = text->text;
        for (auto& ch : shown)
            if (ch == '\n') ch = ' ';
        line += " \"" + shown + "\"";
    }
    std::fprintf(out, "%s\n", line.c_str());
    for (std::size_t i = 0; i < e.ChildCount(); ++i) PrintElement(out, *e.Child(i), depth + 1, focused);
}

// Splits "Canvas/Top Bar/Level Level 2" at the longest start for which `names` holds: the path
// (or key) and what follows it. Without any, the first word is taken as the name.
std::pair<std::string, std::string> SplitAtName(const std::string& words, bool needsValue,
                                                const std::function<bool(const std::string&)>& names) {
    // No element's path is longer: a line of many words tries only the splits that could name
    // one, so the line costs its length, not its length squared.
    constexpr std::size_t kLongestPath = 4096;
    // The candidate ends run from longest to shortest: for "A B C" they are 5, 3 and 1, which
    // tries "A B C", then "A B", then "A". The first name that holds wins, so a longer name beats
    // a shorter one that is its beginning.
    std::vector<std::size_t> ends;
    if (words.size() <= kLongestPath) ends.push_back(words.size());
    // The extra 1 lets a blank at index 4096 end a name of exactly 4096 characters.
    for (std::size_t i = std::min(words.size(), kLongestPath + 1); i-- > 0;)
        if (words[i] == ' ') ends.push_back(i);
    for (std::size_t end : ends) {
        std::string name = words.substr(0, end);
        std::string value = end < words.size() ? words.substr(end + 1) : std::string();
        while (!value.empty() && value.front() == ' ') value.erase(0, 1);
        if (!name.empty() && (!needsValue || !value.empty()) && names(name)) return {name, value};
    }
    auto blank = words.find(' ');
    // A line without a blank leaves the value empty, which expect-store answers with its usage
    // text.
    if (blank == std::string::npos) return {words, std::string()};
    return {words.substr(0, blank), words.substr(blank + 1)};
}

// The years the game's date texts and the clock commands are made for.
constexpr int kFirstYear = 1970;
constexpr int kLastYear = 9999;

// Rounding down matters before 1970: one second before the epoch belongs to 31 December 1969 and
// is refused, while rounding toward zero would put it on 1 January 1970.
bool InClockRange(engine::UtcTime t) {
    const int year =
        static_cast<int>(std::chrono::year_month_day{std::chrono::floor<std::chrono::days>(t)}.year());
    return year >= kFirstYear && year <= kLastYear;
}

std::string ClockRangeProblem() {
    return "the clock stays between the years " + std::to_string(kFirstYear) + " and " +
           std::to_string(kLastYear);
}

}  // namespace

ScenarioRunner::ScenarioRunner(engine::Application& app, engine::FakeClock& clock,
                               engine::ScriptedVideoService& video, std::FILE* out)
    : app_(app), clock_(clock), video_(video), out_(out), driver_(app) {}

bool ScenarioRunner::Finished() const { return app_.QuitRequested(); }

// Persistent roots come before those of the screen, and both kinds start without indentation.
void ScenarioRunner::PrintTree() const {
    for (const auto* roots : {&app_.PersistentRoots(), &app_.ScreenRoots()})
        for (const auto& root : *roots) PrintElement(out_, *root, 0, app_.GetFocus().Focused());
}

void ScenarioRunner::PrintClock() const {
    auto t = clock_.UtcNow();
    // Rounding down to the day keeps the remainder from being negative, so it splits into hours,
    // minutes and seconds of that day.
    auto day = std::chrono::floor<std::chrono::days>(t);
    std::chrono::year_month_day date{day};
    std::chrono::hh_mm_ss time{t - day};
    std::fprintf(out_, "clock: %04d-%02u-%02uT%02ld:%02ld:%02ldZ\n", static_cast<int>(date.year()),
                 static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                 static_cast<long>(time.hours().count()), static_cast<long>(time.minutes().count()),
                 static_cast<long>(time.seconds().count()));
}

// Every check comes before the clock is set, so a refused text leaves the time as it was.
std::optional<std::string> ScenarioRunner::SetClock(const std::string& iso) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char sep = 0;
    // %n stores how many characters were read and is not counted in sscanf's result, so 7 stands
    // for six numbers and the separator. For "2024-12-24T09:00:00Z" it stores 19 and leaves "Z" as
    // the tail; a tail such as "+01:00" is refused.
    int used = 0;
    if (std::sscanf(iso.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d%n", &y, &mo, &d, &sep, &h, &mi, &s, &used) != 7 ||
        (sep != 'T' && sep != ' '))
        return "clock set needs YYYY-MM-DDTHH:MM:SS (UTC), not '" + iso + "'";
    std::string tail = iso.substr(static_cast<std::size_t>(used));
    if (!tail.empty() && tail != "Z")
        return "clock set takes UTC times only (end in Z or nothing), not '" + iso + "'";
    using namespace std::chrono;
    year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    // The scan limits the width of a field, not its range: "%2d" would take 61 or -1. The calendar
    // check refuses days such as 30 February.
    if (!date.ok() || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59)
        return "no such date and time: '" + iso + "'";
    const engine::UtcTime t = engine::UtcTime(sys_days(date)) + hours(h) + minutes(mi) + seconds(s);
    if (!InClockRange(t)) return ClockRangeProblem() + ", not '" + iso + "'";
    clock_.Set(t);
    return std::nullopt;
}

void ScenarioRunner::Start() {
    if (started_) return;
    // Set before the load, so the first screen is loaded at most once although Run asks for it
    // before nearly every command.
    started_ = true;
    app_.LoadScreen(0);
    driver_.Frame();
}

// Written the way the game writes progress: set, then saved at once.
std::optional<std::string> ScenarioRunner::SetStore(const ScenarioCommand& c) {
    auto& store = app_.GetStore();
    if (auto* i = std::get_if<int>(&c.storeValue))
        store.SetInt(c.text, *i);
    else if (auto* f = std::get_if<float>(&c.storeValue))
        store.SetFloat(c.text, *f);
    else
        store.SetString(c.text, std::get<std::string>(c.storeValue));
    store.Save();
    // The line is read back from the store, so it shows what the store now holds under the key.
    if (auto line = StoreLine(store, c.text)) std::fprintf(out_, "%s\n", line->c_str());
    // An unknown key is still written and saved; a misspelt one shows up in this note and does not
    // fail the command.
    if (!IsKnownKey(c.text)) std::fprintf(out_, "note: the game reads no key \"%s\"\n", c.text.c_str());
    return std::nullopt;
}

std::optional<std::string> ScenarioRunner::DeleteFromStore(const std::string& key) {
    auto& store = app_.GetStore();
    // Has to be asked before the deletion, or the message would have no way to tell a removed key
    // from one that was missing.
    bool had = store.HasKey(key);
    store.DeleteKey(key);
    store.Save();
    std::fprintf(out_, "%s %s\n", key.c_str(), had ? "deleted" : "was not there");
    return std::nullopt;
}

std::optional<std::string> ScenarioRunner::Run(const ScenarioCommand& c) {
    // Once the game has started, the two store commands work on the same store that the running
    // game uses.
    if (c.verb != Verb::storeSet && c.verb != Verb::storeDelete) Start();
    switch (c.verb) {
        case Verb::storeSet:
            return SetStore(c);
        case Verb::storeDelete:
            return DeleteFromStore(c.text);
        case Verb::press:
            // A script says which of several siblings it means, even where the first would do.
            if (auto ambiguous = driver_.Ambiguity(c.text); !ambiguous.empty()) return ambiguous;
            if (!driver_.Press(c.text)) return driver_.Problem();
            return std::nullopt;
        case Verb::tap:
            driver_.Tap({static_cast<float>(c.number), static_cast<float>(c.number2)});
            return std::nullopt;
        case Verb::key:
            // The repeats stop as soon as the game asks to quit, so a long run of keys does not go
            // on past it. The parser accepts a name only if KeyNamed finds it, which is why the
            // result is used here without a test.
            for (int i = 0; i < static_cast<int>(c.number) && !Finished(); ++i)
                driver_.Key(*KeyNamed(c.text));
            return std::nullopt;
        case Verb::rightClick:
            driver_.RightClick();
            return std::nullopt;
        case Verb::wait:
            driver_.Run(c.number);
            return std::nullopt;
        case Verb::clockShift: {
            // A shift is rounded to whole seconds, halves away from zero: +1.5 moves the clock by
            // 2 and -1.5 by -2. The target is checked before the clock moves.
            const std::chrono::seconds by(std::llround(c.number));
            if (!InClockRange(clock_.UtcNow() + by)) return ClockRangeProblem();
            clock_.Advance(by);
            PrintClock();
            return std::nullopt;
        }
        case Verb::clockSet: {
            auto problem = SetClock(c.text);
            if (!problem) PrintClock();
            return problem;
        }
        case Verb::video:
            // The parser lets only three words through, so the last branch stands for "failed".
            video_.nextResult = c.text == "finished"  ? engine::VideoResult::finished
                                : c.text == "skipped" ? engine::VideoResult::skipped
                                                      : engine::VideoResult::failed;
            return std::nullopt;
        case Verb::tree:
            PrintTree();
            return std::nullopt;
        case Verb::store:
            for (const auto& line : ListStore(app_.GetStore())) std::fprintf(out_, "%s\n", line.c_str());
            return std::nullopt;
        case Verb::screenshot:
            if (!app_.CaptureScreen(c.text)) return "could not save a screenshot to " + c.text;
            std::fprintf(out_, "screenshot saved: %s\n", c.text.c_str());
            return std::nullopt;
        case Verb::expectLabel: {
            // An unquoted line can be split only now, since the elements that exist at this moment
            // decide where the path ends. A value is not required, so a path alone expects an
            // empty label.
            auto [path, expected] =
                c.splitWhenRun ? SplitAtName(c.value, false,
                                             [&](const std::string& p) { return driver_.Find(p) != nullptr; })
                               : std::make_pair(c.text, c.value);
            if (auto ambiguous = driver_.Ambiguity(path); !ambiguous.empty()) return ambiguous;
            engine::Element* e = driver_.Find(path);
            if (!e) return "no element " + (c.splitWhenRun ? "at the start of " + c.value : path);
            auto* text = e->GetComponent<engine::Text>();
            if (!text) return path + " has no label";
            // The match is exact: a line break in the label, which the tree listing prints as a
            // blank, does not equal a blank here.
            if (text->text != expected)
                return path + " reads \"" + text->text + "\", expected \"" + expected + "\"";
            return std::nullopt;
        }
        case Verb::expectShown:
        case Verb::expectHidden:
            if (auto ambiguous = driver_.Ambiguity(c.text); !ambiguous.empty()) return ambiguous;
            if (c.verb == Verb::expectHidden) {
                if (driver_.Shown(c.text)) return c.text + " is shown";
                return std::nullopt;
            }
            // Existence is asked before visibility, so a wrong path and a hidden element give
            // different messages.
            if (!driver_.Find(c.text)) return "no element " + c.text;
            if (!driver_.Shown(c.text)) return c.text + " is hidden";
            return std::nullopt;
        case Verb::expectFocus: {
            engine::Element* focused = app_.GetFocus().Focused();
            if (!focused) return "no focus ring is shown, expected it on " + c.text;
            // The elements are compared by identity. A path that finds nothing gives null, which
            // differs from the focused element, so the message then names where the ring is.
            if (focused != driver_.Find(c.text)) return "the focus ring is on " + focused->Path();
            return std::nullopt;
        }
        case Verb::expectScreen:
            if (app_.ActiveScreenName() != c.text)
                return "the screen is " + app_.ActiveScreenName() + ", expected " + c.text;
            return std::nullopt;
        case Verb::expectStore: {
            // A split must leave a value here, so a key that fills the whole line is no match.
            // Keys the game knows count even while the store lacks them, which lets the message
            // below name the full key and not just its first word.
            auto [key, expected] = c.splitWhenRun
                                       ? SplitAtName(c.value, true,
                                                     [&](const std::string& k) {
                                                         return IsKnownKey(k) || app_.GetStore().HasKey(k);
                                                     })
                                       : std::make_pair(c.text, c.value);
            if (expected.empty()) return "usage: expect-store KEY VALUE";
            auto value = StoreValueText(app_.GetStore(), key);
            if (!value) return "the store has no \"" + key + "\", expected " + expected;
            // Both sides are text, so a number in a script has to be written the way
            // StoreValueText writes it.
            if (*value != expected) return "\"" + key + "\" is " + *value + ", expected " + expected;
            return std::nullopt;
        }
        case Verb::quit:
            // This only asks the game to quit; the caller learns of it through Finished and has to
            // stop sending commands.
            app_.Quit();
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace bay
