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
#include "platform/background_task.h"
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

// One run of the game in a window. The members are declared in the order they are made and
// each uses only those above it; they go in the reverse order, so nothing outlives what it uses:
// the game (which holds the window's capture, the workers' pictures and the log) goes before the
// window, the window before the picture workers, the workers before SDL, SDL before the log.
class WindowedSession {
public:
    WindowedSession(const LaunchOptions& options, const std::filesystem::path& content)
        : options_(options), content_(content) {}
    // The exit code.
    int Run();

private:
    // Up to a window whose renderer draws the first screen; an exit code when it cannot be had.
    std::optional<int> Start();
    // The front end's services for the game: its clock, log, sound, pages, capture, video and
    // pictures, beside the shared ones. Keeps pointers to those the start binds to the game.
    engine::Services FrontEndServices(std::unique_ptr<engine::ProgressStore> store);
    // Reads the content and builds the first screen by its first frame (on its own thread).
    void BuildFirstScreen();
    // Chooses the renderer and starts it: false when none starts.
    bool StartRenderer();
    int Play();
    void Staged(std::string_view stage) {
        if (trace_) trace_->Start(stage);
    }

    const LaunchOptions& options_;
    const std::filesystem::path content_;
    std::optional<FrameTrace> trace_;
    engine::StderrLog log_;
    engine::SystemClock storeClock_;
    std::optional<desktop::SdlSession> sdl_;
    std::optional<desktop::FontLibrary> fonts_;
    std::optional<std::filesystem::path> settingsFile_;
    desktop::WindowSettings settings_;
    std::optional<desktop::PictureWorkers> workers_;
    std::optional<desktop::Window> window_;
    // The game's services, until the start hands them over; the front end keeps a pointer to
    // those it binds to the game or reads afterwards (each owned by the services, then the game).
    engine::Services services_;
    engine::FakeClock* botClock_ = nullptr;
    desktop::SdlAudio* sound_ = nullptr;
    desktop::WindowCapture* windowCapture_ = nullptr;
    desktop::StandinVideoService* standinVideo_ = nullptr;
    desktop::WindowPictures* windowPictures_ = nullptr;
    std::unique_ptr<Game> game_;
    bool usable_ = false;
    std::optional<autoplay::Bot> bot_;
};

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
    return WindowedSession(options, content).Run();
}

