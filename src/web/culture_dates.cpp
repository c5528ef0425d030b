/*
 * Writes a local moment as text the way a culture does, and reads back only text it would itself
 * write. The constructor picks a pattern by culture name and splits it once into fields; Format
 * and Parse walk that same list, so the two share one layout. Parse collects the numbers, checks
 * their ranges, then formats the result and compares it with the input, so a change to Format also
 * changes what Parse accepts. Comparisons go through PlainSpaces, which makes the kind of space
 * and the case of ASCII letters irrelevant.
 */
#include "web/culture_dates.h"

#include <array>
#include <chrono>
#include <cstdint>

namespace web {

namespace {

using namespace std::chrono;

constexpr const char* kInvariantPattern = "MM/dd/yyyy HH:mm:ss";
// Before AM and PM the desktop's ICU writes a narrow no-break space.
constexpr const char* kNarrowSpace = "\u202F";

struct CulturePattern {
    const char* culture;  // a language alone stands for its default region
    const char* pattern;
    const char* am = "AM";  // the day period marks of a 12-hour clock
    const char* pm = "PM";
};

// ICU's short date and medium time of each culture, joined by a space, two-digit years in full.
constexpr std::array kPatterns{
    CulturePattern{"en_US", "M/d/yyyy h:mm:ss\u202Fa"},
    CulturePattern{"en", "M/d/yyyy h:mm:ss\u202Fa"},
    CulturePattern{"en_CA", "M/d/yyyy h:mm:ss\u202Fa", "a.m.", "p.m."},
    CulturePattern{"en_AU", "d/M/yyyy h:mm:ss\u202Fa", "am", "pm"},
    CulturePattern{"en_GB", "dd/MM/y HH:mm:ss"},
    CulturePattern{"ru", "dd.MM.y HH:mm:ss"},
    CulturePattern{"uk", "dd.MM.yyyy HH:mm:ss"},
    CulturePattern{"de", "dd.MM.yyyy HH:mm:ss"},
    CulturePattern{"fr", "dd/MM/y HH:mm:ss"},
    CulturePattern{"es", "d/M/yyyy H:mm:ss"},
    CulturePattern{"it", "dd/MM/yyyy HH:mm:ss"},
    CulturePattern{"pt", "dd/MM/y HH:mm:ss"},
    CulturePattern{"pl", "d.MM.y HH:mm:ss"},
    CulturePattern{"tr", "d.MM.y HH:mm:ss"},
    CulturePattern{"nl", "dd-MM-y HH:mm:ss"},
    CulturePattern{"ja", "y/MM/dd H:mm:ss"},
    CulturePattern{"zh", "y/M/d HH:mm:ss"},
};
constexpr CulturePattern kInvariant{"C", kInvariantPattern};

// Tries the full name, then the language, then the invariant pattern. An encoding or modifier is
// cut off first: "de_AT.UTF-8" becomes "de_AT", has no entry of its own and ends at "de". The full
// name must go first, or "en_GB" would get the month-first pattern of "en".
const CulturePattern& FindPattern(std::string_view culture) {
    culture = culture.substr(0, culture.find_first_of(".@"));
    if (culture.empty() || culture == "C" || culture == "POSIX") return kInvariant;
    for (const auto& p : kPatterns)
        if (culture == p.culture) return p;
    const std::string_view language = culture.substr(0, culture.find('_'));
    for (const auto& p : kPatterns)
        if (language == p.culture) return p;
    return kInvariant;
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Every space separator written (the narrow no-break space, the no-break space) as a plain one.
std::string PlainSpaces(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 3, kNarrowSpace) == 0) {
            out += ' ';
            // With the loop's own step this passes all three UTF-8 bytes of the narrow space; the
            // no-break space below has two.
            i += 2;
        } else if (text.compare(i, 2, "\u00A0") == 0) {
            out += ' ';
            i += 1;
        } else {
            // Letters are raised to capitals as well, so "pm" matches "PM".
            char c = text[i];
            out += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
        }
    }
    return out;
}

// The width is a minimum: 7 at width 2 gives "07", while 2024 at width 1 stays whole.
void Number(std::string& out, long long value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width) out.append(width - digits.size(), '0');
    out += digits;
}

}  // namespace

CultureDates::CultureDates(std::string_view culture) {
    const CulturePattern& found = FindPattern(culture);
    pattern_ = found.pattern;
    am_ = found.am;
    pm_ = found.pm;
    // A run of one letter becomes a field with the run's length as its width; everything between
    // runs gathers into one literal field, marked by letter 0. "h:mm" gives h of width 1, the
    // literal ":" and m of width 2. The bytes of a narrow space are not ASCII letters, so they
    // stay together in a literal.
    for (std::size_t i = 0; i < pattern_.size();) {
        char c = pattern_[i];
        if (IsLetter(c)) {
            std::size_t run = 1;
            while (i + run < pattern_.size() && pattern_[i + run] == c) ++run;
            fields_.push_back({c, static_cast<int>(run), {}});
            i += run;
        } else {
            if (fields_.empty() || fields_.back().letter != 0) fields_.push_back({});
            fields_.back().literal += c;
            ++i;
        }
    }
}

