#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/languages.h"

namespace bay::testing {

// The content's list of languages (Localization/Languages), as the game reads it.
inline LanguageList ContentLanguageList() {
    std::ifstream file(std::filesystem::path(BAY_CONTENT_DIR) / (std::string(kLanguageListPath) + ".xml"),
                       std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return LanguageList::Parse(text.str(), kLanguageListPath);
}

// The languages the game offers ("en_US", "ru_RU"), in the list's order, so that a language
// added there is checked like the shipped ones.
inline std::vector<std::string> ContentLocales() {
    std::vector<std::string> locales;
    const LanguageList list = ContentLanguageList();
    for (const Language& language : list.All()) locales.push_back(language.code);
    return locales;
}

// The folders of text tables the content has, whether listed or not, sorted.
inline std::vector<std::string> ContentLocaleFolders() {
    std::vector<std::string> folders;
    std::error_code ec;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(BAY_CONTENT_DIR) / "Localization", ec))
        if (entry.is_directory()) folders.push_back(entry.path().filename().string());
    std::sort(folders.begin(), folders.end());
    return folders;
}

}  // namespace bay::testing
