#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"

namespace web {

// Date text for the browser build, which has no ICU: the cultures the game is played in, with the
// same patterns the desktop's ICU gives them (short date, then the time to whole seconds, a two
// digit year written in full), so that a progress file carried between the two reads its dates.
// A culture it does not know gets the invariant pattern, as the desktop does for one without data.
class CultureDates {
public:
    // "en_US", "ru_RU.UTF-8", "C"...; an encoding or modifier suffix is ignored.
    explicit CultureDates(std::string_view culture);

    std::string Format(engine::LocalTime t) const;
    // Only a text this culture writes for some moment (up to the kind of space and the letter
    // case of the AM/PM mark) reads back; anything else gives nothing.
    std::optional<engine::LocalTime> Parse(std::string_view text) const;
    // The pattern in ICU's letters ("dd.MM.y HH:mm:ss").
    const std::string& Pattern() const { return pattern_; }

private:
    struct Field {
        char letter = 0;  // 0: literal text
        int width = 0;
        std::string literal;
    };
    std::string pattern_;
    std::string am_;
    std::string pm_;
    std::vector<Field> fields_;
};

}  // namespace web
