// doubloon-bay: the game in a window, or headless under a scenario script.
#include <optional>

#include "app/command_line.h"
#include "app/headless.h"
#include "app/launch.h"
#include "app/progress_transfer.h"
#include "app/save_journal.h"
#include "app/windowed.h"

int main(int argc, char** argv) {
    auto parsed = bay::ParseCommandLine(argc, argv);
    if (auto* code = std::get_if<int>(&parsed)) return *code;
    auto options = std::get<bay::LaunchOptions>(parsed);
    if (options.exportFile || options.importFile) return bay::RunProgressTransfer(options);
    if (options.printStore) return bay::PrintStoreState(options);
    auto content = bay::FindContentFolder(options.contentDir);
    if (!content) return bay::kExitNoContent;
    if (options.language && !bay::LanguageAvailable(*options.language, *content)) return bay::kExitUsage;
    std::optional<bay::ScratchFolder> scratch;
    if (options.autoplay) {
        // The bot's game repeats from its seed, which it prints; it plays on a folder of its own.
        if (!options.seed) options.seed = bay::FreshSeed();
        if (!options.dataDir) {
            scratch.emplace();
            if (!scratch->Path()) return bay::kExitNoStore;
            options.dataDir = *scratch->Path();
        }
    }
    return options.headless ? bay::RunHeadless(options, *content) : bay::RunWindowed(options, *content);
}
