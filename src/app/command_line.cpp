/*
 * Turns the program's arguments into LaunchOptions, or into an exit code when no game is to start.
 * ParseCommandLine first refuses values given to flags, then lets CLI11 read the arguments, mostly
 * into plain strings, and last checks those strings and moves them into the optional fields, so
 * that an unset field means the option was not given. Help is laid out by HelpFormatter from the
 * options registered with the parser, so a new option appears in it by itself. Bad input ends with
 * a message on standard error and kExitUsage.
 */
#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/launch.h"
#include "app/system_language.h"

namespace bay {

namespace {

// A seed is a whole number that fits 64 bits, written in decimal digits only: CLI11 would wrap
// "-1" and round an over-long number, and a seed that is not the one written cannot be replayed.
std::optional<std::uint64_t> ParseSeed(const std::string& text) {
    // With only digits let through, the one thing left for from_chars to refuse is a number too
    // large: 18446744073709551616 is one past the limit and gives no seed.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    std::uint64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Returns the exit code it stands for, so a caller can print and leave in one return statement.
int UsageError(const std::string& message) {
    std::fprintf(stderr, "doubloon-bay: %s\n", message.c_str());
    return kExitUsage;
}

constexpr std::size_t kHelpWidth = 80;
// Must stay below kHelpWidth: the difference, 56 characters here, is the width left for the
// descriptions.
constexpr std::size_t kOptionColumn = 24;  // where the descriptions start

// `text` broken into lines of at most `width` characters at its spaces (a word longer than a line
// stands alone on its line). Letters beyond ASCII count by their bytes, so a line is never wider.
std::vector<std::string> Wrap(const std::string& text, std::size_t width) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        std::string word = text.substr(start, end - start);
        // Steps over the space. After the last word this lands beyond the end of the text, which
        // ends the loop.
        start = end + 1;
        // Two spaces in a row, or one at the start, give an empty word; skipping it keeps stray
        // blanks out of the lines.
        if (word.empty()) continue;
        // The 1 is the space that would join the word on. At width 10, "save and" followed by
        // "quit" would need 8 + 1 + 4 = 13, so "quit" starts a new line. An empty line takes any
        // word, which is how an overlong one gets through.
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// Every text beside the options' own: what the program is, and how it ends.
struct HelpTexts {
    // The intro and outro are wrapped to the full width; each exit code is a pair of the number as
    // text and its meaning.
    std::string intro;
    std::vector<std::pair<std::string, std::string>> exitCodes;
    std::string outro;
};

// The help laid out from the options the parser holds, so that it names each of them as it takes
// it, within 80 columns.
class HelpFormatter final : public CLI::FormatterBase {
public:
    explicit HelpFormatter(HelpTexts texts) : texts_(std::move(texts)) {}
    // CLI11 calls this when help is asked for. The name and mode it passes are ignored, since the
    // program has no subcommands and one form of help.
    std::string make_help(const CLI::App* app, std::string, CLI::AppFormatMode) const override {
        std::string out = "Usage: doubloon-bay [OPTION...]\n";
        for (const auto& line : Wrap(texts_.intro, kHelpWidth)) out += line + "\n";
        out += "\nOptions:\n";
        for (const CLI::Option* option : app->get_options()) {
            // Asks for all the names of an option, which come joined by bare commas: "-h,--help"
            // becomes "-h, --help". The search goes on two characters further, past the inserted
            // space, so the same comma is not found again.
            std::string names = option->get_name(false, true);
            for (std::size_t at = names.find(','); at != std::string::npos; at = names.find(',', at + 2))
                names.replace(at, 1, ", ");
            std::string head = "  " + names;
            if (!option->get_type_name().empty()) head += " " + option->get_type_name();
            out += Column(head, option->get_description(), kOptionColumn);
        }
        out += "\nExit codes:\n";
        // The codes are short, so their meanings start at column 7 and have 73 characters to a
        // line.
        for (const auto& [code, meaning] : texts_.exitCodes) out += Column("  " + code, meaning, 7);
        out += "\n";
        for (const auto& line : Wrap(texts_.outro, kHelpWidth)) out += line + "\n";
        return out;
    }

private:
    // `head` with `text` wrapped into the column from `column` on, below it when `head` is wider.
    static std::string Column(std::string head, const std::string& text, std::size_t column) {
        std::string out;
        // One character is kept for a space between head and text: at column 24 a head of 23 fits,
        // while one of 24 gets a line of its own.
        if (head.size() + 1 > column) {
            out += head + "\n";
            head.clear();
        }
        for (const auto& line : Wrap(text, kHelpWidth - column)) {
            // Pads the head with blanks up to the column: "  --lang CODE" is 13 wide and gets 11
            // more. After the first line the head is empty, so the following lines are indented by
            // blanks alone.
            head.resize(column, ' ');
            out += head + line + "\n";
            head.clear();
        }
        return out;
    }
    HelpTexts texts_;
};

// The options that take no value; "--help=x" would otherwise be taken as a help request or a
// truth value for the flag.
bool RefuseFlagValues(int argc, char** argv) {
    // Runs over the raw arguments before the parser sees them. The flags are listed by hand, so a
    // new flag without a value has to be added here as well as to the parser.
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // After a bare "--" the arguments are no longer options, so they are not looked at.
        if (argument == "--") break;
        for (const char* flag : {"--help", "-h", "--version", "--dev", "--headless", "--print-store"}) {
            // A search from the back limited to position 0 is a test of the beginning. With the
            // "=" included, "--dev=1" is refused while "--dev" alone passes.
            if (argument.rfind(std::string(flag) + "=", 0) == 0) {
                UsageError(std::string(flag) + " takes no value, not '" + argument + "'");
                return true;
            }
        }
    }
    return false;
}

}  // namespace

// The int in the result is an exit code and means that the text for it is already printed; the
// caller should just quit with it. The order of the checks decides which message a line with
// several mistakes gets.
std::variant<LaunchOptions, int> ParseCommandLine(int argc, char** argv) {
    LaunchOptions o;
    if (RefuseFlagValues(argc, argv)) return kExitUsage;
    CLI::App cli{"Doubloon Bay, a pirate puzzle game", "doubloon-bay"};
    cli.set_help_flag("-h,--help", "Print this help and quit");
    cli.set_version_flag("--version", std::string("doubloon-bay ") + BAY_VERSION,
                         "Print the version and quit");
    // Every refusal of the parser in the program's own voice, with where to look.
    cli.failure_message([](const CLI::App*, const CLI::Error& e) {
        return "doubloon-bay: " + std::string(e.what()) + " (see doubloon-bay --help)\n";
    });
    // These take the values as written. Checking them after the parse lets an absent option be
    // told from an empty one, and lets a bad value be quoted in the message.
    std::string dataDir, contentDir, language, script, screenshot, seed, saveJournal, exportFile, importFile,
        autoplay, traceFrames, renderer;
    auto* dataDirOption = cli.add_option("--data-dir", dataDir,
                                         "Folder of the progress file (default: $DOUBLOON_BAY_DATA_DIR, else "
                                         "$XDG_DATA_HOME/doubloon-bay, else ~/.local/share/doubloon-bay)")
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
                                          "Language of a first start, one of the game's: en or ru (ru_RU "
                                          "also does; default: from LC_ALL, LC_MESSAGES, LANG)")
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
    // The value may be left out: a bare --autoplay counts as given but leaves the string empty,
    // and the check further down tells the two apart by the option's count.
    auto* autoplayOption =
        cli.add_option("--autoplay", autoplay,
                       "A bot plays the game, in the window or with --headless, up to and including level N "
                       "(default: on to the developer's letter); without --data-dir on a fresh progress file "
                       "that is removed at the end")
            ->type_name("[N]")
            ->expected(0, 1);
    cli.add_option(
           "--trace-frames", traceFrames,
           "Window only, for the benchmarks: write the start's steps, each shown frame's time and the "
           "peak memory to FILE ('-': standard error)")
        ->type_name("FILE");
    auto* rendererOption =
        cli.add_option("--renderer", renderer,
                       "What draws the window: gl, software or auto (software when the GL driver draws "
                       "in software, as llvmpipe does; default: the settings file's renderer line, else "
                       "auto)")
            ->type_name("KIND");
    auto* exportOption =
        cli.add_option("--export", exportFile,
                       "Copy the progress file to FILE (a new file) and quit; safe while the game runs")
            ->type_name("FILE");
    // Excluding the export option makes the parser itself refuse a line that has both.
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
               "Testing: append every state of the progress to FILE before it is saved (the kill test)")
            ->type_name("FILE");
    cli.add_flag("--print-store", o.printStore,
                 "Testing: print the progress on one line, as --save-journal writes it, and quit");
    HelpTexts texts;
    texts.intro =
        "Doubloon Bay, a pirate puzzle game. Without options it opens the game window. With --headless "
        "the same game runs without a window "
        "or sound, driven by a scenario script; " +
        DocumentPath("scenarios.md").string() + " describes its commands.";
    texts.exitCodes = {
        {"0",
         "done: the game quit (Escape, its window closed, SIGINT or SIGTERM), the script ran to its "
         "end, the bot reached its goal, or an export or import was made"},
        {"1", "a scenario line was wrong or failed, or the screenshot was not saved"},
        {"2", "no display to open the window on"},
        {"3", "the progress file is locked by another copy or unusable, or the last save failed"},
        {"4", "the game's content or a font is missing, or its screens are damaged"},
        {"5", "an export or import was refused or failed"},
        {"6", "the autoplay bot got stuck and could not go on"},
        {"7", "the autoplay bot was stopped before it finished: its window closed, or SIGINT or SIGTERM"},
        {"64", "a bad command line"},
    };
    texts.outro =
        "A headless scenario stopped by a signal ends as the signal ends it (128 + its number); the "
        "progress is saved on every change. The manual: man 6 doubloon-bay.";
    // Has to be set before the parse, because a request for help is answered from within the
    // parse's error path below.
    cli.formatter(std::make_shared<HelpFormatter>(std::move(texts)));
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 reports --help and --version as exceptions too. Its exit call prints the fitting
        // text and gives 0 for those two; its various codes for real errors all become kExitUsage.
        int code = cli.exit(e);
        return code == 0 ? kExitOk : kExitUsage;
    }
    // An empty value given on purpose must not quietly mean "the default": for --data-dir that
    // would be the player's own progress file.
    for (auto* given : {dataDirOption, contentDirOption, languageOption, scriptOption, screenshotOption,
                        seedOption, exportOption, importOption, saveJournalOption}) {
        // An option that was not given also has an empty string, so the count is tested first.
        // --autoplay is left out of this list because its empty value has a meaning.
        if (given->count() == 0) continue;
        if (given->as<std::string>().empty()) return UsageError(given->get_name() + " needs a value, not ''");
    }
    if (!dataDir.empty()) o.dataDir = dataDir;
    if (!contentDir.empty()) o.contentDir = contentDir;
    if (!language.empty()) {
        // Reduces a locale to a language code, ru_RU to ru for one; an empty result means the text
        // names no language the game can use.
        std::string code = LanguageOfLocale(language);
        if (code.empty()) {
            return UsageError("--lang needs a language code such as en or ru, not '" + language + "'");
        }
        o.language = code;
    }
    if (seedOption->count() > 0) {
        o.seed = ParseSeed(seed);
        // The option was given here, so an empty optional can only mean that ParseSeed refused its
        // text.
        if (!o.seed)
            return UsageError("--seed needs a whole number from 0 to 18446744073709551615, not '" + seed +
                              "'");
    }
    if (!script.empty()) {
        o.script = script;
        // A script is enough to run without a window, even when --headless was not written. A "-"
        // is stored as it is, as a path.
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
        // Receives how many characters stoi read. For "5x" it reads 5 and stops after one of two
        // characters, so the sizes differ and the text is refused; "abc" or a number too large for
        // an int throws and is refused too.
        std::size_t used = 0;
        try {
            // Without a value last stays 0, which stands for playing on to the developer's letter.
            // A written 0 does not pass the check below, so the two cannot be confused.
            if (!autoplay.empty()) last = std::stoi(autoplay, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        if (!autoplay.empty() && (used != autoplay.size() || last < 1)) {
            return UsageError("--autoplay takes a level number of 1 or more, not '" + autoplay + "'");
        }
        // Looks at the field set from --script above, so this test has to stay after that
        // assignment.
        if (o.script) {
            return UsageError("--autoplay and --script cannot be used together");
        }
        o.autoplay = last;
    }
    if (!exportFile.empty()) o.exportFile = exportFile;
    if (!importFile.empty()) o.importFile = importFile;
    if (!saveJournal.empty()) o.saveJournal = saveJournal;
    return o;
}

}  // namespace bay
