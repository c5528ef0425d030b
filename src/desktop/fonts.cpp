/*
 * Tests located font files by opening them and drawing with them, and serves open faces by size
 * and weight. UsableFonts drops or replaces files that fail the test. FontLibrary reads a file
 * into memory once and opens its sizes from those bytes, which must outlive the faces. One lock
 * for the whole process covers opening and closing faces, while the maps inside a library are
 * unguarded and belong to one thread.
 */
#include "desktop/fonts.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <system_error>

namespace desktop {

namespace fs = std::filesystem;

namespace {

// FreeType's library (one for all of SDL_ttf) is not safe to open or close faces in from two
// threads at once; drawing with faces of one's own is.
std::mutex& FaceLock() {
    static std::mutex lock;
    return lock;
}

}  // namespace

std::optional<fs::path> FontFileFromEnvironment(const char* variable) {
    const char* value = std::getenv(variable);
    if (value == nullptr || *value == '\0') return std::nullopt;
    std::error_code ec;
    if (!fs::is_regular_file(value, ec)) return std::nullopt;
    return fs::path(value);
}

namespace {

// A font file is a few megabytes; one far larger is not read.
constexpr std::uintmax_t kLargestFontFile = 64u << 20;

// Why `file` is no font for the game: unreadable, too large, not a face SDL_ttf opens, or without
// the letters of both languages.
std::optional<std::string> FontProblem(const fs::path& file) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec) return file.string() + ": " + ec.message();
    if (size == 0) return file.string() + ": an empty file";
    if (size > kLargestFontFile)
        return file.string() + ": larger than " + std::to_string(kLargestFontFile) + " bytes";
    std::ifstream in(file, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
        return file.string() + ": cannot be read";
    std::lock_guard lock(FaceLock());
    // SDL reads these bytes in place, so they must live until TTF_CloseFont. The 1 hands the
    // stream to SDL_ttf, which closes it even when opening fails.
    TTF_Font* font = TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, 16);
    if (!font) return file.string() + ": not a font SDL_ttf can open (" + TTF_GetError() + ")";
    constexpr Uint32 kLatinA = 'A', kCyrillicYa = 0x044F;
    const bool letters =
        TTF_GlyphIsProvided32(font, kLatinA) != 0 && TTF_GlyphIsProvided32(font, kCyrillicYa) != 0;
    // Having a glyph does not prove that it can be rendered, so one letter of each alphabet is
    // drawn as a trial.
    SDL_Surface* drawn =
        letters ? TTF_RenderUTF8_Blended(font, "A\xD1\x8F", SDL_Color{0, 0, 0, 255}) : nullptr;
    const bool draws = drawn != nullptr;
    if (drawn) SDL_FreeSurface(drawn);
    TTF_CloseFont(font);
    if (!letters) return file.string() + ": a font without both Latin and Cyrillic letters";
    if (!draws) return file.string() + ": a font whose letters cannot be drawn (" + TTF_GetError() + ")";
    return std::nullopt;
}

}  // namespace

FontFiles UsableFonts(FontFiles located, std::string& problem) {
    problem.clear();
    const auto tell = [&](const std::string& what) { problem += (problem.empty() ? "" : "; ") + what; };
    if (!located.regular.empty()) {
        if (auto why = FontProblem(located.regular)) {
            tell("the font " + *why + "; it is not used");
            // Comparing with the variable's path tells where the font came from. A failing system
            // font leaves no font at all; a failing one from the environment is replaced together
            // with its bold file.
            const bool fromEnvironment = FontFileFromEnvironment(kFontVariable) == located.regular;
            located = fromEnvironment ? LocateFonts(false) : FontFiles{};
            if (!located.regular.empty() && FontProblem(located.regular)) located = FontFiles{};
        }
    }
    if (located.bold) {
        if (auto why = FontProblem(*located.bold)) {
            tell("the bold font " + *why + "; bold is drawn from the regular one");
            located.bold.reset();
        }
    }
    return located;
}

FontLibrary::FontLibrary(FontFiles files) : files_(std::move(files)) {}

FontLibrary::~FontLibrary() {
    std::lock_guard lock(FaceLock());
    // Null entries are failed openings. The faces close before bytes_ is destroyed, since they
    // still read from it.
    for (auto& [key, font] : open_)
        if (font) TTF_CloseFont(font);
}

const std::string* FontLibrary::Bytes(const fs::path& file) {
    auto it = bytes_.find(file);
    // A file that could not be read is kept as an empty string, so it is not tried again and gives
    // null each time.
    if (it == bytes_.end()) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream read;
        if (in) read << in.rdbuf();
        it = bytes_.emplace(file, std::make_shared<const std::string>(std::move(read).str())).first;
    }
    return it->second->empty() ? nullptr : it->second.get();
}

std::unique_ptr<FontLibrary> FontLibrary::ForAnotherThread() {
    auto other = std::make_unique<FontLibrary>(files_);
    if (!Usable()) return other;
    // Reading first puts the bytes into the map that is copied next; both libraries then hold the
    // same unchanging strings, and whichever goes last frees them.
    Bytes(files_.regular);
    if (files_.bold) Bytes(*files_.bold);
    other->bytes_ = bytes_;
    return other;
}

TTF_Font* FontLibrary::Get(int pixelSize, bool bold) {
    if (!Usable()) return nullptr;
    pixelSize = std::clamp(pixelSize, 4, 600);
    // The key holds the weight asked for, not the file: without a bold file, regular and bold at
    // 20 pixels are two faces of one file, as the bold style is set on the face itself.
    auto key = std::make_pair(pixelSize, bold);
    auto it = open_.find(key);
    if (it != open_.end()) return it->second;
    bool boldFile = bold && files_.bold.has_value();
    const fs::path& file = boldFile ? *files_.bold : files_.regular;
    TTF_Font* font = nullptr;
    if (const std::string* bytes = Bytes(file)) {
        std::lock_guard lock(FaceLock());
        font =
            TTF_OpenFontRW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1, pixelSize);
    }
    if (font) {
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        if (bold && !boldFile) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    }
    // A null is stored too, so a size that failed to open is not tried again.
    open_.emplace(key, font);
    return font;
}

}  // namespace desktop
