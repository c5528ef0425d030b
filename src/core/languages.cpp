/*
 * Reads the list of the game's languages from XML and picks one for a device. GameLanguages loads
 * the text once per run, hands it to LanguageList::Parse and logs the problems found; later calls
 * return the same list. Parse drops an entry with a bad or repeated code but repairs one with only
 * a bad name or flag, so each language kept has a unique, well-formed code. ForDevice and Find
 * then search the languages in list order.
 */
#include "core/languages.h"

#include <algorithm>
#include <cctype>
#include <pugixml.hpp>
#include <sstream>

#include "platform/application.h"

namespace bay {
namespace {

constexpr const char* kRootName = "languages";
constexpr const char* kEntryName = "language";
// More than any options panel can show; a longer list is a damaged file.
constexpr std::size_t kMostLanguages = 32;
constexpr std::size_t kLongestName = 64;
constexpr std::size_t kLongestFlag = 256;

bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool IsLetterOrDigit(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

std::string Lower(std::string_view text) {
    std::string out;
    for (char c : text) out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return out;
}

// "ru_RU.UTF-8" -> "ru", "UK" -> "uk": the leading letters, in lower case.
std::string IsoPart(std::string_view locale) {
    std::size_t letters = 0;
    while (letters < locale.size() && IsLetter(locale[letters])) ++letters;
    return Lower(locale.substr(0, letters));
}

std::size_t LineAt(std::string_view text, std::ptrdiff_t offset) {
    if (offset < 0) return 0;
    std::size_t end = std::min(static_cast<std::size_t>(offset), text.size());
    return 1 + static_cast<std::size_t>(
                   std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
}

std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::istringstream in{std::string(text)};
    // Lower case here matches what IsoPart returns, so ForDevice can compare the two directly.
    for (std::string word; in >> word;) words.push_back(Lower(word));
    return words;
}

// The list, read at its first use in a run.
struct LanguageListState {
    bool loaded = false;
    LanguageList list;
};

}  // namespace

bool IsLanguageCode(std::string_view code) {
    std::size_t letters = 0;
    while (letters < code.size() && IsLetter(code[letters])) ++letters;
    if (letters < 2 || letters > 3) return false;
    if (letters == code.size()) return true;
    // Here letters is less than the size, so the start is at most the size and substr cannot
    // throw; "en_" gives an empty region, refused below.
    std::string_view region = code.substr(letters + 1);
    return code[letters] == '_' && region.size() >= 2 && region.size() <= 4 &&
           std::all_of(region.begin(), region.end(), IsLetterOrDigit);
}

LanguageList LanguageList::Parse(std::string_view text, std::string_view resource) {
    LanguageList list;
    const std::string name(resource);
    auto problem = [&](std::ptrdiff_t offset, const std::string& what) {
        list.problems_.push_back(name + ":" + std::to_string(LineAt(text, offset)) + ": " + what);
    };
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed) {
        problem(parsed.offset, std::string("not readable XML (") + parsed.description() + ")");
        return list;
    }
    pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != kRootName) {
        problem(root.offset_debug(), std::string("the document element must be <") + kRootName + ">");
        return list;
    }
    for (pugi::xml_node entry : root.children(kEntryName)) {
        const std::ptrdiff_t at = entry.offset_debug();
        // Only accepted entries count towards the limit, and the loop ends at the first entry
        // after it is reached, so this is reported once.
        if (list.languages_.size() == kMostLanguages) {
            problem(at, "more than " + std::to_string(kMostLanguages) + " languages; the rest are left out");
            break;
        }
        // A missing attribute reads as an empty text in pugixml, so an entry without a code fails
        // the next check and one without a name gets its code as the name.
        Language language{entry.attribute("code").value(), entry.attribute("name").value(),
                          entry.attribute("flag").value(), Words(entry.attribute("alsoFor").value())};
        if (!IsLanguageCode(language.code)) {
            problem(at, "code \"" + language.code + "\" is not a language code such as en_US; left out");
            continue;
        }
        if (list.Find(language.code)) {
            problem(at, language.code + " is listed twice; the second is left out");
            continue;
        }
        if (language.name.empty() || language.name.size() > kLongestName) {
            problem(at, language.code + " needs a name of 1 to " + std::to_string(kLongestName) + " bytes");
            language.name = language.code;
        }
        if (language.flag.size() > kLongestFlag) {
            problem(at, language.code + ": the flag's path is too long; its button has no picture");
            language.flag.clear();
        }
        list.languages_.push_back(std::move(language));
    }
    if (list.languages_.empty()) problem(root.offset_debug(), "no usable language is listed");
    return list;
}

// Codes are compared exactly, case included. The pointer leads into the list's own vector, so it
// holds only while the list lives unchanged.
const Language* LanguageList::Find(std::string_view code) const {
    auto found = std::find_if(languages_.begin(), languages_.end(),
                              [&](const Language& language) { return language.code == code; });
    return found == languages_.end() ? nullptr : &*found;
}

// Goes through the codes of the whole list before any alsoFor: if ru_RU is also for "uk" and uk_UA
// is listed later, a "uk" device still gets uk_UA. Regions are ignored, so of pt_PT and pt_BR the
// one listed first wins for "pt_BR.UTF-8".
std::string LanguageList::ForDevice(std::string_view systemLanguage) const {
    if (languages_.empty()) return {};
    const std::string device = IsoPart(systemLanguage);
    if (!device.empty()) {
        for (const Language& language : languages_)
            if (IsoPart(language.code) == device) return language.code;
        for (const Language& language : languages_)
            if (std::find(language.alsoFor.begin(), language.alsoFor.end(), device) != language.alsoFor.end())
                return language.code;
    }
    return languages_.front().code;
}

std::string LanguageList::Codes() const {
    std::string codes;
    for (const Language& language : languages_) codes += (codes.empty() ? "" : ", ") + language.code;
    return codes;
}

const LanguageList& GameLanguages(engine::Application& app) {
    auto& state = app.State<LanguageListState>();
    if (!state.loaded) {
        // Set before loading, so a missing or unreadable list is not read, nor its problems
        // logged, again at each later call.
        state.loaded = true;
        if (auto asset = app.GetResources().LoadText(kLanguageListPath))
            state.list = LanguageList::Parse(asset->text, asset->name);
        else
            state.list = LanguageList::Parse("", kLanguageListPath);
        for (const auto& problem : state.list.Problems()) app.GetLog().Error(problem);
    }
    return state.list;
}

}  // namespace bay
