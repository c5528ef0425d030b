#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include "desktop/renderer_choice.h"

namespace bay {

// What the player asked for on the command line.
struct LaunchOptions {
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> contentDir;  // the game's content folder, when given
    std::optional<std::string> language;              // the device language for a first start ("uk")
    std::optional<std::uint64_t> seed;
    bool developerMode = false;
    bool headless = false;
    std::optional<std::filesystem::path> script;  // "-" or none in headless mode: standard input
    std::optional<std::filesystem::path> screenshot;
    // The autoplay bot plays: up to and including this level, or 0 for on to the developer's letter.
    std::optional<int> autoplay;
    std::optional<std::filesystem::path> traceFrames;  // the window's frame times, for the benchmarks
    std::optional<desktop::RendererSetting> renderer;  // what draws the window, when asked for
    // Copy the progress file out, or make a copy of another one the progress file, and quit.
    std::optional<std::filesystem::path> exportFile;
    std::optional<std::filesystem::path> importFile;
    // For the kill test: every saved state is appended to this file first.
    std::optional<std::filesystem::path> saveJournal;
    // Print the progress store's state on one line and quit, starting no game.
    bool printStore = false;
};

// Either the options to start with, or an exit code when there is nothing to start (--help,
// --version, a bad option: the text has been printed already).
std::variant<LaunchOptions, int> ParseCommandLine(int argc, char** argv);

// Exit codes of the program.
inline constexpr int kExitOk = 0;
inline constexpr int kExitScenarioFailed = 1;  // a bad scenario line or a failed expectation
inline constexpr int kExitNoDisplay = 2;       // no display for the window
inline constexpr int kExitNoStore = 3;    // the progress file is locked, unusable, or the last save failed
inline constexpr int kExitNoContent = 4;  // the game's content folder or a font is missing
inline constexpr int kExitTransferFailed = 5;  // an export or import was refused or failed
inline constexpr int kExitAutoplayStuck = 6;   // the autoplay bot could not go on
// The autoplay bot was stopped before it finished: its window was closed, or SIGINT or SIGTERM came.
inline constexpr int kExitAutoplayStopped = 7;
inline constexpr int kExitUsage = 64;  // a bad command line

}  // namespace bay
