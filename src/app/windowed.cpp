#include "app/windowed.h"

#include <malloc.h>

#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <string_view>
#include <thread>

#include "app/autoplay_run.h"
#include "app/frame_trace.h"
#include "app/launch.h"
#include "app/logs.h"
#include "desktop/fonts.h"
#include "desktop/picture_jobs.h"
#include "desktop/pixel_cache.h"
#include "desktop/renderer_choice.h"
#include "desktop/sdl_audio.h"
#include "desktop/sdl_session.h"
#include "desktop/standin_video.h"
#include "desktop/url_opener.h"
#include "desktop/window.h"
#include "desktop/window_settings.h"
#include "menu/credits.h"
#include "platform/data_dir.h"

namespace bay {

namespace {

constexpr const char* kWindowTitle = "Doubloon Bay";
constexpr const char* kPictureCacheFolder = "pictures";
// The game time of the frame that builds the first screen, before the window's loop runs.
constexpr double kFirstFrameSeconds = 1.0 / 60.0;
// How long the sound device stays open after the last thing that could be heard: a player
// clicking through the menu with the music off keeps it, a menu left alone lets it rest.
constexpr double kSoundRestSeconds = 2.0;

// The settings file, or nothing (said once) when no folder for it can be found.
std::optional<std::filesystem::path> SettingsFile(engine::Log& log) {
    try {
        return engine::DefaultConfigFolder() / desktop::kSettingsFileName;
    } catch (const std::exception& e) {
        log.Error(std::string(e.what()) + " The window's place and size are not kept.");
        return std::nullopt;
    }
}

}  // namespace

int RunWindowed(const LaunchOptions& options, const std::filesystem::path& content) {
    // The window runs some twenty threads (the picture workers, the content reader, the software
    // renderer's own), and glibc would give each a malloc arena of its own that keeps what it
    // freed: a picture worker's arena alone holds several megabytes after rasterising. Two arenas
    // keep that memory shared; the threads that allocate much (the workers) do it outside frames.
    mallopt(M_ARENA_MAX, 2);
    if (!desktop::DisplayAvailable()) {
        PrintNoDisplay("neither DISPLAY nor WAYLAND_DISPLAY is set");
        return kExitNoDisplay;
    }
    std::optional<FrameTrace> trace;
    if (options.traceFrames) trace.emplace(*options.traceFrames);
    auto started = [&trace](std::string_view stage) {
        if (trace) trace->Start(stage);
    };
    // Everything the first picture does not need waits for nothing on the way to the renderer:
    // fontconfig looks for the font while SDL starts.
    auto fontFiles = std::async(std::launch::async, [] { return desktop::LocateFonts(); });
    engine::StderrLog log;
    engine::SystemClock storeClock;
    auto store = OpenProgressStore(options, log, storeClock);
    if (!store) return kExitNoStore;
    started("store");

    if (std::string spared = desktop::SpareTheShaderCacheAFullDisk(); !spared.empty()) log.Write(spared);
    desktop::SdlSession sdl(desktop::SdlSession::Use::window);
    if (!sdl.Ok()) {
        PrintNoDisplay(sdl.Error());
        return kExitNoDisplay;
    }
    started("sdl");
    std::string fontProblem;
    desktop::FontLibrary fonts(desktop::UsableFonts(fontFiles.get(), fontProblem));
    if (!fontProblem.empty()) log.Error(fontProblem);
    if (!fonts.Usable()) {
        std::fprintf(stderr,
                     "doubloon-bay: no font with Latin and Cyrillic letters was found. Install DejaVu Sans "
                     "(fonts-dejavu-core) or name a TrueType file in %s.\n",
                     desktop::kFontVariable);
        return kExitNoContent;
    }
    auto settingsFile = SettingsFile(log);
    desktop::WindowSettings settings;
    if (settingsFile) {
        std::string problem;
        settings = desktop::LoadWindowSettings(*settingsFile, problem);
        if (!problem.empty()) log.Error(problem);
    }
    // Pictures are made on worker threads and kept on disk for the next start; a finished one
    // wakes the window's loop.
    std::optional<desktop::PixelDiskCache> diskCache;
    if (auto folder = engine::DefaultCacheFolder()) diskCache.emplace(*folder / kPictureCacheFolder);
    desktop::PictureWorkers workers(desktop::DefaultPictureThreads(), std::move(diskCache),
                                    desktop::SendPictureReady);
    desktop::Window window(kWindowTitle, fonts, &workers, desktop::Window::Renderer::later,
                           settings.placement);
    if (!window.Opened()) {
        PrintNoDisplay(window.Error());
        return kExitNoDisplay;
    }
    started("window");

    engine::Services services = CommonServices(options, std::move(store));
    // The bot waits for its ship by moving the wall clock, so its game runs on a clock of its own.
    engine::FakeClock* botClock = nullptr;
    if (options.autoplay) {
        engine::UtcTime now = storeClock.UtcNow();
        auto offset = storeClock.ToLocal(now).time_since_epoch() - now.time_since_epoch();
        auto clock = std::make_unique<engine::FakeClock>(now, offset);
        botClock = clock.get();
        services.clock = std::move(clock);
    } else {
        services.clock = std::make_unique<engine::SystemClock>();
    }
    services.log = std::make_unique<ForwardingLog>(log);
    auto audio = std::make_unique<desktop::SdlAudio>(log);
    desktop::SdlAudio* sound = audio->Ok() ? audio.get() : nullptr;
    if (sound) services.audio = std::move(audio);
    services.urls =
        std::make_unique<desktop::LauncherUrlOpener>(log, "xdg-open", content / std::string(kOwnPagesFolder));
    auto capture = std::make_unique<desktop::WindowCapture>(window);
    auto* windowCapture = capture.get();
    services.capture = std::move(capture);
    // No advertising network on the desktop: the video buttons play the stand-in.
    auto video = std::make_unique<desktop::StandinVideoService>();
    auto* standinVideo = video.get();
    services.video = std::move(video);
    auto pictures = std::make_unique<desktop::WindowPictures>(workers, window.Scale());
    auto* windowPictures = pictures.get();
    services.pictures = std::move(pictures);

    // While the renderer starts (the graphics driver takes the longest of all), the content is
    // read, the first screen's pictures are set going on the workers and the first screen is built
    // by its first frame, so that the window's first frame only has to draw it.
    std::unique_ptr<Game> game;
    bool usable = false;
    std::thread reading([&] {
        game = std::make_unique<Game>(options, content, std::move(services));
        engine::Application& app = game->App();
        started("content");
        usable = ScreensUsable(app);
        if (!usable) return;
        app.PrepareScreen(0);
        windowCapture->Bind(app);
        standinVideo->Bind(app);
        if (sound)
            sound->SetSoundFinder(
                [&app](const std::string& clip) { return app.GetResources().SoundFile(clip); });
        app.LoadScreen(0);
        app.Frame(kFirstFrameSeconds);
        // What the build left over is free in this thread's malloc arena, where no later
        // allocation of the game looks for room: give it back.
        malloc_trim(0);
        started("first-screen");
    });
    // The renderer that suits the machine, from cheap signs (no graphics driver is started to
    // choose); GL's own name, read once it runs, is remembered for the next start.
    const auto choosing = std::chrono::steady_clock::now();
    const desktop::MachineView machine = desktop::MachineView::Current(desktop::CurrentVideoDriver());
    std::optional<std::filesystem::path> glMemory;
    if (auto folder = engine::DefaultCacheFolder()) glMemory = *folder / desktop::kGlMemoryFileName;
    std::string machineKey;
    desktop::RendererChoice choice = desktop::ChooseRenderer(
        options.renderer, settings.renderer, machine, [&]() -> std::optional<std::string> {
            machineKey = desktop::GlMachineKey(machine);
            return glMemory ? desktop::RecallGlRenderer(*glMemory, machineKey) : std::nullopt;
        });
    const double choiceMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - choosing).count();
    if (trace)
        trace->RendererChosen(desktop::RendererKindName(choice.kind), choice.source, choiceMs, choice.reason);
    const desktop::RendererKind chosen = choice.kind;
    bool rendering = desktop::StartChosenRenderer(window, choice, glMemory, machineKey);
    if (trace && !window.GlRenderer().empty()) trace->GlRenderer(window.GlRenderer());
    if (trace && rendering && choice.kind != chosen)
        trace->RendererChosen(desktop::RendererKindName(choice.kind), choice.source, 0.0, choice.reason);
    started("renderer");
    reading.join();
    if (!rendering) {
        PrintNoDisplay(window.Error());
        return kExitNoDisplay;
    }
    if (!usable) return kExitNoContent;
    windowPictures->Bind(window);

