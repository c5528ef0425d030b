/*
 * Reduces locale names to a bare lowercase language code and picks the one the environment asks
 * for.
 */
#include "app/system_language.h"

#include <cctype>
#include <cstdlib>

namespace bay {

std::string LanguageOfLocale(std::string_view locale) {
    std::string code;
    for (char ch : locale) {
        if (ch == '_' || ch == '-' || ch == '.' || ch == '@') break;
        if (!std::isalpha(static_cast<unsigned char>(ch))) return {};
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    // "C.UTF-8" stops at the dot with one letter and "POSIX" has five, so both give nothing.
    if (code.size() < 2 || code.size() > 3) return {};
    return code;
}

std::string SystemLanguageFromEnvironment() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value == nullptr || *value == '\0') continue;
        // The first variable that is set decides, as for any program's messages.
        std::string language = LanguageOfLocale(value);
        // LC_ALL=C yields "en" even when LANG is ru_RU.UTF-8.
        return language.empty() ? "en" : language;
    }
    return "en";
}

}  // namespace bay
