#include "platform/clock.h"

#include <chrono>
#include <ctime>

namespace engine {

UtcTime SystemClock::UtcNow() const {
    return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
}

std::optional<double> SystemClock::SecondsToNextTick() const {
    const auto now = std::chrono::system_clock::now();
    const auto next = std::chrono::floor<std::chrono::seconds>(now) + std::chrono::seconds(1);
    return std::chrono::duration<double>(next - now).count();
}

LocalTime SystemClock::ToLocal(UtcTime t) const {
    // Re-read the zone each time so a change made while the game runs is followed.
    tzset();
    const auto raw = static_cast<std::time_t>(t.time_since_epoch().count());
    std::tm fields{};
    if (localtime_r(&raw, &fields) == nullptr) {
        return LocalTime(t.time_since_epoch());  // outside what the OS can convert: treat as UTC
    }
    using namespace std::chrono;
    const year_month_day date{year{fields.tm_year + 1900}, month{static_cast<unsigned>(fields.tm_mon + 1)},
                              day{static_cast<unsigned>(fields.tm_mday)}};
    return local_days{date} + hours{fields.tm_hour} + minutes{fields.tm_min} + seconds{fields.tm_sec};
}

}  // namespace engine