namespace {

int WindowedSession::Run() {
    if (std::optional<int> failed = Start()) return *failed;
    return Play();
}

std::optional<int> WindowedSession::Start() {
    if (options_.traceFrames) trace_.emplace(*options_.traceFrames);
    // Everything the first picture does not need waits for nothing on the way to the renderer:
    // the font is looked for while SDL starts, fontconfig's answer recalled from the last start
    // when it still holds. (Joined here or, on an early return, by the future's end.)
    std::optional<std::filesystem::path> fontMemory;
    if (auto folder = engine::DefaultCacheFolder()) fontMemory = *folder / desktop::kFontMemoryFileName;
    auto fontFiles = std::async(std::launch::async, [&fontMemory] {
        return fontMemory ? desktop::LocateFontsRemembered(*fontMemory) : desktop::LocateFonts();
    });
    auto store = OpenProgressStore(options_, log_, storeClock_);
    if (!store) return kExitNoStore;
    Staged("store");

    if (std::string spared = desktop::SpareTheShaderCacheAFullDisk(); !spared.empty()) log_.Write(spared);
    sdl_.emplace(desktop::SdlSession::Use::window);
    if (!sdl_->Ok()) {
        PrintNoDisplay(sdl_->Error());
        return kExitNoDisplay;
    }
    Staged("sdl");
    std::string fontProblem;
    fonts_.emplace(desktop::UsableFonts(fontFiles.get(), fontProblem));
    if (!fontProblem.empty()) log_.Error(fontProblem);
    if (!fonts_->Usable()) {
        std::fprintf(stderr,
                     "doubloon-bay: no font with Latin and Cyrillic letters was found. Install DejaVu Sans "
                     "(fonts-dejavu-core) or name a TrueType file in %s.\n",
                     desktop::kFontVariable);
        return kExitNoContent;
    }
    settingsFile_ = SettingsFile(log_);
    if (settingsFile_) {
        std::string problem;
        settings_ = desktop::LoadWindowSettings(*settingsFile_, problem);
        if (!problem.empty()) log_.Error(problem);
    }
    // Pictures are made on worker threads and kept on disk for the next start; a finished one
    // wakes the window's loop.
    std::optional<desktop::PixelDiskCache> diskCache;
    if (auto folder = engine::DefaultCacheFolder()) diskCache.emplace(*folder / kPictureCacheFolder);
    workers_.emplace(desktop::DefaultPictureThreads(), std::move(diskCache), desktop::SendPictureReady);
    window_.emplace(kWindowTitle, *fonts_, &*workers_, desktop::Window::Renderer::later, settings_.placement);
    if (!window_->Opened()) {
        PrintNoDisplay(window_->Error());
        return kExitNoDisplay;
    }
    Staged("window");
    services_ = FrontEndServices(std::move(store));

    // While the renderer starts (the graphics driver takes the longest of all), the content is
    // read, the first screen's pictures are set going on the workers and the first screen is built
    // by its first frame, so that the window's first frame only has to draw it. What the reading
    // throws is told here, as a start that failed.
    std::optional<std::string> buildFailed;
    bool rendering = false;
    {
        engine::BackgroundTask reading([this] { BuildFirstScreen(); });
        rendering = StartRenderer();
        buildFailed = reading.Join();
    }
    if (buildFailed) {
        std::fprintf(stderr, "doubloon-bay: the game could not be started: %s\n", buildFailed->c_str());
        return kExitNoContent;
    }
    if (!rendering) {
        PrintNoDisplay(window_->Error());
        return kExitNoDisplay;
    }
    if (!usable_) return kExitNoContent;
    windowPictures_->Bind(*window_);
    return std::nullopt;
}

engine::Services WindowedSession::FrontEndServices(std::unique_ptr<engine::ProgressStore> store) {
    engine::Services services = CommonServices(options_, std::move(store));
    // The bot waits for its ship by moving the wall clock, so its game runs on a clock of its own.
    if (options_.autoplay) {
        engine::UtcTime now = storeClock_.UtcNow();
        auto offset = storeClock_.ToLocal(now).time_since_epoch() - now.time_since_epoch();
        auto clock = std::make_unique<engine::FakeClock>(now, offset);
        botClock_ = clock.get();
        services.clock = std::move(clock);
    } else {
        services.clock = std::make_unique<engine::SystemClock>();
    }
    services.log = std::make_unique<ForwardingLog>(log_);
    // The sound library and device wait for the first frame (see Play): the menu's music waits
    // for them as for a resting device.
    auto audio = std::make_unique<desktop::SdlAudio>(log_, desktop::SdlAudio::Opening::held);
    sound_ = audio->Ok() ? audio.get() : nullptr;
    if (sound_) services.audio = std::move(audio);
    services.urls = std::make_unique<desktop::LauncherUrlOpener>(log_, "xdg-open",
                                                                 content_ / std::string(kOwnPagesFolder));
    auto capture = std::make_unique<desktop::WindowCapture>(*window_);
    windowCapture_ = capture.get();
    services.capture = std::move(capture);
    // No advertising network on the desktop: the video buttons play the stand-in.
    auto video = std::make_unique<desktop::StandinVideoService>();
    standinVideo_ = video.get();
    services.video = std::move(video);
    auto pictures = std::make_unique<desktop::WindowPictures>(*workers_, window_->Scale());
    windowPictures_ = pictures.get();
    services.pictures = std::move(pictures);
    return services;
}

void WindowedSession::BuildFirstScreen() {
    game_ = std::make_unique<Game>(options_, content_, std::move(services_));
    engine::Application& app = game_->App();
    Staged("content");
    usable_ = ScreensUsable(app);
    if (!usable_) return;
    app.PrepareScreen(0);
    windowCapture_->Bind(app);
    standinVideo_->Bind(app);
    if (sound_)
        sound_->SetSoundFinder(
            [&app](const std::string& clip) { return app.GetResources().SoundFile(clip); });
    app.LoadScreen(0);
    app.Frame(kFirstFrameSeconds);
    // What the build left over is free in this thread's malloc arena, where no later
    // allocation of the game looks for room: give it back.
    malloc_trim(0);
    Staged("first-screen");
}

bool WindowedSession::StartRenderer() {
    // The renderer that suits the machine, from cheap signs (no graphics driver is started to
    // choose); GL's own name, read once it runs, is remembered for the next start.
    const auto choosing = std::chrono::steady_clock::now();
    const desktop::MachineView machine = desktop::MachineView::Current(desktop::CurrentVideoDriver());
    std::optional<std::filesystem::path> glMemory;
    if (auto folder = engine::DefaultCacheFolder()) glMemory = *folder / desktop::kGlMemoryFileName;
    std::string machineKey;
    desktop::RendererChoice choice = desktop::ChooseRenderer(
        options_.renderer, settings_.renderer, machine, [&]() -> std::optional<std::string> {
            machineKey = desktop::GlMachineKey(machine);
            return glMemory ? desktop::RecallGlRenderer(*glMemory, machineKey) : std::nullopt;
        });
    const double choiceMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - choosing).count();
    if (trace_)
        trace_->RendererChosen(desktop::RendererKindName(choice.kind), choice.source, choiceMs,
                               choice.reason);
    const desktop::RendererKind chosen = choice.kind;
    bool rendering = desktop::StartChosenRenderer(*window_, choice, glMemory, machineKey);
    if (trace_ && !window_->GlRenderer().empty()) trace_->GlRenderer(window_->GlRenderer());
    if (trace_ && rendering && choice.kind != chosen)
        trace_->RendererChosen(desktop::RendererKindName(choice.kind), choice.source, 0.0, choice.reason);
    Staged("renderer");
    return rendering;
}

