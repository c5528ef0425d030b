#include "app/autoplay_run.h"

#include "platform/application.h"

namespace bay {

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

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
    while (!bot.Finished() && !app.QuitRequested()) {
        bot.BeforeFrame(kFrameSeconds);
        app.Frame(kFrameSeconds);
    }
    return ReportAutoplay(bot, !bot.Finished(), out);
}

int ReportAutoplay(const autoplay::Bot& bot, bool closedEarly, std::FILE* out) {
    if (closedEarly) {
        std::fprintf(out, "autoplay: the game was closed before the bot finished\n");
        std::fflush(out);
        return kExitAutoplayStuck;
    }
    std::fprintf(out, "autoplay: %s\n", bot.Outcome().c_str());
    std::fflush(out);
    if (bot.Result() != autoplay::BotResult::stuck) return kExitOk;
    if (out != stderr) std::fprintf(stderr, "doubloon-bay: autoplay %s\n", bot.Outcome().c_str());
    return kExitAutoplayStuck;
}

}  // namespace bay
