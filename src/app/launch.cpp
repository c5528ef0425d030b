/*
 * Gathers what a front end needs to start and end a game: the content folder, the progress store,
 * the shared services, and messages for the player when one of these fails. A front end takes the
 * folder from FindContentFolder and the store from OpenProgressStore, moves the store into
 * CommonServices, completes the services and builds a Game from them. ScreensUsable is then asked
 * before play, and ReportLostProgress after the last save. Failures are printed to standard error
 * and returned as an empty value or a bool, which leaves the exit code to the caller.
 */
#include "app/launch.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "app/save_journal.h"
#include "app/system_language.h"
#include "core/app_settings.h"
#include "core/languages.h"
#include "core/screens.h"
#include "core/stored_counts.h"
#include "game/registration.h"
#include "platform/data_dir.h"
#include "platform/sqlite_store.h"

namespace bay {

namespace fs = std::filesystem;

namespace {

constexpr const char* kContentVariable = "DOUBLOON_BAY_CONTENT";

// One place the content may be, and how to name it in a message.
struct ContentPlace {
    fs::path folder;
    // Not owned: the text has to outlive the place, as the literals and the constant used here do.
    const char* origin;
};

// The file of the running program, resolved through links; empty when the system cannot say.
fs::path ExecutableFile() {
    std::error_code ec;
    fs::path file = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : file;
}

// A Scenes folder is the whole test; the files in it are not looked at. With the error code, a
// path that cannot be examined counts as holding nothing instead of throwing.
bool HoldsContent(const fs::path& folder) {
    std::error_code ec;
    return fs::is_directory(folder / "Scenes", ec);
}

// Works on the text of the path alone, so it also serves for folders that do not exist and are
// only named in a message. For example, "/opt/bay/bin/../share" becomes "/opt/bay/share".
fs::path Tidy(const fs::path& folder) {
    std::error_code ec;
    fs::path absolute = fs::absolute(folder, ec);
    return (ec ? folder : absolute).lexically_normal();
}

}  // namespace

std::vector<std::string> ContentLanguages(const fs::path& content) {
    std::vector<std::string> languages;
    std::ifstream file(content / (std::string(kLanguageListPath) + ".xml"), std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    // The game itself reports what is wrong with the list when it starts.
    const LanguageList list = LanguageList::Parse(text.str(), kLanguageListPath);
    std::error_code ec;
    for (const Language& language : list.All()) {
        // A language that is listed but has no folder of tables is left out, so being in the list
        // alone does not make it available.
        if (!fs::is_directory(content / "Localization" / language.code, ec)) continue;
        std::string code = LanguageOfLocale(language.code);
        if (!code.empty()) languages.push_back(code);
    }
    // Two locales of one language can give the same short code. unique drops only neighbours that
    // are equal, so the sort has to come first.
    std::sort(languages.begin(), languages.end());
    languages.erase(std::unique(languages.begin(), languages.end()), languages.end());
    return languages;
}

bool LanguageAvailable(const std::string& language, const fs::path& content) {
    const std::vector<std::string> known = ContentLanguages(content);
    if (std::find(known.begin(), known.end(), language) != known.end()) return true;
    std::string list;
    for (const auto& code : known) list += (list.empty() ? "" : ", ") + code;
    std::fprintf(stderr, "doubloon-bay: --lang %s: the game has no texts in that language; it has: %s\n",
                 language.c_str(), list.empty() ? "none" : list.c_str());
    return false;
}

fs::path DocumentPath(const std::string& document) {
    std::error_code ec;
    // Tried in order: beside the program, then the build tree when compiled in. The last path is
    // returned without a check, so the caller always has a place to name.
    if (fs::path program = ExecutableFile(); !program.empty()) {
        fs::path beside = (program.parent_path() / BAY_INSTALLED_DOCS_BESIDE / document).lexically_normal();
        if (fs::is_regular_file(beside, ec)) return beside;
    }
#ifdef BAY_BUILD_TREE_DOCS
    if (fs::path source = fs::path(BAY_BUILD_TREE_DOCS) / document; fs::is_regular_file(source, ec))
        return source;
#endif
    return fs::path(BAY_INSTALLED_DOCS) / document;
}

std::optional<fs::path> FindContentFolder(const std::optional<fs::path>& commandLineFolder) {
    // A folder named on the command line is final: when it holds no content the search ends here,
    // so the player never gets other content than what was asked for. An empty path counts as not
    // given.
    if (commandLineFolder && !commandLineFolder->empty()) {
        if (HoldsContent(*commandLineFolder)) return Tidy(*commandLineFolder);
        std::fprintf(
            stderr,
            "doubloon-bay: no game content in %s (given with --content-dir; it needs a Scenes folder).\n",
            Tidy(*commandLineFolder).c_str());
        return std::nullopt;
    }
    // The installed layout first, so that an installed or moved copy never reads another tree.
    std::vector<ContentPlace> places;
    if (fs::path program = ExecutableFile(); !program.empty())
        places.push_back({program.parent_path() / BAY_INSTALLED_CONTENT,
                          "where an installed copy keeps it, beside the program"});
#ifdef BAY_BUILD_TREE_CONTENT
    places.push_back({BAY_BUILD_TREE_CONTENT, "the source tree it was built from"});
#endif
    // Added last, so the environment is used only when neither the installed copy nor a
    // compiled-in source tree holds content.
    if (const char* fromEnvironment = std::getenv(kContentVariable); fromEnvironment && *fromEnvironment)
        places.push_back({fromEnvironment, kContentVariable});
    for (const ContentPlace& place : places)
        if (HoldsContent(place.folder)) return Tidy(place.folder);

    std::string looked;
    for (const ContentPlace& place : places)
        looked += "\n  " + Tidy(place.folder).string() + " (" + place.origin + ")";
    std::fprintf(stderr,
                 "doubloon-bay: no game content found (a folder with a Scenes folder); looked in:%s\n"
                 "doubloon-bay: give the content folder with --content-dir DIR or in %s.\n",
                 looked.c_str(), kContentVariable);
    return std::nullopt;
}

std::unique_ptr<engine::ProgressStore> OpenProgressStore(const LaunchOptions& options, engine::Log& log,
                                                         const engine::Clock& clock) {
    // Whatever is thrown while the store is opened, wrapped or repaired ends as a printed message
    // and a null result. A lock has its own branch, which prints the error's text without calling
    // the file unusable.
    try {
        fs::path file = engine::ResolveStorePath(options.dataDir);
        std::unique_ptr<engine::ProgressStore> store =
            std::make_unique<engine::SqliteStore>(file, log, clock);
        if (options.saveJournal) {
            // The journal takes over the opened store and stands in its place, so later saves go
            // through it. When it cannot be written, returning here destroys both, and the game
            // does not start without the journal that was asked for.
            auto journalled = std::make_unique<JournalingStore>(std::move(store), *options.saveJournal);
            if (!journalled->Usable()) {
                std::fprintf(stderr, "doubloon-bay: cannot write the save journal %s\n",
                             options.saveJournal->c_str());
                return nullptr;
            }
            store = std::move(journalled);
        }
        // Through the journal, so that a repaired start is one of the states it lists.
        if (ClampStoredCounts(*store, log)) store->Save();
        // The counts have been put in range by now, and a save was made only if ClampStoredCounts
        // reported a change.
        return store;
    } catch (const engine::StoreLockedError& e) {
        std::fprintf(stderr, "doubloon-bay: %s\n", e.what());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "doubloon-bay: cannot use the progress file: %s\n", e.what());
    }
    return nullptr;
}

engine::Services CommonServices(const LaunchOptions& options, std::unique_ptr<engine::ProgressStore> store) {
    engine::Services s;
    s.store = std::move(store);
    // The optional is tested, not the number, so a given seed of 0 is used as it stands.
    std::uint64_t seed = options.seed ? *options.seed : FreshSeed();
    s.random = std::make_unique<engine::SeededRandom>(seed);
    s.systemLanguage = options.language ? *options.language : SystemLanguageFromEnvironment();
    s.culture = engine::DateText::CultureFromEnvironment();
    return s;
}

// The components are registered before the application is built from the registry. registry_ is
// declared before app_, so it also outlives the application when the game is destroyed.
Game::Game(const LaunchOptions& options, const fs::path& content, engine::Services services) {
    RegisterGameComponents(registry_);
    app_ = std::make_unique<engine::Application>(registry_, content, std::move(services));
    auto& settings = app_->State<AppSettings>();
    settings.developerMode = options.developerMode;
    settings.headless = options.headless;
}

bool ReportLostProgress(const engine::ProgressStore& store) {
    // This reads the outcome of the latest save, so the caller has to save first.
    auto error = store.LastSaveError();
    if (!error) return false;
    std::fprintf(stderr,
                 "doubloon-bay: the progress could not be saved at the end (%s); what was played since "
                 "the last successful save is lost.\n",
                 error->c_str());
    return true;
}

bool ScreensUsable(const engine::Application& app) {
    // Screens are found by index, so the count has to reach past the higher of the two: with
    // indexes 0 and 1, two screens are needed.
    constexpr std::size_t kScreensNeeded = std::max(kMenuScreen, kGameScreen) + 1;
    if (app.ScreenNames().size() >= kScreensNeeded) return true;
    std::fprintf(stderr, "doubloon-bay: the game's screens are missing or damaged (%zu of %zu usable):\n",
                 app.ScreenNames().size(), kScreensNeeded);
    for (const auto& problem : app.ContentProblems()) std::fprintf(stderr, "  %s\n", problem.c_str());
    // A screen whose file is simply not there leaves no problem of its own to list.
    if (app.ContentProblems().empty())
        for (std::size_t index = app.ScreenNames().size(); index < kScreensNeeded; ++index)
            std::fprintf(stderr, "  Scenes: no screen has index %zu (a file Scenes/NAME.xml with <scene index=\"%zu\">)\n",
                         index, index);
    return false;
}

std::uint64_t FreshSeed() {
    // Each draw gives 32 bits. The first is widened before the shift, so it fills the upper half,
    // and the second fills the lower: draws of 1 and 2 give 0x100000002.
    return (static_cast<std::uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}();
}

ScratchFolder::ScratchFolder() {
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / "doubloon-bay-autoplay-XXXXXX").string();
    // mkdtemp makes the folder and writes its real name over the six X's, so the pattern has to be
    // a writable string and holds the final path afterwards.
    if (!mkdtemp(pattern.data())) {
        std::fprintf(stderr, "doubloon-bay: cannot make a progress folder for the bot under %s: %s\n",
                     base.c_str(), std::strerror(errno));
        // path_ stays empty, which tells the caller of the failure and leaves the destructor
        // nothing to remove.
        return;
    }
    path_ = fs::path(pattern);
}

ScratchFolder::~ScratchFolder() {
    std::error_code ec;
    // The error code keeps a failed removal from throwing out of the destructor, which would end
    // the program.
    if (path_) fs::remove_all(*path_, ec);
}

void PrintNoDisplay(const std::string& reason) {
    // The path made by DocumentPath is a temporary that lives until this whole statement ends, so
    // its c_str() is valid during the print.
    std::fprintf(stderr,
                 "doubloon-bay: there is no display to open the game window on (%s).\n"
                 "doubloon-bay: start it from a desktop session, or run the game without a window, driven "
                 "by a scenario:\n"
                 "  doubloon-bay --headless --script my-game.txt\n"
                 "  echo tree | doubloon-bay --headless\n"
                 "doubloon-bay: %s describes the scenario commands.\n",
                 reason.c_str(), DocumentPath("scenarios.md").c_str());
}

}  // namespace bay
