// Where the desktop finds the game's font: the environment, then fontconfig. The browser build
// ships its fonts with the page and says where they are itself (src/web).
#include <fontconfig/fontconfig.h>

#include <system_error>

#include "desktop/fonts.h"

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

}  // namespace

FontFiles LocateFonts(bool environment) {
    FontFiles files;
    auto regular = environment ? FontFileFromEnvironment(kFontVariable) : std::nullopt;
    auto bold = environment ? FontFileFromEnvironment(kBoldFontVariable) : std::nullopt;
    if (!regular || !bold) {
        if (FcConfig* config = FcInitLoadConfigAndFonts()) {
            if (!regular) regular = Match(config, kRegularPattern, false);
            // A bold file is looked up only for the font fontconfig chose, never mixed with a
            // regular font from the environment.
            if (!bold && !(environment && FontFileFromEnvironment(kFontVariable)))
                bold = Match(config, kBoldPattern, true);
            FcConfigDestroy(config);
        }
    }
    if (regular) files.regular = *regular;
    files.bold = bold;
    return files;
}

}  // namespace desktop