std::string CultureDates::Format(engine::LocalTime t) const {
    // Rounded down rather than towards zero, so a moment before 1970 keeps a time of day that is
    // not negative: one second before the epoch is 23:59:59 of the previous day.
    const auto day = floor<days>(t);
    const year_month_day date{local_days{day.time_since_epoch()}};
    const hh_mm_ss time{floor<seconds>(t - day)};
    const int hour = static_cast<int>(time.hours().count());
    std::string out;
    for (const Field& f : fields_) {
        switch (f.letter) {
            case 0:
                out += f.literal;
                break;
            case 'y':
                // The year 987 is "987" under y and "0987" under yyyy; a yy would also get four
                // digits.
                Number(out, static_cast<int>(date.year()), f.width == 2 ? 4 : f.width);
                break;
            case 'M':
                Number(out, static_cast<unsigned>(date.month()), f.width);
                break;
            case 'd':
                Number(out, static_cast<unsigned>(date.day()), f.width);
                break;
            case 'H':
                Number(out, hour, f.width);
                break;
            case 'h':
                // Midnight and noon both show as 12, and 13 shows as 1; the day period tells them
                // apart.
                Number(out, hour % 12 == 0 ? 12 : hour % 12, f.width);
                break;
            case 'm':
                Number(out, time.minutes().count(), f.width);
                break;
            case 's':
                Number(out, time.seconds().count(), f.width);
                break;
            case 'a':
                out += hour < 12 ? am_ : pm_;
                break;
            default:
                break;
        }
    }
    return out;
}

// Returns nothing for any text that differs from this culture's own form. In en_US "3/5/2024
// 1:02:03 pm" gives 13:02:03 on 5 March, while "03/5/2024 1:02:03 PM" is refused because Format
// writes that month with one digit.
std::optional<engine::LocalTime> CultureDates::Parse(std::string_view text) const {
    constexpr std::size_t kLongestDateText = 256;
    if (text.empty() || text.size() > kLongestDateText) return std::nullopt;
    const std::string input = PlainSpaces(text);
    long long yearValue = -1, monthValue = -1, dayValue = -1, hourValue = -1, minuteValue = -1,
              secondValue = -1;
    int period = -1;  // 0 before noon, 1 after
    std::size_t at = 0;
    for (const Field& f : fields_) {
        if (f.letter == 0) {
            const std::string literal = PlainSpaces(f.literal);
            // `at` only moves past text that matched, so it never exceeds the input's size, which
            // compare would answer with an exception.
            if (input.compare(at, literal.size(), literal) != 0) return std::nullopt;
            at += literal.size();
            continue;
        }
        if (f.letter == 'a') {
            const std::string amMark = PlainSpaces(am_), pmMark = PlainSpaces(pm_);
            if (input.compare(at, amMark.size(), amMark) == 0) {
                period = 0;
                at += amMark.size();
            } else if (input.compare(at, pmMark.size(), pmMark) == 0) {
                period = 1;
                at += pmMark.size();
            } else {
                return std::nullopt;
            }
            continue;
        }
        // At most nine digits are taken, so stoll cannot overflow and the value fits the int used
        // for the year. A tenth digit fails at the next literal or at the end check.
        std::size_t end = at;
        while (end < input.size() && end - at < 9 && input[end] >= '0' && input[end] <= '9') ++end;
        if (end == at) return std::nullopt;
        const long long value = std::stoll(input.substr(at, end - at));
        at = end;
        switch (f.letter) {
            case 'y':
                yearValue = value;
                break;
            case 'M':
                monthValue = value;
                break;
            case 'd':
                dayValue = value;
                break;
            case 'H':
            case 'h':
                hourValue = value;
                break;
            case 'm':
                minuteValue = value;
                break;
            case 's':
                secondValue = value;
                break;
            default:
                return std::nullopt;
        }
    }
    // The values start at -1, so a part the pattern never supplied fails here, as does text left
    // over after the last field.
    if (at != input.size() || yearValue < 0 || monthValue < 1 || dayValue < 1 || hourValue < 0 ||
        minuteValue < 0 || secondValue < 0)
        return std::nullopt;
    if (period >= 0) {
        if (hourValue < 1 || hourValue > 12) return std::nullopt;
        // 12 AM becomes 0, 12 PM stays 12 and 1 PM becomes 13.
        hourValue = hourValue % 12 + (period == 1 ? 12 : 0);
    }
    if (hourValue > 23 || minuteValue > 59 || secondValue > 59) return std::nullopt;
    const year_month_day date{year{static_cast<int>(yearValue)}, month{static_cast<unsigned>(monthValue)},
                              day{static_cast<unsigned>(dayValue)}};
    // Catches days the month does not have, such as 31 April or 29 February 2023, before the date
    // is turned into a day count.
    if (!date.ok()) return std::nullopt;
    const engine::LocalTime parsed =
        local_days{date} + hours{hourValue} + minutes{minuteValue} + seconds{secondValue};
    // Only what this culture writes for that moment: no extra zeros, no missing ones.
    if (PlainSpaces(Format(parsed)) != input) return std::nullopt;
    return parsed;
}

}  // namespace web
