#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Application;
}

namespace bay {

// The list of the languages the game speaks, beside their folders of text tables.
inline constexpr std::string_view kLanguageListPath = "Localization/Languages";

// One language of the list: its code (the name of its folder of text tables and the value
// stored under "Language"), the name designers know it by, the picture of its button in the
// options panel, and the device languages besides its own that choose it on a first start.
struct Language {
    std::string code;
    std::string name;
    std::string flag;
    std::vector<std::string> alsoFor;
};

// The languages in the list's order. The first one is the language of every device whose
// language chooses no other.
class LanguageList {
public:
    // Reads the list; every entry that cannot be used is left out and said in `problems` with
    // the resource name and line. An unreadable list leaves no languages at all.
    static LanguageList Parse(std::string_view text, std::string_view resource);

    const std::vector<Language>& All() const { return languages_; }
    const Language* Find(std::string_view code) const;
    // The language of a first start on a device of `systemLanguage` ("uk", "pt_BR.UTF-8"): the
    // one whose code or `alsoFor` names its ISO 639 part, else the first; empty with no languages.
    std::string ForDevice(std::string_view systemLanguage) const;
    // "en_US, ru_RU": for messages.
    std::string Codes() const;
    const std::vector<std::string>& Problems() const { return problems_; }

private:
    std::vector<Language> languages_;
    std::vector<std::string> problems_;
};

// Whether `code` can name a language folder: two or three letters, optionally "_" and two to
// four letters or digits ("en_US", "pt_BR", "es_419"). Nothing else ever reaches a resource path.
bool IsLanguageCode(std::string_view code);

// The game's list, read once per run from the content (its problems are logged then).
const LanguageList& GameLanguages(engine::Application& app);

}  // namespace bay
