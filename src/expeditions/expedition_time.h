#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "platform/clock.h"

namespace engine {
class Application;
}

namespace bay {

// The stored raid and adventure times: a local date and time as text in the device culture.
// A text that cannot be read back (the regional settings changed, a hand-edited save) counts as
// long past, so the panel reading it goes on as if the period had ended; its next write replaces
// the text with a readable one. The unreadable text is logged once per reading.
engine::LocalTime ReadStoredDate(engine::Application& app, std::string_view key);
// Stores the date text of `when` under `key` (no save: the callers decide when to save).
void WriteStoredDate(engine::Application& app, std::string_view key, engine::LocalTime when);

// A remaining span as the panels show it: the hours (when asked for), minutes and seconds parts
// of the span joined by " : ", without leading zeros; whole days are not shown.
std::string CountdownText(std::chrono::seconds span, bool withHours);

}  // namespace bay
