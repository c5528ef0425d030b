#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

// Where the progress file lives. A folder given on the command line or in the environment holds
// the file directly; the default follows the XDG base directory rules.
inline constexpr std::string_view kStoreFileName = "progress.db";
inline constexpr std::string_view kGameDataFolderName = "doubloon-bay";
inline constexpr std::string_view kDataDirVariable = "DOUBLOON_BAY_DATA_DIR";

// $XDG_DATA_HOME/doubloon-bay/progress.db, else $HOME/.local/share/doubloon-bay/progress.db (the
// account's home folder when HOME is unset). An empty or relative XDG_DATA_HOME is ignored, as
// the XDG rules ask. Throws std::runtime_error when no home folder can be found.
std::filesystem::path DefaultStorePath();

// The folder of the game's settings (the window's size and place): $XDG_CONFIG_HOME/doubloon-bay,
// else $HOME/.config/doubloon-bay. Never the progress file's folder: settings belong to the
// machine, progress to the player. Throws std::runtime_error when no home folder can be found.
std::filesystem::path DefaultConfigFolder();

// The command-line folder wins, then the folder in DOUBLOON_BAY_DATA_DIR, then the default. An
// empty value counts as not given; a relative folder is taken from the current folder.
std::filesystem::path ResolveStorePath(const std::optional<std::filesystem::path>& commandLineFolder);

// The game's folder of things it can make again (rasterised pictures): $XDG_CACHE_HOME/doubloon-bay,
// else $HOME/.cache/doubloon-bay; empty when there is no home folder to put it in.
std::optional<std::filesystem::path> DefaultCacheFolder();

}  // namespace engine
