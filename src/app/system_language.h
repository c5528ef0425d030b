#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace bay {

// The ISO 639 language of a locale name: "ru_RU.UTF-8" -> "ru", "uk" -> "uk", "de-AT" -> "de".
// Empty for "C", "POSIX" and anything that does not start with two or three letters.
std::string LanguageOfLocale(std::string_view locale);

// The device language as the environment tells it (LC_ALL, then LC_MESSAGES, then LANG), or
// "en" when none names one.
std::string SystemLanguageFromEnvironment();

}  // namespace bay
