#include <cstdlib>
#include <string>

#include "platform/clock.h"

namespace engine {

// The culture of the date text, as the C library names it. The browser's page sets LANG
// ("ru_RU.UTF-8") from its navigator.language, so both front ends read it here.
std::string DateText::CultureFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return value;
    }
    return "C";
}

}  // namespace engine
