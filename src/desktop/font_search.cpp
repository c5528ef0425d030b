// Where the desktop finds the game's font: the environment, then fontconfig, whose answer is kept
// between starts (loading its configuration and font list is most of a start's font work). The
// browser build ships its fonts with the page and says where they are itself (src/web).
#include <fontconfig/fontconfig.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <system_error>
#include <vector>

#include "desktop/fonts.h"
#include "desktop/kept_file.h"

namespace desktop {

namespace fs = std::filesystem;

namespace {

constexpr const char* kRegularPattern = "DejaVu Sans:lang=ru:style=Book";
constexpr const char* kBoldPattern = "DejaVu Sans:lang=ru:style=Bold";

// fontconfig's best match for a pattern, when it is a file that exists.
std::optional<fs::path> Match(FcConfig* config, const char* patternText, bool wantBold) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(patternText));
    if (!pattern) return std::nullopt;
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    std::optional<fs::path> found;
    if (match) {
        FcChar8* file = nullptr;
        int weight = 0;
        bool isBold =
            FcPatternGetInteger(match, FC_WEIGHT, 0, &weight) == FcResultMatch && weight >= FC_WEIGHT_BOLD;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && (isBold || !wantBold)) {
            std::error_code ec;
            fs::path p(reinterpret_cast<const char*>(file));
            if (fs::is_regular_file(p, ec)) found = p;
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return found;
}

SystemFonts AskFontconfig() {
    SystemFonts found;
    if (FcConfig* config = FcInitLoadConfigAndFonts()) {
        found.regular = Match(config, kRegularPattern, false);
        found.bold = Match(config, kBoldPattern, true);
        FcConfigDestroy(config);
    }
    return found;
}

// The files named in the environment win; fontconfig (`system`) is asked only for what they leave
// open. A bold file is taken from fontconfig only beside its own regular one, never mixed with a
// regular font from the environment.
FontFiles Locate(bool environment, const std::function<SystemFonts()>& system) {
    auto regular = environment ? FontFileFromEnvironment(kFontVariable) : std::nullopt;
    auto bold = environment ? FontFileFromEnvironment(kBoldFontVariable) : std::nullopt;
    if (!regular) {
        const SystemFonts found = system();
        regular = found.regular;
        if (!bold) bold = found.bold;
    }
    FontFiles files;
    if (regular) files.regular = *regular;
    files.bold = bold;
    return files;
}

constexpr const char* kMemoryHeader = "doubloon-bay fonts 1";
constexpr std::size_t kLargestMemory = 64 * 1024;

// What fontconfig's answer depends on beyond the installed files: the variables that point it at
// another configuration.
std::string FontconfigKey() {
    std::string key = "fontconfig";
    for (const char* variable : {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT"}) {
        const char* value = std::getenv(variable);
        key += "\t";
        key += value ? value : "";
    }
    return key;
}

// A font file as the memory knows it: its path, size and change time; nothing when it is not a
// regular file now.
std::optional<std::string> Stamp(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec) return std::nullopt;
    const fs::file_time_type changed = fs::last_write_time(file, ec);
    if (ec) return std::nullopt;
    return file.string() + "\t" + std::to_string(size) + "\t" +
           std::to_string(changed.time_since_epoch().count());
}

bool OneLine(const std::string& text) { return text.find_first_of("\n\r") == std::string::npos; }

}  // namespace

FontFiles LocateFonts(bool environment) { return Locate(environment, AskFontconfig); }

std::optional<SystemFonts> RecallSystemFonts(const fs::path& memory) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(memory, ec);
    if (ec || size > kLargestMemory) return std::nullopt;
    std::ifstream in(memory, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; lines.size() < 5 && std::getline(in, line);) lines.push_back(line);
    if (lines.size() != 4 || lines[0] != kMemoryHeader || lines[1] != FontconfigKey()) return std::nullopt;
    SystemFonts found;
    const std::array<std::pair<const char*, std::optional<fs::path>*>, 2> fields{
        {{"regular\t", &found.regular}, {"bold\t", &found.bold}}};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string& line = lines[2 + i];
        const std::string prefix = fields[i].first;
        if (line.rfind(prefix, 0) != 0) return std::nullopt;
        const std::string stamp = line.substr(prefix.size());
        // The path is the stamp up to its last two fields (a path may hold a tab).
        const std::size_t timeAt = stamp.rfind('\t');
        if (timeAt == std::string::npos || timeAt == 0) return std::nullopt;
        const std::size_t sizeAt = stamp.rfind('\t', timeAt - 1);
        if (sizeAt == std::string::npos) return std::nullopt;
        const fs::path file = stamp.substr(0, sizeAt);
        // A file moved, rewritten or gone since is looked up again.
        if (Stamp(file) != stamp) return std::nullopt;
        *fields[i].second = file;
    }
    return found;
}

bool RememberSystemFonts(const fs::path& memory, const SystemFonts& found) {
    if (!found.regular || !found.bold) return false;
    const auto regular = Stamp(*found.regular), bold = Stamp(*found.bold);
    const std::string key = FontconfigKey();
    if (!regular || !bold || !OneLine(*regular) || !OneLine(*bold) || !OneLine(key)) return false;
    return WriteKeptFile(memory, std::string(kMemoryHeader) + "\n" + key + "\n" + "regular\t" + *regular +
                                     "\n" + "bold\t" + *bold + "\n");
}

FontFiles LocateFontsRemembered(const fs::path& memory) {
    return Locate(true, [&memory] {
        if (auto recalled = RecallSystemFonts(memory)) return *recalled;
        SystemFonts found = AskFontconfig();
        RememberSystemFonts(memory, found);
        return found;
    });
}

}  // namespace desktop
