// Culture date text through ICU. The browser build, which has no ICU, brings its own
// DateText (src/web) for the cultures the game is played in.
#include "platform/clock.h"

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/parsepos.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/ures.h>

#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace engine {

namespace {

// Used for "C", "POSIX", an empty culture, and any culture ICU has no data for.
constexpr char16_t kInvariantPattern[] = u"MM/dd/yyyy HH:mm:ss";

// "ru_RU.UTF-8" -> "ru_RU", "de_DE@euro" -> "de_DE".
std::string StripCultureSuffix(std::string_view culture) {
    return std::string(culture.substr(0, culture.find_first_of(".@")));
}

bool IsInvariantCulture(const std::string& culture) {
    return culture.empty() || culture == "C" || culture == "POSIX";
}

// ICU quietly falls back to the process's default locale for a language it does not know, which would
// make the pattern depend on the machine; such cultures get the invariant pattern instead.
bool IcuHasDataFor(const icu::Locale& locale) {
    if (locale.isBogus()) return false;
    UErrorCode status = U_ZERO_ERROR;
    UResourceBundle* bundle = ures_open(nullptr, locale.getName(), &status);
    ures_close(bundle);
    return U_SUCCESS(status) && status != U_USING_DEFAULT_WARNING;
}

// Two pattern fields do not survive the way back, so they are replaced: a two-digit year loses its
// century (it is written in full), and ICU cannot read every flexible day period ("B", "b": "in the
// evening", "at night") back (the plain AM/PM mark takes its place).
icu::UnicodeString RoundTripSafe(const icu::UnicodeString& pattern) {
    icu::UnicodeString out;
    bool quoted = false;
    for (int32_t i = 0; i < pattern.length();) {
        const char16_t c = pattern[i];
        if (c == u'\'') quoted = !quoted;
        if (quoted || c == u'\'') {
            out.append(c);
            ++i;
            continue;
        }
        int32_t run = 1;
        while (i + run < pattern.length() && pattern[i + run] == c) ++run;
        if (c == u'y' && run == 2) {
            out.append(u"yyyy");
        } else if (c == u'B' || c == u'b') {
            out.append(u'a');
        } else {
            out.append(pattern, i, run);
        }
        i += run;
    }
    return out;
}

// Every space separator (no-break, narrow no-break, thin, ...) becomes a plain space.
icu::UnicodeString PlainSpaces(icu::UnicodeString text) {
    for (int32_t i = 0; i < text.length(); ++i) {
        if (u_charType(text[i]) == U_SPACE_SEPARATOR) text.setCharAt(i, u' ');
    }
    return text;
}

std::optional<icu::UnicodeString> CulturePattern(const icu::Locale& locale) {
    const std::unique_ptr<icu::DateFormat> date(
        icu::DateFormat::createDateInstance(icu::DateFormat::kShort, locale));
    // Medium time is the long time to whole seconds: it has the seconds and no zone.
    const std::unique_ptr<icu::DateFormat> time(
        icu::DateFormat::createTimeInstance(icu::DateFormat::kMedium, locale));
    const auto* datePattern = dynamic_cast<const icu::SimpleDateFormat*>(date.get());
    const auto* timePattern = dynamic_cast<const icu::SimpleDateFormat*>(time.get());
    if (datePattern == nullptr || timePattern == nullptr) return std::nullopt;
    icu::UnicodeString datePart;
    icu::UnicodeString timePart;
    datePattern->toPattern(datePart);
    timePattern->toPattern(timePart);
    return RoundTripSafe(datePart + u' ' + timePart);
}

// Strict and in UTC: the wall-clock fields of a LocalTime are written and read as they are.
std::unique_ptr<icu::SimpleDateFormat> MakeFormat(const icu::UnicodeString& pattern,
                                                  const icu::Locale& locale, const std::string& culture) {
    UErrorCode status = U_ZERO_ERROR;
    auto format = std::make_unique<icu::SimpleDateFormat>(pattern, locale, status);
    format->setLenient(false);
    format->setBooleanAttribute(UDAT_PARSE_ALLOW_WHITESPACE, false, status);
    format->setBooleanAttribute(UDAT_PARSE_ALLOW_NUMERIC, false, status);
    format->setBooleanAttribute(UDAT_PARSE_PARTIAL_LITERAL_MATCH, false, status);
    format->setBooleanAttribute(UDAT_PARSE_MULTIPLE_PATTERNS_FOR_MATCH, false, status);
    if (U_FAILURE(status)) {
        throw std::runtime_error("date text: ICU cannot build a date format for culture \"" + culture +
                                 "\": " + u_errorName(status));
    }
    format->adoptTimeZone(icu::TimeZone::getGMT()->clone());
    return format;
}

// The whole text must be one date of the pattern: nothing left over, every field valid.
std::optional<LocalTime> ParseWhole(const icu::SimpleDateFormat& format, const icu::UnicodeString& text) {
    if (text.isEmpty()) return std::nullopt;
    icu::ParsePosition position(0);
    const UDate millis = format.parse(text, position);
    if (position.getErrorIndex() >= 0 || position.getIndex() != text.length() || !std::isfinite(millis)) {
        return std::nullopt;
    }
    return LocalTime(std::chrono::seconds(static_cast<std::int64_t>(std::floor(millis / 1000.0))));
}

}  // namespace

