/*
 * Checks how dates are written and read back in a culture's own form, and how a fake clock and the
 * system's clock turn UTC into local time. Expected instants are built by small helpers as plain
 * calendar values, so the machine's zone does not enter into them. Texts go through Format and
 * Parse: round trips show that the two agree, fixed tables show the form they agree on, and
 * refusals show how strict Parse is. Tests that change environment variables hold a guard, which
 * must be constructed before the first change because it restores what it saw then.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

namespace {

using namespace std::chrono;
using engine::DateText;
using engine::FakeClock;
using engine::LocalTime;
using engine::SystemClock;
using engine::UtcTime;

// Adds plain durations to a calendar day, with no zone and no range check: hour 24 would simply
// become midnight of the next day.
LocalTime Local(int y, unsigned mo, unsigned d, int h, int mi, int s) {
    return local_days{year{y} / month{mo} / day{d}} + hours{h} + minutes{mi} + seconds{s};
}

UtcTime Utc(int y, unsigned mo, unsigned d, int h, int mi, int s) {
    return sys_days{year{y} / month{mo} / day{d}} + hours{h} + minutes{mi} + seconds{s};
}

// CLDR separates the time from AM/PM with a narrow no-break space; compare texts with plain spaces.
// Copies piece by piece: GCC 12 at -O3 warns (-Wrestrict) about an in-place replace.
std::string WithPlainSpaces(const std::string& text) {
    // The character takes three bytes in UTF-8, so the search resumes after narrow.size() bytes;
    // stepping by one would leave its trailing bytes in the result.
    const std::string_view narrow = "\u202F";
    std::string plain;
    for (std::size_t from = 0;;) {
        std::size_t at = text.find(narrow, from);
        // When no separator is left, the count npos takes the whole rest of the text. Otherwise at
        // - from may be 0, for a separator at the start or two in a row, and nothing is appended.
        plain.append(text, from, at == std::string::npos ? std::string::npos : at - from);
        if (at == std::string::npos) return plain;
        plain.push_back(' ');
        from = at + narrow.size();
    }
}

// Sets environment variables for one test and puts back what was there before.
class EnvironmentGuard {
public:
    explicit EnvironmentGuard(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            // The value is copied into a string because the pointer from getenv may go stale once
            // the variable is set again.
            const char* value = std::getenv(name);
            saved_[name] = value ? std::optional<std::string>(value) : std::nullopt;
        }
    }
    // Variables that were unset are removed again instead of being left empty. tzset runs last so
    // that the C library takes up the restored TZ.
    ~EnvironmentGuard() {
        for (const auto& [name, value] : saved_) Set(name.c_str(), value ? value->c_str() : nullptr);
        tzset();
    }
    // A null value removes the variable, while an empty string leaves it set but empty; the test
    // of the culture's source relies on that difference.
    static void Set(const char* name, const char* value) {
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

TEST(DateText, RoundTripsToTheSecond) {
    const LocalTime instants[] = {
        Local(2026, 1, 1, 0, 0, 0),       // midnight: 12 AM in a 12-hour culture
        Local(2026, 6, 15, 12, 0, 0),     // noon: 12 PM
        Local(2026, 3, 4, 9, 5, 7),       // single-digit day, month, hour
        Local(2026, 12, 31, 23, 59, 59),  // last second of a year
        Local(2099, 11, 20, 13, 14, 15),  // a two-digit year would come back as 1999
        Local(2024, 2, 29, 6, 30, 1),     // leap day
    };
    for (const char* culture : {"en_US", "ru_RU", "C", "zh_TW"}) {  // zh_TW: a flexible day period
        const DateText dates(culture);
        for (const LocalTime t : instants) {
            const std::string text = dates.Format(t);
            // The whole instant must come back, so a culture whose text lost the seconds, the
            // century or the half of the day would fail here.
            EXPECT_EQ(dates.Parse(text), t) << culture << ": \"" << text << "\"";
        }
    }
}

TEST(DateText, WritesTheCulturesShortDateAndLongTime) {
    struct Case {
        const char* culture;
        LocalTime t;
        const char* text;
    };
    // Day 23 cannot be a month, which pins the order of the parts. The fourth of March shows which
    // parts get a leading zero, and hour 0 shows that en_US writes midnight as 12 AM.
    const Case cases[] = {
        {"en_US", Local(2026, 12, 23, 15, 4, 5), "12/23/2026 3:04:05 PM"},
        {"en_US", Local(2026, 3, 4, 0, 5, 7), "3/4/2026 12:05:07 AM"},
        {"ru_RU", Local(2026, 12, 23, 15, 4, 5), "23.12.2026 15:04:05"},
        {"ru_RU", Local(2026, 3, 4, 9, 5, 7), "04.03.2026 09:05:07"},
        {"C", Local(2026, 12, 23, 15, 4, 5), "12/23/2026 15:04:05"},
        {"C", Local(2026, 3, 4, 9, 5, 7), "03/04/2026 09:05:07"},
        {"de_DE", Local(2099, 3, 4, 9, 5, 7), "04.03.2099 09:05:07"},  // CLDR's "yy" is widened
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WithPlainSpaces(DateText(c.culture).Format(c.t)), c.text) << c.culture;
    }
}

// Parse takes more than Format writes: a plain space and a lower-case day period are accepted too.
// With PM the hour 3 becomes 15, with am it stays 3.
TEST(DateText, ReadsAPlainSpaceAndAnyCaseBeforeTheDayPeriod) {
    const DateText american("en_US");
    EXPECT_EQ(american.Parse("12/23/2026 3:04:05 PM"), Local(2026, 12, 23, 15, 4, 5));
    EXPECT_EQ(american.Parse("12/23/2026 3:04:05 am"), Local(2026, 12, 23, 3, 4, 5));
}

TEST(DateText, RefusesTextThatIsNotOneWholeDateOfTheCulture) {
    struct Case {
        const char* culture;
        const char* text;
    };
    const Case cases[] = {
        {"en_US", ""},
        {"en_US", "garbage"},
        {"en_US", "12/23/2026"},                  // date only
        {"en_US", "12/23/2026 3:04"},             // no seconds
        {"en_US", "12/23/2026 3:04:05"},          // no day period
        {"en_US", "12/23/2026 3:04:05 PM junk"},  // trailing junk
        {"en_US", "13/23/2026 3:04:05 PM"},       // no month 13
        {"en_US", "2/30/2026 3:04:05 PM"},        // no 30 February
        {"en_US", "23.12.2026 15:04:05"},         // a Russian date
        {"ru_RU", "12/23/2026 3:04:05 PM"},       // an American date
        {"ru_RU", "23.12.2026 25:04:05"},         // no hour 25
        {"ru_RU", "23.12.2026 15:04:05\n"},
        {"C", "12/23/2026 3:04:05 PM"},  // C has no day period
        {"C", "23/12/2026 15:04:05"},    // day and month swapped
        {"C", " 12/23/2026 15:04:05"},   // blanks ICU would skip
        {"C", "12/23/2026  15:04:05"},
        {"C", "12/23/2026\t15:04:05"},
        {"C", "012/23/2026 15:04:05"},   // a leading zero too many
        {"ru_RU", "23.12.26 15:04:05"},  // the century is not guessed
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateText(c.culture).Parse(c.text), std::nullopt) << c.culture << ": \"" << c.text << "\"";
    }
    // The length 20 is the 19 visible characters plus the NUL. A view made from the bare literal
    // would end before the NUL and hold a valid date.
    EXPECT_EQ(DateText("C").Parse(std::string_view("12/23/2026 15:04:05\0", 20)), std::nullopt);  // a NUL
}

// What follows the dot or the @ is dropped before the culture is looked up, and Culture() returns
// the shortened name.
TEST(DateText, IgnoresEncodingAndModifierOfTheCulture) {
    const LocalTime t = Local(2026, 12, 23, 15, 4, 5);
    const DateText russian("ru_RU.UTF-8");
    EXPECT_EQ(russian.Culture(), "ru_RU");
    EXPECT_EQ(russian.Format(t), "23.12.2026 15:04:05");
    EXPECT_EQ(russian.Parse("23.12.2026 15:04:05"), t);
    EXPECT_EQ(DateText("de_DE@euro").Format(t), DateText("de_DE").Format(t));
    EXPECT_EQ(DateText("C.UTF-8").Format(t), "12/23/2026 15:04:05");
}

TEST(DateText, UsesTheInvariantPatternWhereThereIsNoCulture) {
    const LocalTime t = Local(2026, 12, 23, 15, 4, 5);
    for (const char* culture : {"", "POSIX", "xx_YY"}) {
        EXPECT_EQ(DateText(culture).Format(t), "12/23/2026 15:04:05") << "\"" << culture << "\"";
    }
}

TEST(DateText, TakesTheCultureFromLcAllThenLcTimeThenLang) {
    const EnvironmentGuard guard({"LC_ALL", "LC_TIME", "LANG"});
    EnvironmentGuard::Set("LC_ALL", "ru_RU.UTF-8");
    EnvironmentGuard::Set("LC_TIME", "de_DE");
    EnvironmentGuard::Set("LANG", "en_US.UTF-8");
    EXPECT_EQ(DateText::CultureFromEnvironment(), "ru_RU.UTF-8");
    EnvironmentGuard::Set("LC_ALL", "");  // set but empty counts as not set
    // The empty LC_ALL is passed over, so the next variable in the order decides; each step below
    // takes away one more until the fallback "C" is left.
    EXPECT_EQ(DateText::CultureFromEnvironment(), "de_DE");
    EnvironmentGuard::Set("LC_TIME", nullptr);
    EXPECT_EQ(DateText::CultureFromEnvironment(), "en_US.UTF-8");
    EnvironmentGuard::Set("LANG", nullptr);
    EXPECT_EQ(DateText::CultureFromEnvironment(), "C");
}

TEST(FakeClock, MovesOnlyWhenToldAndKeepsItsOffset) {
    FakeClock clock(Utc(2026, 12, 31, 22, 30, 0), hours{3});
    EXPECT_EQ(clock.UtcNow(), Utc(2026, 12, 31, 22, 30, 0));
    EXPECT_EQ(clock.LocalNow(), Local(2027, 1, 1, 1, 30, 0));  // the offset crosses the new year
    clock.Advance(hours{24} + seconds{1});
    EXPECT_EQ(clock.UtcNow(), Utc(2027, 1, 1, 22, 30, 1));
    // The fixed offset applies to whatever instant is passed, whatever the clock's own time is.
    EXPECT_EQ(clock.ToLocal(Utc(2026, 6, 1, 0, 0, 0)), Local(2026, 6, 1, 3, 0, 0));
    EXPECT_EQ(FakeClock(Utc(2026, 1, 1, 0, 30, 0), -hours{5}).LocalNow(), Local(2025, 12, 31, 19, 30, 0));
}

// POSIX zone rules need no zone database, so these hold on any machine.
TEST(SystemClock, ConvertsThroughTheOperatingSystemZone) {
    const EnvironmentGuard guard({"TZ"});
    // The clock is made before TZ is set and serves all three zones below, so the zone has to be
    // taken up at each conversion, not at construction.
    const SystemClock clock;
    // POSIX counts offsets west of Greenwich as positive, so MSK-3 lies three hours ahead of UTC
    // and 22:30:05 becomes 01:30:05 of the next day.
    EnvironmentGuard::Set("TZ", "MSK-3");
    EXPECT_EQ(clock.ToLocal(Utc(2026, 12, 31, 22, 30, 5)), Local(2027, 1, 1, 1, 30, 5));
    // Summer time runs from the last Sunday of March to the last Sunday of October, so noon UTC is
    // 13:00 in January and 14:00 in July.
    EnvironmentGuard::Set("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
    EXPECT_EQ(clock.ToLocal(Utc(2026, 1, 15, 12, 0, 0)), Local(2026, 1, 15, 13, 0, 0));
    EXPECT_EQ(clock.ToLocal(Utc(2026, 7, 15, 12, 0, 0)), Local(2026, 7, 15, 14, 0, 0));
    EnvironmentGuard::Set("TZ", "EST5");
    EXPECT_EQ(clock.ToLocal(Utc(2026, 3, 1, 2, 0, 0)), Local(2026, 2, 28, 21, 0, 0));
}

TEST(SystemClock, ReadsTheSystemClockInWholeSeconds) {
    // Rounded down because UtcNow gives whole seconds: read at 10.7 s, an unrounded value would
    // lie after a now of 10 and fail the first comparison.
    const auto before = floor<seconds>(system_clock::now());
    const UtcTime now = SystemClock().UtcNow();
    const auto after = system_clock::now();
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
}

}  // namespace
