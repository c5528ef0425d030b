#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdio>
#include <exception>
#include <string>

#include "app/system_language.h"

namespace bay {

namespace {

// A seed is a whole number that fits 64 bits, written in decimal digits only: CLI11 would wrap
// "-1" and round an over-long number, and a seed that is not the one written cannot be replayed.
std::optional<std::uint64_t> ParseSeed(const std::string& text) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    std::uint64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

int UsageError(const std::string& message) {
    std::fprintf(stderr, "doubloon-bay: %s\n", message.c_str());
    return kExitUsage;
}

}  // namespace

std::variant<LaunchOptions, int> ParseCommandLine(int argc, char** argv) {
    LaunchOptions o;
    CLI::App cli{
        "Doubloon Bay: a pirate puzzle game.\n"
        "Without options it opens the game window. With --headless it runs the same game without\n"
        "a window or sound, driven by a scenario script (see docs/scenarios.md).",
        "doubloon-bay"};
    cli.set_version_flag("--version", std::string("doubloon-bay ") + BAY_VERSION);
    std::string dataDir, contentDir, language, script, screenshot, seed, saveJournal, exportFile, importFile,
        autoplay, traceFrames, renderer;
    auto* dataDirOption =
        cli.add_option(
               "--data-dir", dataDir,
               "Folder of the progress file (default: $DOUBLOON_BAY_DATA_DIR, else the XDG data folder)")
            ->type_name("DIR");
    auto* contentDirOption = cli.add_option("--content-dir", contentDir,
                                            "Folder of the game's content (default: " BAY_INSTALLED_CONTENT
                                            " beside the program"
#ifdef BAY_BUILD_TREE_CONTENT
                                            ", else the source tree it was built from"
#endif
                                            ", else $DOUBLOON_BAY_CONTENT)")
                                 ->type_name("DIR");
    auto* languageOption = cli.add_option("--lang", language,
                                          "Device language for a first start, e.g. uk or ru_RU (default: "
                                          "from LC_ALL, LC_MESSAGES, LANG)")
                               ->type_name("CODE");
    auto* seedOption =
        cli.add_option("--seed", seed, "Seed of the game's chance (default: a fresh one)")->type_name("N");
    cli.add_flag("--dev", o.developerMode, "Developer mode: the developer tools are available");
    cli.add_flag("--headless", o.headless,
                 "No window and no sound device; a scenario script drives the game");
    auto* scriptOption =
        cli.add_option("--script", script,
                       "Scenario script for --headless ('-' for standard input); implies --headless")
            ->type_name("FILE");
    auto* screenshotOption =
        cli.add_option(
               "--screenshot", screenshot,
               "Save a picture of the screen to FILE at the end (after the script, or once the first screen "
               "has settled) and quit")
            ->type_name("FILE");
    auto* autoplayOption =
        cli.add_option("--autoplay", autoplay,
                       "A bot plays the game, in the window or with --headless, up to and including level N "
                       "(default: on to the developer's letter); without --data-dir on a fresh progress file "
                       "that is removed at the end")
            ->type_name("[N]")
            ->expected(0, 1);
    cli.add_option(
           "--trace-frames", traceFrames,
           "Window only: write the start's steps, each shown frame's time, the first frame's and the "
           "peak memory to FILE ('-': standard error; see bench/README.md)")
        ->type_name("FILE");
    auto* rendererOption =
        cli.add_option("--renderer", renderer,
                       "What draws the window: gl, software or auto\n"
                       "(software when the GL driver draws in software,\n"
                       "as llvmpipe does; default: the settings file's\n"
                       "renderer line, else auto)")
            ->type_name("KIND");
    auto* exportOption =
        cli.add_option("--export", exportFile,
                       "Copy the progress file to FILE (a new file) and quit; safe while the game runs")
            ->type_name("FILE");
    auto* importOption =
        cli.add_option(
               "--import", importFile,
               "Make a copy of FILE, an exported progress file, the progress file and quit; the progress "
               "replaced is kept beside it. The game must not be running")
            ->type_name("FILE")
            ->excludes(exportOption);
    auto* saveJournalOption =
        cli.add_option(
               "--save-journal", saveJournal,
               "Testing: append every state of the progress to FILE before it is saved (scripts/killtest.sh)")
            ->type_name("FILE");
    cli.add_flag("--print-store", o.printStore,
                 "Testing: print the progress on one line, as --save-journal writes it, and quit");
    cli.footer(
        "Exit codes: 0 done, 1 a scenario line failed, 2 no display, 3 progress file locked, unusable or not "
        "saved,\n"
        "4 content or font missing, 5 export or import refused, 6 the autoplay bot got stuck, 64 bad command "
        "line.");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        int code = cli.exit(e);
        return code == 0 ? kExitOk : kExitUsage;
    }
    // An empty value given on purpose must not quietly mean "the default": for --data-dir that
    // would be the player's own progress file.
    for (auto* given : {dataDirOption, contentDirOption, languageOption, scriptOption, screenshotOption,
                        seedOption, exportOption, importOption, saveJournalOption}) {
        if (given->count() == 0) continue;
        if (given->as<std::string>().empty()) return UsageError(given->get_name() + " needs a value, not ''");
    }
    if (!dataDir.empty()) o.dataDir = dataDir;
    if (!contentDir.empty()) o.contentDir = contentDir;
    if (!language.empty()) {
        std::string code = LanguageOfLocale(language);
        if (code.empty()) {
            std::fprintf(stderr,
                         "doubloon-bay: --lang needs a language code such as en, ru or uk, not '%s'\n",
                         language.c_str());
            return kExitUsage;
        }
        o.language = code;
    }
    if (seedOption->count() > 0) {
        o.seed = ParseSeed(seed);
        if (!o.seed)
            return UsageError("--seed needs a whole number from 0 to 18446744073709551615, not '" + seed +
                              "'");
    }
    if (!script.empty()) {
        o.script = script;
        o.headless = true;
    }
    if (!screenshot.empty()) o.screenshot = screenshot;
    if (!traceFrames.empty()) o.traceFrames = traceFrames;
    if (rendererOption->count() > 0) {
        o.renderer = desktop::ParseRendererSetting(renderer);
        if (!o.renderer) return UsageError("--renderer is gl, software or auto, not '" + renderer + "'");
    }
    if (autoplayOption->count() > 0) {
        int last = 0;
        std::size_t used = 0;
        try {
            if (!autoplay.empty()) last = std::stoi(autoplay, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        if (!autoplay.empty() && (used != autoplay.size() || last < 1)) {
            std::fprintf(stderr, "doubloon-bay: --autoplay takes a level number of 1 or more, not '%s'\n",
                         autoplay.c_str());
            return kExitUsage;
        }
        if (o.script) {
            std::fprintf(stderr, "doubloon-bay: --autoplay and --script cannot be used together\n");
            return kExitUsage;
        }
        o.autoplay = last;
    }
    if (!exportFile.empty()) o.exportFile = exportFile;
    if (!importFile.empty()) o.importFile = importFile;
    if (!saveJournal.empty()) o.saveJournal = saveJournal;
    return o;
}

}  // namespace bay
