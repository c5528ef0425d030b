#include "app/headless.h"

#include <unistd.h>

#include <fstream>
#include <iostream>
#include <sstream>

#include "app/autoplay_run.h"
#include "app/launch.h"
#include "app/logs.h"
#include "app/scenario_runner.h"
#include "app/scenario_script.h"
#include "desktop/fonts.h"
#include "desktop/offscreen.h"
#include "desktop/sdl_session.h"

namespace bay {

namespace {

// Gives the commands of a script one at a time: a file is checked whole before anything runs,
// standard input is read as it comes (so a person can type at it).
class ScriptSource {
public:
    static std::optional<ScriptSource> Open(const LaunchOptions& options, std::string& error) {
        ScriptSource s;
        // Only a screenshot asked for: no commands at all, unless the script is "-".
        if (!options.script && options.screenshot) return s;
        if (!options.script || options.script->string() == "-") {
            s.name_ = "stdin";
            s.streaming_ = true;
            if (isatty(STDIN_FILENO))
                std::fprintf(stderr,
                             "doubloon-bay: reading scenario commands here; end with quit or Ctrl-D\n");
            return s;
        }
        s.name_ = options.script->string();
        std::error_code ec;
        if (std::filesystem::is_directory(*options.script, ec)) {
            error = "cannot read the scenario " + s.name_ + ": it is a folder";
            return std::nullopt;
        }
        std::ifstream in(*options.script, std::ios::binary);
        if (!in) {
            error = "cannot read the scenario " + s.name_;
            return std::nullopt;
        }
        // Read one byte past the limit to tell a script of exactly the limit from a longer one.
        std::string text(kMaxScriptBytes + 1, '\0');
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
        if (in.bad()) {
            error = "cannot read the scenario " + s.name_;
            return std::nullopt;
        }
        text.resize(static_cast<std::size_t>(in.gcount()));
        if (text.size() > kMaxScriptBytes) {
            error = s.name_ + ": a scenario holds at most " + std::to_string(kMaxScriptBytes) + " bytes";
            return std::nullopt;
        }
        auto parsed = ParseScenario(text);
        if (auto* e = std::get_if<ScenarioSyntaxError>(&parsed)) {
            error = s.name_ + ":" + std::to_string(e->line) + ": " + e->message;
            return std::nullopt;
        }
        s.commands_ = std::get<std::vector<ScenarioCommand>>(std::move(parsed));
        return s;
    }

    // The next command; empty at the end, or with `error` set for a bad line.
    std::optional<ScenarioCommand> Next(std::string& error) {
        if (!streaming_) {
            if (next_ >= commands_.size()) return std::nullopt;
            return commands_[next_++];
        }
        std::string line;
        while (std::getline(std::cin, line)) {
            auto parsed = ParseScenarioLine(line, ++lineNumber_);
            if (auto* e = std::get_if<ScenarioSyntaxError>(&parsed)) {
                error = name_ + ":" + std::to_string(e->line) + ": " + e->message;
                return std::nullopt;
            }
            if (auto* c = std::get_if<ScenarioCommand>(&parsed)) return *c;
        }
        return std::nullopt;
    }
    const std::string& Name() const { return name_; }

private:
    std::string name_;
    bool streaming_ = false;
    std::vector<ScenarioCommand> commands_;
    std::size_t next_ = 0;
    int lineNumber_ = 0;
};

}  // namespace

int RunHeadless(const LaunchOptions& options, const std::filesystem::path& content) {
    std::string error;
    auto script =
        options.autoplay ? std::optional<ScriptSource>(ScriptSource()) : ScriptSource::Open(options, error);
    if (!script) {
        std::fprintf(stderr, "doubloon-bay: %s\n", error.c_str());
        return kExitScenarioFailed;
    }

    TraceLog trace(stderr, !options.autoplay);
    engine::SystemClock systemClock;
    auto store = OpenProgressStore(options, trace, systemClock);
    if (!store) return kExitNoStore;

    // Pictures of the screen come from SDL's software renderer in memory: no display needed.
    desktop::SdlSession sdl(desktop::SdlSession::Use::offscreen);
    std::string fontProblem;
    desktop::FontLibrary fonts(sdl.Ok() ? desktop::UsableFonts(desktop::LocateFonts(), fontProblem)
                                        : desktop::LocateFonts());
    if (!fontProblem.empty()) trace.Error(fontProblem);
    if (!sdl.Ok()) trace.Error("No screenshots in this run: " + sdl.Error());
    if (!fonts.Usable()) trace.Error("No font found: screenshots will have no text (set DOUBLOON_BAY_FONT)");

    engine::Services services = CommonServices(options, std::move(store));
    // The wall clock starts at the real now, with this machine's offset, and moves only when the
    // scenario says.
    engine::UtcTime now = systemClock.UtcNow();
    auto offset = systemClock.ToLocal(now).time_since_epoch() - now.time_since_epoch();
    auto clock = std::make_unique<engine::FakeClock>(now, offset);
    auto* fakeClock = clock.get();
    services.clock = std::move(clock);
    services.log = std::make_unique<ForwardingLog>(trace);
    auto video = std::make_unique<engine::ScriptedVideoService>();
    auto* scriptedVideo = video.get();
    services.video = std::move(video);
    desktop::OffscreenCapture* capture = nullptr;
    if (sdl.Ok()) {
        auto owned = std::make_unique<desktop::OffscreenCapture>(
            static_cast<int>(engine::kReferenceWidth), static_cast<int>(engine::kReferenceHeight), fonts);
        capture = owned.get();
        services.capture = std::move(owned);
    }

    Game game(options, content, std::move(services));
    engine::Application& app = game.App();
    if (!ScreensUsable(app)) return kExitNoContent;
    if (capture) capture->Bind(app);
    if (options.autoplay) {
        int code = PlayHeadless(app, *fakeClock, AutoplayOptions(options), stdout);
        app.GetStore().Save();
        std::fflush(stdout);
        if (!ReportLostProgress(app.GetStore())) return code;
        return code == kExitOk ? kExitNoStore : code;
    }
    ScenarioRunner runner(app, *fakeClock, *scriptedVideo);

    int code = kExitOk;
    while (!runner.Finished()) {
        auto command = script->Next(error);
        if (!command) {
            if (!error.empty()) {
                std::fprintf(stderr, "doubloon-bay: %s\n", error.c_str());
                code = kExitScenarioFailed;
            }
            break;
        }
        std::printf("> %d: %s\n", command->line, command->source.c_str());
        std::fflush(stdout);
        auto problem = runner.Run(*command);
        std::fflush(stdout);  // the trace stays in order with the messages on standard error
        if (problem) {
            std::fprintf(stderr, "doubloon-bay: %s:%d: %s: %s\n", script->Name().c_str(), command->line,
                         command->source.c_str(), problem->c_str());
            code = kExitScenarioFailed;
            break;
        }
    }
    runner.Start();  // a script of seeds only, or none: the first screen is still shown
    if (runner.Finished()) std::printf("quit\n");
    if (code == kExitOk && options.screenshot) {
        if (app.CaptureScreen(*options.screenshot))
            std::printf("screenshot saved: %s\n", options.screenshot->c_str());
        else
            code = kExitScenarioFailed;
    }
    // Every end of a run is a normal quit for the player's progress: what the game set is kept.
    app.GetStore().Save();
    std::fflush(stdout);
    if (!ReportLostProgress(app.GetStore())) return code;
    return code == kExitOk ? kExitNoStore : code;
}

}  // namespace bay
