// The browser build's date texts must be the desktop's: a progress file carried from one to the
// other keeps its dates (a ship's return, the next free hint) instead of reading them as long past.
// Here the desktop's ICU is the judge.
#include "web/culture_dates.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/clock.h"

namespace {

using namespace std::chrono;

engine::LocalTime At(int y, unsigned mo, unsigned d, int h, int mi, int s) {
    return local_days{year{y} / mo / d} + hours{h} + minutes{mi} + seconds{s};
}

class CultureDatesMatchIcu : public ::testing::TestWithParam<const char*> {};

TEST_P(CultureDatesMatchIcu, WritesAndReadsWhatIcuDoes) {
    const engine::DateText icu(GetParam());
    const web::CultureDates web(GetParam());
    // Midnight and noon (the 12-hour clock's edges), one-digit fields, a leap day, another century.
    for (engine::LocalTime t :
         {At(2026, 12, 25, 0, 0, 0), At(2026, 1, 2, 12, 5, 9), At(2024, 2, 29, 23, 59, 59),
          At(1999, 10, 31, 13, 7, 30), At(2031, 7, 4, 9, 30, 0)}) {
        const std::string text = icu.Format(t);
        EXPECT_EQ(web.Format(t), text) << "pattern " << web.Pattern();
        EXPECT_EQ(web.Parse(text), t) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(Cultures, CultureDatesMatchIcu,
                         ::testing::Values("en_US", "en_US.UTF-8", "en_GB", "en_AU", "en_CA", "en", "ru_RU",
                                           "ru_RU.UTF-8", "ru", "uk_UA", "de_DE", "fr_FR", "es_ES", "it_IT",
                                           "pt_BR", "pl_PL", "tr_TR", "nl_NL", "ja_JP", "zh_CN", "C", ""),
                         [](const auto& testCase) {
                             std::string name = *testCase.param ? testCase.param : "empty";
                             for (char& c : name)
                                 if (c == '.' || c == '-') c = '_';
                             return name;
                         });

TEST(CultureDates, ReadsOnlyWhatTheCultureWrites) {
    const web::CultureDates us("en_US");
    const engine::LocalTime t = At(2026, 3, 4, 17, 6, 5);
    EXPECT_EQ(us.Parse("3/4/2026 5:06:05 PM"), t) << "a plain space before PM reads too";
    EXPECT_EQ(us.Parse("3/4/2026 5:06:05\u202Fpm"), t) << "so does a small pm";
    for (const char* bad : {"03/4/2026 5:06:05 PM", "3/4/2026 5:06:05", "3/4/2026 13:06:05 PM",
                            "2/30/2026 5:06:05 PM", "3/4/2026 5:06:05 PM ", " 3/4/2026 5:06:05 PM",
                            "3/4/26 5:06:05 PM", "3/4/2026 5:6:05 PM", "3/4/2026 5:06:60 PM", ""})
        EXPECT_FALSE(us.Parse(bad).has_value()) << bad;
    const web::CultureDates ru("ru_RU");
    EXPECT_EQ(ru.Parse("04.03.2026 17:06:05"), t);
    EXPECT_FALSE(ru.Parse("4.03.2026 17:06:05").has_value());
    EXPECT_FALSE(ru.Parse("04.03.2026 24:00:00").has_value());
    EXPECT_FALSE(ru.Parse(std::string(300, '1')).has_value());
}

}  // namespace
