// fontconfig's answer for the game's font, kept between starts: recalled only while the files it
// names are the same files and fontconfig would be asked the same way; anything else looks again.
#ifdef BAY_HAVE_DESKTOP

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "desktop/fonts.h"
#include "support/scoped_variable.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

using bay::testing::ScopedVariable;

// Two stand-in font files (no font at all: a recalled answer is never opened here) and a memory
// that names them.
class FontMemory : public ::testing::Test {
public:
    // The files are written first because RememberSystemFonts refuses an answer whose file does
    // not exist. The table of changes below also calls this by hand to start each case afresh.
    void SetUp() override {
        Write(regular, "regular font");
        Write(bold, "bold font");
        ASSERT_TRUE(desktop::RememberSystemFonts(memory, {regular, bold}));
    }
    // The temporary stream closes at the end of the statement, so the new size is on disk before
    // the next call looks at the file.
    static void Write(const fs::path& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    }

    // Cleared so that a font named in the environment of whoever runs the tests cannot win over
    // the memory.
    ScopedVariable noRegular{desktop::kFontVariable, nullptr};
    ScopedVariable noBold{desktop::kBoldFontVariable, nullptr};
    ScopedVariable noConfig{"FONTCONFIG_FILE", nullptr};
    // Declared before the paths because their initialisers use it, and members are initialised in
    // order of declaration.
    bay::testing::ScratchFolder folder{"font-memory"};
    fs::path regular = folder / "Regular Font.ttf";
    // The tab checks that the memory gives back a name with unusual blanks unchanged.
    fs::path bold = folder / "Bold\tFont.ttf";
    fs::path memory = folder / "cache" / desktop::kFontMemoryFileName;
};

TEST_F(FontMemory, NamesTheFilesItKeptWhileTheyAreUnchanged) {
    const auto recalled = desktop::RecallSystemFonts(memory);
    ASSERT_TRUE(recalled);
    EXPECT_EQ(recalled->regular, regular);
    EXPECT_EQ(recalled->bold, bold);
    // The two files hold no font data, so getting them back shows that the answer came from the
    // memory.
    const desktop::FontFiles files = desktop::LocateFontsRemembered(memory);
    EXPECT_EQ(files.regular, regular) << "no lookup when the memory holds";
    EXPECT_EQ(files.bold, bold);
}

TEST_F(FontMemory, TheEnvironmentStillWinsOverWhatWasKept) {
    const fs::path own = folder / "own.ttf";
    Write(own, "a font of the player's");
    ScopedVariable named(desktop::kFontVariable, own.c_str());
    const desktop::FontFiles files = desktop::LocateFontsRemembered(memory);
    EXPECT_EQ(files.regular, own);
    EXPECT_FALSE(files.bold) << "fontconfig's bold never goes with a regular font of the environment";

    ScopedVariable namedBold(desktop::kBoldFontVariable, own.c_str());
    // The regular font's variable is cleared again, leaving only the bold one set. Then just the
    // bold is replaced and the regular still comes from the memory, unlike the case above, where a
    // named regular font drops the kept bold.
    ScopedVariable noNamedRegular(desktop::kFontVariable, nullptr);
    const desktop::FontFiles mixed = desktop::LocateFontsRemembered(memory);
    EXPECT_EQ(mixed.regular, regular);
    EXPECT_EQ(mixed.bold, own);
}

TEST_F(FontMemory, AnythingChangedSinceIsLookedUpAgainAndKeptAnew) {
    struct Case {
        const char* name;
        std::function<void(FontMemory&)> change;
    };
    // The first change grows the file from 12 to 20 bytes; the second keeps size and contents, so
    // only the file's time gives it away.
    const Case cases[] = {
        {"a file rewritten at another size", [](FontMemory& t) { Write(t.regular, "another regular font"); }},
        {"a file changed in place",
         [](FontMemory& t) {
             fs::last_write_time(t.bold, fs::last_write_time(t.bold) - std::chrono::hours(1));
         }},
        {"a file gone", [](FontMemory& t) { fs::remove(t.regular); }},
        {"another fontconfig setup", [](FontMemory&) { setenv("FONTCONFIG_FILE", "other-fonts.conf", 1); }},
        {"a memory cut short", [](FontMemory& t) { fs::resize_file(t.memory, fs::file_size(t.memory) - 3); }},
        {"a memory of another kind", [](FontMemory& t) { Write(t.memory, "doubloon-bay fonts 0\n"); }},
        {"an empty memory", [](FontMemory& t) { Write(t.memory, ""); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        unsetenv("FONTCONFIG_FILE");
        // Shows that the memory holds before the change; otherwise the refusal below could have
        // another cause.
        ASSERT_TRUE(desktop::RecallSystemFonts(memory));
        c.change(*this);
        EXPECT_FALSE(desktop::RecallSystemFonts(memory));
        // The lookup's answer is the system's own, and it is what the next start recalls.
        const desktop::FontFiles looked = desktop::LocateFontsRemembered(memory);
        // Asked while the case's change is still in force, so both lookups see the same
        // FONTCONFIG_FILE.
        const desktop::FontFiles system = desktop::LocateFonts(false);
        EXPECT_EQ(looked.regular, system.regular);
        EXPECT_EQ(looked.bold, system.bold);
        EXPECT_NE(looked.regular, regular);
        const auto kept = desktop::RecallSystemFonts(memory);
        // An answer is kept only when both fonts were found, so the expectation follows the
        // machine: without a system bold, nothing is recalled.
        EXPECT_EQ(kept.has_value(), !system.regular.empty() && system.bold.has_value());
        if (kept) {
            EXPECT_EQ(kept->regular, system.regular);
            EXPECT_EQ(kept->bold, system.bold);
        }
        Write(regular, "regular font");
        Write(bold, "bold font");
        // The fixture's own guard spans the whole test, so a variable set by one case must be
        // cleared here before the next.
        unsetenv("FONTCONFIG_FILE");
    }
}

TEST_F(FontMemory, AnAnswerWithAFileMissingIsNotKept) {
    // SetUp has already stored a good answer; it is removed so that the last check shows neither
    // refused call wrote a file.
    fs::remove(memory);
    EXPECT_FALSE(desktop::RememberSystemFonts(memory, {regular, std::nullopt}));
    // A path to a file that does not exist is refused just like a bold font that was not found.
    EXPECT_FALSE(desktop::RememberSystemFonts(memory, {folder / "no such font.ttf", bold}));
    EXPECT_FALSE(fs::exists(memory));
}

}  // namespace

#endif  // BAY_HAVE_DESKTOP
