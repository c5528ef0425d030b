#include "app/autoplay_run.h"

#include <csignal>

#include "platform/application.h"

namespace bay {

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

// SIGINT or SIGTERM during a headless game: the bot stops at the next frame, and the game saves
// and ends as a window closed before the end does (SDL turns them into a quit there).
volatile std::sig_atomic_t stopSignal = 0;

extern "C" void NoteStopSignal(int signal) { stopSignal = signal; }

// Catches the two signals for as long as it lives, then gives them back their former handlers.
class StopSignals {
public:
    StopSignals()
        : interrupt_(std::signal(SIGINT, NoteStopSignal)), terminate_(std::signal(SIGTERM, NoteStopSignal)) {}
    ~StopSignals() {
        std::signal(SIGINT, interrupt_);
        std::signal(SIGTERM, terminate_);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    void (*interrupt_)(int);
    void (*terminate_)(int);
};

}  // namespace

autoplay::BotOptions AutoplayOptions(const LaunchOptions& options) {
    autoplay::BotOptions o;
    o.seed = options.seed.value_or(1);
    o.stopAfterLevel = options.autoplay.value_or(0);
    return o;
}

int PlayHeadless(engine::Application& app, engine::FakeClock& clock, const autoplay::BotOptions& options,
                 std::FILE* out) {
    autoplay::Bot bot(app, clock, options, out);
    std::fprintf(out, "autoplay: seed %llu\n", static_cast<unsigned long long>(options.seed));
    app.LoadScreen(0);
    StopSignals signals;
    while (!bot.Finished() && !app.QuitRequested() && stopSignal == 0) {
        bot.BeforeFrame(kFrameSeconds);
        app.Frame(kFrameSeconds);
    }
    return ReportAutoplay(bot, !bot.Finished(), out);
}

int ReportAutoplay(const autoplay::Bot& bot, bool closedEarly, std::FILE* out) {
    if (closedEarly) {
        std::fprintf(out, "autoplay: stopped before the bot finished\n");
        std::fflush(out);
        std::fprintf(stderr,
                     "doubloon-bay: autoplay stopped before the bot finished (the game was closed, or SIGINT "
                     "or SIGTERM came)\n");
        return kExitAutoplayStopped;
    }
    std::fprintf(out, "autoplay: %s\n", bot.Outcome().c_str());
    std::fflush(out);
    if (bot.Result() != autoplay::BotResult::stuck) return kExitOk;
    if (out != stderr) std::fprintf(stderr, "doubloon-bay: autoplay %s\n", bot.Outcome().c_str());
    return kExitAutoplayStuck;
}

}  // namespace bay
