#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace bay::testing {

// The languages the content has texts in, as its Localization folders name them ("en_US",
// "ru_RU"), so that a language added there is checked like the shipped ones.
inline std::vector<std::string> ContentLocales() {
    std::vector<std::string> locales;
    std::error_code ec;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(BAY_CONTENT_DIR) / "Localization", ec))
        if (entry.is_directory()) locales.push_back(entry.path().filename().string());
    std::sort(locales.begin(), locales.end());
    return locales;
}

}  // namespace bay::testing
