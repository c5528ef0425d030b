#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

using UtcTime = std::chrono::sys_seconds;
using LocalTime = std::chrono::local_seconds;

// Wall-clock time. Game time (frame durations, waits) is the application's, not the clock's.
class Clock {
public:
    virtual ~Clock() = default;
    virtual UtcTime UtcNow() const = 0;
    virtual LocalTime ToLocal(UtcTime t) const = 0;
    LocalTime LocalNow() const { return ToLocal(UtcNow()); }
    // Seconds until the reading next changes by itself; empty when it never does on its own.
    virtual std::optional<double> SecondsToNextTick() const { return std::nullopt; }
};

// The operating system's clock and time zone.
class SystemClock final : public Clock {
public:
    UtcTime UtcNow() const override;
    LocalTime ToLocal(UtcTime t) const override;
    std::optional<double> SecondsToNextTick() const override;
};

// A clock that moves only when told to, with a fixed offset from UTC.
class FakeClock final : public Clock {
public:
    explicit FakeClock(UtcTime start, std::chrono::seconds utcOffset = std::chrono::seconds(0))
        : now_(start), offset_(utcOffset) {}
    UtcTime UtcNow() const override { return now_; }
    LocalTime ToLocal(UtcTime t) const override { return LocalTime(t.time_since_epoch() + offset_); }
    void Advance(std::chrono::seconds by) { now_ += by; }
    void Set(UtcTime t) { now_ = t; }

private:
    UtcTime now_;
    std::chrono::seconds offset_;
};

// A local date and time as text in one culture's general date-and-time pattern: its short date,
// one blank, its long time to whole seconds. Format and Parse use the same pattern, so a text
// written under a culture reads back to the second under that culture.
class DateText {
public:
    // culture: "en_US", "ru_RU", "C", "de_DE.UTF-8", ... (an encoding suffix is ignored).
    explicit DateText(std::string_view culture);
    ~DateText();
    DateText(DateText&&) noexcept;
    DateText& operator=(DateText&&) noexcept;

    std::string Format(LocalTime t) const;
    // Empty when the text is not a date of this culture's pattern.
    std::optional<LocalTime> Parse(std::string_view text) const;
    const std::string& Culture() const { return culture_; }

    // The device culture as the environment names it: LC_ALL, then LC_TIME, then LANG.
    static std::string CultureFromEnvironment();

private:
    struct Impl;
    // Built at the first use; a DateText is used from one thread at a time.
    const Impl& Formats() const;
    std::string culture_;
    mutable std::unique_ptr<Impl> impl_;
};

}  // namespace engine
