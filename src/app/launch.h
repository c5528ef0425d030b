#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "platform/application.h"
#include "platform/registry.h"

namespace bay {

// Where the game's content is: the folder given on the command line when there is one; else the
// first of ../share/doubloon-bay beside the program (as installed), the source tree the program
// was built from (when built with it), and $DOUBLOON_BAY_CONTENT that holds the screens. Empty,
// with a message naming every place looked in, when none does.
std::optional<std::filesystem::path> FindContentFolder(
    const std::optional<std::filesystem::path>& commandLineFolder);

// The languages the content has texts in ("en", "ru"): those of its list of languages
// (Localization/Languages) that have their folder of tables ("en_US"), sorted.
std::vector<std::string> ContentLanguages(const std::filesystem::path& content);

// Whether the content has texts in `language` (a code such as "ru"); otherwise says which
// languages it has, as a refusal of --lang, and gives false.
bool LanguageAvailable(const std::string& language, const std::filesystem::path& content);

// Where one of the player's documents (scenarios.md, save-format.md) is for this copy of the
// program: in share/doc/doubloon-bay beside it as installed, else in the source tree it was built
// from (when built with it). Where the installed copy would have it when neither holds it.
std::filesystem::path DocumentPath(const std::string& document);

// Opens the player's progress file, or prints why it cannot (another copy holds it, no
// permission...) and gives nothing. `log` and `clock` must outlive the store.
std::unique_ptr<engine::ProgressStore> OpenProgressStore(const LaunchOptions& options, engine::Log& log,
                                                         const engine::Clock& clock);

// The services every front end shares: the store given, a seeded random source, the device
// language and date culture. The front end adds its clock, log, sound, capture and so on.
engine::Services CommonServices(const LaunchOptions& options, std::unique_ptr<engine::ProgressStore> store);

// One running game and the registry it was built with.
class Game {
public:
    Game(const LaunchOptions& options, const std::filesystem::path& content, engine::Services services);
    engine::Application& App() { return *app_; }

private:
    engine::ComponentRegistry registry_;
    std::unique_ptr<engine::Application> app_;
};

// After the quit's save: when it failed, says on standard error that the progress since the last
// good save is lost, and why, and gives true (the program then exits with kExitNoStore).
bool ReportLostProgress(const engine::ProgressStore& store);

// Whether both of the game's screens were found usable; otherwise prints what is wrong with the
// screen files (each with its file, line and reason) and gives false: the game cannot start.
bool ScreensUsable(const engine::Application& app);

// A progress folder of its own for a bot's game, so that the bot never plays on the player's
// progress: a fresh folder under the system's temporary folder, removed with this object.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    // Empty when it could not be made (the reason is printed).
    const std::optional<std::filesystem::path>& Path() const { return path_; }

private:
    std::optional<std::filesystem::path> path_;
};

// A fresh seed for the game's chance when the command line names none.
std::uint64_t FreshSeed();

// Explains that there is no display and how to run the game without one.
void PrintNoDisplay(const std::string& reason);

}  // namespace bay