struct DateText::Impl {
    std::unique_ptr<icu::SimpleDateFormat> format;
    // The same pattern with plain spaces, when the culture's has others (CLDR puts a narrow no-break
    // space before AM/PM): a text typed or stored with a plain space there still reads.
    std::unique_ptr<icu::SimpleDateFormat> plainSpaceFormat;

    icu::UnicodeString Write(LocalTime t) const;
};

// The formats are built at the first date written or read: ICU's code and locale data then come
// into memory only for a game that shows or stores a date, not for every start.
DateText::DateText(std::string_view culture) : culture_(StripCultureSuffix(culture)) {}

const DateText::Impl& DateText::Formats() const {
    if (impl_) return *impl_;
    auto built = std::make_unique<Impl>();
    icu::Locale locale = icu::Locale::getRoot();
    icu::UnicodeString pattern(kInvariantPattern);
    if (!IsInvariantCulture(culture_)) {
        const icu::Locale requested = icu::Locale::createFromName(culture_.c_str());
        if (IcuHasDataFor(requested)) {
            if (auto culturePattern = CulturePattern(requested)) {
                locale = requested;
                pattern = *culturePattern;
            }
        }
    }
    built->format = MakeFormat(pattern, locale, culture_);
    const icu::UnicodeString plain = PlainSpaces(pattern);
    if (plain != pattern) built->plainSpaceFormat = MakeFormat(plain, locale, culture_);
    impl_ = std::move(built);
    return *impl_;
}

DateText::~DateText() = default;
DateText::DateText(DateText&&) noexcept = default;
DateText& DateText::operator=(DateText&&) noexcept = default;

icu::UnicodeString DateText::Impl::Write(LocalTime t) const {
    icu::UnicodeString text;
    format->format(static_cast<UDate>(t.time_since_epoch().count()) * 1000.0, text);
    return text;
}

std::string DateText::Format(LocalTime t) const {
    std::string out;
    Formats().Write(t).toUTF8String(out);
    return out;
}

std::optional<LocalTime> DateText::Parse(std::string_view text) const {
    constexpr std::size_t kLongestDateText = 256;  // far beyond any culture's; keeps the size in int32_t
    if (text.size() > kLongestDateText) return std::nullopt;
    const icu::UnicodeString input =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    const Impl& formats = Formats();
    std::optional<LocalTime> parsed = ParseWhole(*formats.format, input);
    if (!parsed) {
        const icu::SimpleDateFormat& plain =
            formats.plainSpaceFormat ? *formats.plainSpaceFormat : *formats.format;
        parsed = ParseWhole(plain, PlainSpaces(input));
    }
    // Even strict, ICU skips blanks before a number, takes extra leading zeros and reads a two-digit
    // year into a guessed century. A date text is only what this culture writes for that moment, up
    // to the kind of space and the letter case.
    if (parsed && PlainSpaces(formats.Write(*parsed)).foldCase() != PlainSpaces(input).foldCase()) {
        return std::nullopt;
    }
    return parsed;
}

}  // namespace engine
