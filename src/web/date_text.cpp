// The browser build's culture date text (the desktop's goes through ICU): the same interface, the
// same texts, from the small table of CultureDates.
#include <string>

#include "platform/clock.h"
#include "web/culture_dates.h"

namespace engine {

struct DateText::Impl {
    web::CultureDates dates;
};

DateText::DateText(std::string_view culture) : culture_(culture.substr(0, culture.find_first_of(".@"))) {}

const DateText::Impl& DateText::Formats() const {
    if (!impl_) impl_ = std::make_unique<Impl>(Impl{web::CultureDates(culture_)});
    return *impl_;
}

DateText::~DateText() = default;
DateText::DateText(DateText&&) noexcept = default;
DateText& DateText::operator=(DateText&&) noexcept = default;

std::string DateText::Format(LocalTime t) const { return Formats().dates.Format(t); }

std::optional<LocalTime> DateText::Parse(std::string_view text) const { return Formats().dates.Parse(text); }

}  // namespace engine
