/*
 * Turns the text of a scenario script into a list of commands, or into the first syntax error with
 * its line. Each line loses its command word first, and the case for that word reads the arguments
 * through helpers that consume the line from the front. Arguments are checked here as far as the
 * text alone allows. Where only the running game can tell a path or key from the value after it,
 * the command keeps the rest of the line whole and sets splitWhenRun. Nothing here touches the
 * game, so a script can be refused before any of it runs.
 */
#include "app/scenario_script.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>

namespace bay {

namespace {

using Verb = ScenarioCommand::Verb;

// The result is a view into the same characters, which ReadStoreSet relies on when it subtracts
// pointers. The casts are needed because isspace is undefined for negative values, which bytes
// outside ASCII can have as plain char.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

bool IsQuote(char ch) { return ch == '"' || ch == '\''; }

// Takes the first word off `rest`; a word in double or single quotes may hold blanks.
std::optional<std::string> TakeWord(std::string_view& rest, std::string& error) {
    rest = Trim(rest);
    // An empty result means two things: at the end of the text the error stays untouched, and for
    // an unclosed quote it is filled. Callers that care have to look at the error.
    if (rest.empty()) return std::nullopt;
    if (IsQuote(rest.front())) {
        // Only the same kind of quote closes the word, so "it's" can stand in double quotes. A
        // pair with nothing between gives an empty word, which is not the same as no word.
        auto close = rest.find(rest.front(), 1);
        if (close == std::string_view::npos) {
            error = "a quote is not closed";
            return std::nullopt;
        }
        std::string word(rest.substr(1, close - 1));
        rest.remove_prefix(close + 1);
        return word;
    }
    auto end = rest.find_first_of(" \t");
    std::string word(rest.substr(0, end));
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
    return word;
}

// The rest of the line as one argument: quotes around all of it are taken off.
std::string Remainder(std::string_view rest) {
    rest = Trim(rest);
    // The length test keeps a single quote character from serving as both ends. Only the outer
    // pair is removed, and quotes further in stay as they are.
    if (rest.size() >= 2 && IsQuote(rest.front()) && rest.back() == rest.front())
        rest = rest.substr(1, rest.size() - 2);
    return std::string(rest);
}

std::optional<double> Number(std::string_view text) {
    double v = 0.0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be used, so "12x" is refused, and so is an empty text. The last test is
    // there because from_chars also reads "inf" and "nan".
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// "+90", "-2h", "+1.5d": seconds with an optional unit, at most kMaxClockShiftSeconds either way.
std::optional<double> Shift(std::string_view text) {
    // The sign is required, which makes a shift look different from a plain number of seconds.
    if (text.size() < 2 || (text.front() != '+' && text.front() != '-')) return std::nullopt;
    double sign = text.front() == '-' ? -1.0 : 1.0;
    text.remove_prefix(1);
    double unit = 1.0;
    static const std::map<char, double> kUnits{{'s', 1.0}, {'m', 60.0}, {'h', 3600.0}, {'d', 86400.0}};
    // The last character is taken as a unit only if the table has it; otherwise it stays part of
    // the number. "-2h" gives sign -1, unit 3600 and number 2, so -7200, and "+1.5d" gives 129600.
    if (auto u = kUnits.find(text.back()); u != kUnits.end()) {
        unit = u->second;
        text.remove_suffix(1);
    }
    auto n = Number(text);
    // The sign is already off, so a negative number here means a second sign, as in "+-5". A unit
    // without digits, as in "+h", leaves nothing for Number to read.
    if (!n || *n < 0.0 || *n * unit > kMaxClockShiftSeconds) return std::nullopt;
    return sign * *n * unit;
}

// The keys of keyboard and gamepad play (a gamepad's D-pad, A and B send the arrows, Enter and
// Backspace), and Down Arrow, which also replays a won level's stars.
constexpr std::pair<std::string_view, engine::Key> kKeyNames[] = {
    {"escape", engine::Key::escape},  {"enter", engine::Key::enter},
    {"space", engine::Key::space},    {"backspace", engine::Key::backspace},
    {"tab", engine::Key::tab},        {"shift+tab", engine::Key::backTab},
    {"up", engine::Key::upArrow},     {"down", engine::Key::downArrow},
    {"left", engine::Key::leftArrow}, {"right", engine::Key::rightArrow},
    {"1", engine::Key::digit1},       {"2", engine::Key::digit2},
    {"3", engine::Key::digit3},       {"4", engine::Key::digit4},
    {"f11", engine::Key::fullscreen},
};
// A key pressed more often than this in one line is a slip of the keyboard.
constexpr double kMostKeyRepeats = 1000.0;

constexpr const char* kStoreUsage = "usage: store, store set KEY int|float|text VALUE or store delete KEY";

bool IsTypeWord(std::string_view word) { return word == "int" || word == "float" || word == "text"; }

// "set Coins int 100", "set Show Message 6 int 1", "set 'Raid Date' text 24.12.2026 09:00:00":
// the key runs up to the first type word unless it is quoted.
std::optional<std::string> ReadStoreSet(std::string_view rest, ScenarioCommand& c) {
    const std::string usage = "usage: store set KEY int|float|text VALUE";
    rest = Trim(rest);
    std::string type;
    if (!rest.empty() && IsQuote(rest.front())) {
        std::string error;
        auto key = TakeWord(rest, error);
        if (!error.empty()) return error;
        c.text = key.value_or("");
        type = TakeWord(rest, error).value_or("");
    } else {
        // The key is every word before the first type word.
        std::string_view key = rest;
        // This view moves forward while the key view stays at the start of the same characters, so
        // the distance between them is the length of the key. In "Show Message 6 int 1" the type
        // word begins at offset 15, and trimming leaves the 14 characters of "Show Message 6".
        std::string_view words = rest;
        while (true) {
            // The first word is skipped before any word is tested, so a key may itself be a type
            // word: "int int 5" sets the key "int" to 5.
            std::size_t blank = words.find_first_of(" \t");
            if (blank == std::string_view::npos) break;
            words = Trim(words.substr(blank));
            std::string_view word = words.substr(0, words.find_first_of(" \t"));
            if (IsTypeWord(word)) {
                c.text =
                    std::string(Trim(key.substr(0, static_cast<std::size_t>(words.data() - key.data()))));
                type = std::string(word);
                rest = words.substr(word.size());
                break;
            }
        }
    }
    // Both ways of reading the key meet here, so a missing key and a missing type word get the
    // same usage text.
    if (c.text.empty() || !IsTypeWord(type)) return usage;
    std::string value = Remainder(rest);
    // A text may be empty: with nothing after the type word, the empty string is stored.
    if (type == "text") {
        c.storeValue = value;
        return std::nullopt;
    }
    if (type == "int") {
        int n = 0;
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
        // A number beyond the range of int sets an error code, so 2147483648 is refused and does
        // not wrap.
        if (value.empty() || ec != std::errc() || end != value.data() + value.size())
            return "store set " + c.text + " int needs a whole number that fits in 32 bits, not '" + value +
                   "'";
        c.storeValue = n;
        return std::nullopt;
    }
    auto n = Number(value);
    // The range is tested while the value is still a double, because converting one beyond float's
    // range is undefined. 1e39 is refused here.
    if (!n || std::fabs(*n) > std::numeric_limits<float>::max())
        return "store set " + c.text + " float needs a finite number, not '" + value + "'";
    c.storeValue = static_cast<float>(*n);
    return std::nullopt;
}

// "store", "store set ...", "store delete KEY".
std::optional<std::string> ReadStore(std::string_view rest, ScenarioCommand& c) {
    std::string error;
    auto sub = TakeWord(rest, error);
    if (!sub) return error.empty() ? std::nullopt : std::optional<std::string>(error);  // the listing
    if (*sub == "set") {
        c.verb = Verb::storeSet;
        return ReadStoreSet(rest, c);
    }
    if (*sub == "delete") {
        c.verb = Verb::storeDelete;
        // The rest of the line is the key, so a key with blanks needs no quotes.
        c.text = Remainder(rest);
        if (c.text.empty()) return "usage: store delete KEY";
        return std::nullopt;
    }
    return kStoreUsage;
}

// "clock" and "store" stand for several verbs: the table gives the basic one, and the parser
// changes it to clockSet, storeSet or storeDelete after reading further. Those three have no word
// of their own here.
const std::map<std::string_view, Verb>& Verbs() {
    static const std::map<std::string_view, Verb> kVerbs{
        {"press", Verb::press},
        {"tap", Verb::tap},
        {"key", Verb::key},
        {"rightclick", Verb::rightClick},
        {"wait", Verb::wait},
        {"clock", Verb::clockShift},
        {"video", Verb::video},
        {"tree", Verb::tree},
        {"store", Verb::store},
        {"screenshot", Verb::screenshot},
        {"expect-label", Verb::expectLabel},
        {"expect-shown", Verb::expectShown},
        {"expect-hidden", Verb::expectHidden},
        {"expect-screen", Verb::expectScreen},
        {"expect-focus", Verb::expectFocus},
        {"expect-store", Verb::expectStore},
        {"quit", Verb::quit},
    };
    return kVerbs;
}

}  // namespace

std::optional<engine::Key> KeyNamed(std::string_view name) {
    for (const auto& [text, key] : kKeyNames)
        if (text == name) return key;
    return std::nullopt;
}

// Built from the same table that KeyNamed searches, so the usage text lists exactly the names that
// are accepted.
std::string KeyNames() {
    std::string out;
    for (const auto& entry : kKeyNames) {
        if (!out.empty()) out += '|';
        out += entry.first;
    }
    return out;
}

std::variant<std::monostate, ScenarioCommand, ScenarioSyntaxError> ParseScenarioLine(std::string_view text,
                                                                                     int line) {
    std::string_view rest = Trim(text);
    // A hash sign starts a comment only at the front of a line; further on it is ordinary text, as
    // in the path "Message Button#2".
    if (rest.empty() || rest.front() == '#') return std::monostate{};
    auto fail = [line](std::string message) { return ScenarioSyntaxError{line, std::move(message)}; };

    ScenarioCommand c;
    c.line = line;
    c.source = std::string(rest);
    std::string error;
    // A line that opens with an unclosed quote has no command word at all.
    std::optional<std::string> taken = TakeWord(rest, error);
    if (!taken) return fail(error);
    const std::string& word = *taken;
    auto verb = Verbs().find(word);
    if (verb == Verbs().end()) return fail("unknown command '" + word + "'");
    c.verb = verb->second;
    const std::string usage = "usage: ";

    switch (c.verb) {
        case Verb::press:
        case Verb::expectShown:
        case Verb::expectHidden:
        case Verb::expectFocus:
        case Verb::expectScreen:
        case Verb::screenshot:
            // Taking the whole rest lets paths, screen names and file names hold blanks without
            // quotes.
            c.text = Remainder(rest);
            if (c.text.empty())
                return fail(word + " needs " +
                            (c.verb == Verb::screenshot     ? "a file name"
                             : c.verb == Verb::expectScreen ? "a screen name"
                                                            : "an element path"));
            return c;
        case Verb::tap: {
            auto x = TakeWord(rest, error);
            auto y = TakeWord(rest, error);
            auto nx = x ? Number(*x) : std::nullopt;
            auto ny = y ? Number(*y) : std::nullopt;
            // A missing word and a word that is not a number both end as an empty optional, so one
            // test covers them, and a third word is refused as well.
            if (!nx || !ny || !Trim(rest).empty())
                return fail(usage + "tap X Y (reference pixels, 1080 x 1920)");
            c.number = *nx;
            c.number2 = *ny;
            return c;
        }
        case Verb::key: {
            const std::string shape = usage + "key " + KeyNames() + " [TIMES]";
            auto name = TakeWord(rest, error);
            if (!name || !KeyNamed(*name)) return fail(shape);
            c.text = *name;
            c.number = 1.0;
            if (auto times = TakeWord(rest, error)) {
                auto n = Number(*times);
                // Comparing with the floor refuses fractions such as 2.5. Together with the range
                // this makes the later conversion to int exact.
                if (!n || *n < 1.0 || *n > kMostKeyRepeats || *n != std::floor(*n) || !Trim(rest).empty())
                    return fail(shape);
                c.number = *n;
            }
            return c;
        }
        case Verb::store:
            // ReadStore may replace the verb set from the table, so the command returned can be a
            // listing, a write or a deletion.
            if (auto problem = ReadStore(rest, c)) return fail(*problem);
            return c;
        case Verb::rightClick:
        case Verb::tree:
        case Verb::quit:
            if (!Trim(rest).empty()) return fail(word + " takes nothing after it");
            return c;
        case Verb::wait: {
            auto n = Number(Remainder(rest));
            if (!n || *n < 0.0 || *n > kMaxWaitSeconds)
                return fail(usage + "wait SECONDS (game time, 0 to " + std::to_string(kMaxWaitSeconds) + ")");
            c.number = *n;
            return c;
        }
        case Verb::clockShift: {
            std::string arg = Remainder(rest);
            // "set" must be a whole word: "settle" falls through to Shift, which refuses it. The
            // date after it is kept as text and checked when the command runs.
            if (arg.rfind("set", 0) == 0 &&
                (arg.size() == 3 || std::isspace(static_cast<unsigned char>(arg[3])))) {
                c.verb = Verb::clockSet;
                c.text = std::string(Trim(std::string_view(arg).substr(3)));
                if (c.text.empty()) return fail(usage + "clock set YYYY-MM-DDTHH:MM:SS (UTC)");
                return c;
            }
            auto s = Shift(arg);
            if (!s)
                return fail(usage +
                            "clock +SECONDS or clock set YYYY-MM-DDTHH:MM:SS (units s, m, h, d allowed; "
                            "at most " +
                            std::to_string(kMaxClockShiftSeconds / 86400) + "d at once)");
            c.number = *s;
            return c;
        }
        case Verb::video:
            c.text = Remainder(rest);
            if (c.text != "finished" && c.text != "skipped" && c.text != "failed")
                return fail(usage + "video finished|skipped|failed");
            return c;
        case Verb::expectLabel:
        case Verb::expectStore: {
            const std::string shape =
                usage + word + (c.verb == Verb::expectLabel ? " PATH TEXT" : " KEY VALUE");
            rest = Trim(rest);
            if (rest.empty()) return fail(shape);
            // Without a quote nothing marks where the path or key ends, so the text field stays
            // empty and the runner splits the value later. For "expect-label Canvas/Title Hello"
            // the value is "Canvas/Title Hello".
            if (!IsQuote(rest.front())) {
                c.splitWhenRun = true;
                c.value = std::string(rest);
                return c;
            }
            auto first = TakeWord(rest, error);
            if (!error.empty()) return fail(error);
            if (!first || first->empty()) return fail(shape);
            c.text = *first;
            c.value = Remainder(rest);
            // An empty value is refused for a store key but allowed for a label, where it expects
            // a label without text.
            if (c.verb == Verb::expectStore && c.value.empty()) return fail(usage + "expect-store KEY VALUE");
            return c;
        }
        // These verbs are set inside the cases above and do not come from the word table, so the
        // switch does not enter here with them.
        case Verb::clockSet:
        case Verb::storeSet:
        case Verb::storeDelete:
            break;
    }
    return fail("unknown command '" + word + "'");
}

std::variant<std::vector<ScenarioCommand>, ScenarioSyntaxError> ParseScenario(std::string_view script) {
    std::vector<ScenarioCommand> commands;
    int line = 0;
    std::size_t start = 0;
    // The start may equal the script's size: a script that ends in a line break has one more,
    // empty line, which adds no command. An empty script gives an empty list in the same way.
    while (start <= script.size()) {
        std::size_t nl = script.find('\n', start);
        std::string_view text =
            script.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        // Blank lines and comments are counted too, so the number in an error matches the line in
        // the script.
        ++line;
        auto parsed = ParseScenarioLine(text, line);
        // The first error ends the parse, and the commands read before it are dropped.
        if (auto* e = std::get_if<ScenarioSyntaxError>(&parsed)) return *e;
        if (auto* c = std::get_if<ScenarioCommand>(&parsed)) commands.push_back(std::move(*c));
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return commands;
}

}  // namespace bay
