#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/input.h"
#include "platform/store.h"

namespace bay {

// One command of a scenario script, checked for its shape before anything runs.
struct ScenarioCommand {
    enum class Verb {
        press,         // press PATH
        tap,           // tap X Y
        key,           // key NAME [TIMES] (names in KeyNamed)
        rightClick,    // rightclick
        wait,          // wait SECONDS (game time)
        clockShift,    // clock +SECONDS (also -, and the units s m h d)
        clockSet,      // clock set 2026-12-24T09:00:00Z (UTC)
        video,         // video finished|skipped|failed
        tree,          // tree
        store,         // store
        storeSet,      // store set KEY int|float|text VALUE
        storeDelete,   // store delete KEY
        screenshot,    // screenshot FILE
        expectLabel,   // expect-label PATH TEXT
        expectShown,   // expect-shown PATH
        expectHidden,  // expect-hidden PATH
        expectScreen,  // expect-screen NAME
        expectFocus,   // expect-focus PATH
        expectStore,   // expect-store KEY VALUE
        quit,          // quit
    };
    int line = 0;
    Verb verb = Verb::quit;
    std::string text;   // the path, file, key name or word the command names
    std::string value;  // expect-label's text, expect-store's value
    // expect-label and expect-store with an unquoted first argument: `value` holds the whole
    // rest of the line, split when the command runs at the longest start that names an element
    // (or a key).
    bool splitWhenRun = false;
    double number = 0.0;            // seconds; x for tap; how many times for key
    double number2 = 0.0;           // y for tap
    engine::StoreValue storeValue;  // store set's value, of the type the line names
    std::string source;             // the line as written, for the trace
};

// A line that is neither blank, a comment nor a command: what is wrong with it.
struct ScenarioSyntaxError {
    int line = 0;
    std::string message;
};

// The key a scenario names: "escape", "enter", "shift+tab", "left", "1", "f11"... (see
// docs/scenarios.md); empty for any other name.
std::optional<engine::Key> KeyNamed(std::string_view name);
// Every key name, for the usage line.
std::string KeyNames();

// Reads one line; empty for blank lines and '#' comments.
std::variant<std::monostate, ScenarioCommand, ScenarioSyntaxError> ParseScenarioLine(std::string_view text,
                                                                                     int line);

// Reads a whole script; the first bad line is the error.
std::variant<std::vector<ScenarioCommand>, ScenarioSyntaxError> ParseScenario(std::string_view script);

}  // namespace bay
