#include "expeditions/expedition_time.h"

#include "platform/application.h"

namespace bay {

namespace {

constexpr std::string_view kUnreadableDateLine = "Unreadable date text, taken as long past: ";

}  // namespace

engine::LocalTime ReadStoredDate(engine::Application& app, std::string_view key) {
    std::string text = app.GetStore().GetString(key);
    if (auto parsed = app.GetDates().Parse(text)) return *parsed;
    app.GetLog().Write(std::string(kUnreadableDateLine) + std::string(key) + " = \"" + text + "\"");
    return engine::LocalTime{};  // the epoch: long before any raid or adventure
}

void WriteStoredDate(engine::Application& app, std::string_view key, engine::LocalTime when) {
    app.GetStore().SetString(key, app.GetDates().Format(when));
}

std::string CountdownText(std::chrono::seconds span, bool withHours) {
    // Parts of the span as a clock shows them: days drop out of the hours.
    long long total = span.count();
    long long hoursPart = (total / 3600) % 24;
    long long minutesPart = (total / 60) % 60;
    long long secondsPart = total % 60;
    std::string text;
    if (withHours) text = std::to_string(hoursPart) + " : ";
    return text + std::to_string(minutesPart) + " : " + std::to_string(secondsPart);
}

}  // namespace bay