    engine::Application& app = game->App();
    if (trace) trace->Bind(app);
    std::optional<autoplay::Bot> bot;
    if (botClock) {
        bot.emplace(app, *botClock, AutoplayOptions(options), stdout);
        std::printf("autoplay: seed %llu\n", static_cast<unsigned long long>(*options.seed));
    }
    desktop::WindowRun run;
    if (sound) {
        if (trace)
            sound->WatchDevice([&trace](const desktop::SdlAudio::DeviceNote& note) {
                if (note.kind == desktop::SdlAudio::DeviceNote::Kind::mixed)
                    trace->SoundMixed(note.askedMsAgo, note.ms, note.woke);
                else
                    trace->SoundDevice(note.kind == desktop::SdlAudio::DeviceNote::Kind::wake);
            });
        sound->RestWhenSilent(kSoundRestSeconds);
        run.afterEvents = [sound] { sound->Rest(); };
    }
    run.screenshot = options.screenshot;
    run.stayAwake = bot.has_value();
    if (bot || trace)
        run.beforeFrame = [&bot, &trace](double dt) {
            if (trace) trace->FrameStarts();
            if (!bot) return true;
            bot->BeforeFrame(dt);
            return !bot->Finished();
        };
    if (trace)
        run.shown = [&trace, &workers] { trace->FrameShown(workers.Rasterised(), workers.FromDisk()); };
    // What a screen left behind (its tree, its template, its textures, the pictures rasterised for
    // it) is free in the malloc heaps but stays resident until given back: without this a session
    // of many levels grows by some megabytes a level played.
    run.screenSettled = [&trace] {
        const long long before = trace ? ResidentKb() : 0;
        const auto t0 = std::chrono::steady_clock::now();
        malloc_trim(0);
        if (trace)
            trace->ScreenSettled(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count(), before,
                ResidentKb());
    };
    window.Run(app, run);
    // A bot's game leaves the player's window settings as they were.
    if (settingsFile && !bot) {
        std::string problem;
        settings.placement = window.Placement();
        if (!desktop::SaveWindowSettings(*settingsFile, settings, problem))
            log.Error("The window's place and size were not kept: " + problem);
    }
    const int played = bot ? ReportAutoplay(*bot, !bot->Finished(), stdout) : kExitOk;
    return ReportLostProgress(app.GetStore()) ? kExitNoStore : played;
}

}  // namespace bay