int WindowedSession::Play() {
    engine::Application& app = game_->App();
    if (trace_) trace_->Bind(app);
    if (botClock_) {
        bot_.emplace(app, *botClock_, AutoplayOptions(options_), stdout);
        std::printf("autoplay: seed %llu\n", static_cast<unsigned long long>(*options_.seed));
    }
    desktop::WindowRun run;
    if (sound_) {
        if (trace_)
            sound_->WatchDevice([this](const desktop::SdlAudio::DeviceNote& note) {
                if (note.kind == desktop::SdlAudio::DeviceNote::Kind::mixed)
                    trace_->SoundMixed(note.askedMsAgo, note.ms, note.woke);
                else
                    trace_->SoundDevice(note.kind == desktop::SdlAudio::DeviceNote::Kind::wake);
            });
        sound_->RestWhenSilent(kSoundRestSeconds);
        run.afterEvents = [sound = sound_] { sound->Rest(); };
    }
    run.screenshot = options_.screenshot;
    run.stayAwake = bot_.has_value();
    if (bot_ || trace_)
        run.beforeFrame = [this](double dt) {
            if (trace_) trace_->FrameStarts();
            if (!bot_) return true;
            bot_->BeforeFrame(dt);
            return !bot_->Finished();
        };
    run.shown = [this, soundHeld = sound_ != nullptr](const desktop::FrameSteps& steps) mutable {
        if (trace_) trace_->FrameShown(workers_->Rasterised(), workers_->FromDisk(), steps);
        if (soundHeld) {
            soundHeld = false;
            sound_->Release();
        }
    };
    // What a screen left behind (its tree, its template, its textures, the pictures rasterised for
    // it) is free in the malloc heaps but stays resident until given back: without this a session
    // of many levels grows by some megabytes a level played.
    run.screenSettled = [this] {
        const long long before = trace_ ? ResidentKb() : 0;
        const auto t0 = std::chrono::steady_clock::now();
        malloc_trim(0);
        if (trace_)
            trace_->ScreenSettled(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count(),
                before, ResidentKb());
    };
    window_->Run(app, run);
    // A bot's game leaves the player's window settings as they were.
    if (settingsFile_ && !bot_) {
        std::string problem;
        settings_.placement = window_->Placement();
        if (!desktop::SaveWindowSettings(*settingsFile_, settings_, problem))
            log_.Error("The window's place and size were not kept: " + problem);
    }
    const int played = bot_ ? ReportAutoplay(*bot_, !bot_->Finished(), stdout) : kExitOk;
    return ReportLostProgress(app.GetStore()) ? kExitNoStore : played;
}

}  // namespace

}  // namespace bay
