#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

namespace desktop {

// Where the game's font comes from: a file named in the environment wins, then fontconfig's best
// match for DejaVu Sans that covers Cyrillic.
inline constexpr const char* kFontVariable = "DOUBLOON_BAY_FONT";
inline constexpr const char* kBoldFontVariable = "DOUBLOON_BAY_FONT_BOLD";

struct FontFiles {
    std::filesystem::path regular;
    std::optional<std::filesystem::path> bold;  // without one, bold is synthesised
};

// Finds the font files; empty `regular` when there is no usable font at all. Without
// `environment` the files named in it are passed over. The desktop asks fontconfig
// (font_search.cpp); the browser build names the fonts its page carries.
FontFiles LocateFonts(bool environment = true);

// fontconfig's answers for the game's regular and bold DejaVu Sans.
struct SystemFonts {
    std::optional<std::filesystem::path> regular;
    std::optional<std::filesystem::path> bold;
};

// fontconfig's answer kept between starts, in a small file of the cache folder: each file with its
// size and change time, and the variables that point fontconfig elsewhere. Recalled only while all
// of it still holds (else nothing, and the lookup runs); kept only when both files were found.
inline constexpr const char* kFontMemoryFileName = "fonts.txt";
std::optional<SystemFonts> RecallSystemFonts(const std::filesystem::path& memory);
bool RememberSystemFonts(const std::filesystem::path& memory, const SystemFonts& found);
// LocateFonts, with fontconfig's part recalled from `memory` when it holds, else looked up and
// kept there for the next start.
FontFiles LocateFontsRemembered(const std::filesystem::path& memory);

// The file a variable names, when it is a regular file.
std::optional<std::filesystem::path> FontFileFromEnvironment(const char* variable);

// The files of `located` that open as fonts with Latin and Cyrillic letters; one that does not is
// told in `problem` (naming the file and why), and a regular font from the environment that does
// not gives way to fontconfig's. Needs TTF_Init; main thread.
FontFiles UsableFonts(FontFiles located, std::string& problem);

// Open fonts by pixel size and weight. Needs TTF_Init to have run and to outlive it. One library
// serves one thread; several libraries may open and draw fonts on their own threads at once.
class FontLibrary {
public:
    explicit FontLibrary(FontFiles files);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // A library for another thread: the same files, their bytes shared (read here first).
    std::unique_ptr<FontLibrary> ForAnotherThread();

    bool Usable() const { return !files_.regular.empty(); }
    const FontFiles& Files() const { return files_; }
    // The font at a pixel size (clamped to a sane range), or null when it cannot be opened.
    TTF_Font* Get(int pixelSize, bool bold);

private:
    // A font file's bytes, read once: every size opens from memory.
    const std::string* Bytes(const std::filesystem::path& file);

    FontFiles files_;
    std::map<std::filesystem::path, std::shared_ptr<const std::string>> bytes_;
    std::map<std::pair<int, bool>, TTF_Font*> open_;
};

}  // namespace desktop
