// doubloon-bay in a web page: the same game as the window, played by touch or mouse in a canvas
// that fills the page, its frames handed to the browser (one per display refresh), its progress
// kept in the browser's storage.
#include <SDL2/SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/launch.h"
#include "app/logs.h"
#include "desktop/fonts.h"
#include "desktop/key_input.h"
#include "desktop/motion.h"
#include "desktop/pointer_input.h"
#include "desktop/scene_renderer.h"
#include "desktop/sdl_audio.h"
#include "desktop/sdl_session.h"
#include "desktop/standin_video.h"
#include "desktop/textures.h"
#include "desktop/viewport.h"
#include "game/progress_check.h"
#include "platform/application.h"
#include "platform/data_dir.h"
#include "platform/sqlite_store.h"
#include "web/browser_storage.h"
#include "web/gpu_pace.h"
#include "web/late_audio.h"
#include "web/page_links.h"
#include "web/page_pictures.h"

// The sounds' package (page.cmake): its script adds the files under /sound-files once its data has
// come, which the program hears as its last run dependency going; a script or data that does not
// come is reported too.
EM_JS(void, bay_load_sounds, (), {
    var failed = function(e) {
        if (String(e && e.message).indexOf("sounds.") >= 0) done(false);
    };
    var done = function(ok) {
        Module.monitorRunDependencies = null;
        window.removeEventListener("error", failed);
        Module["_bay_sounds_loaded"](ok ? 1 : 0);
    };
    Module.monitorRunDependencies = function(left) {
        if (left == 0) done(true);
    };
    window.addEventListener("error", failed);
    var script = document.createElement("script");
    script.src = "sounds.js";
    script.onerror = function() { done(false); };
    document.body.appendChild(script);
});

namespace web {

namespace {

constexpr const char* kContentFolder = "/content";       // packed with the page
constexpr const char* kSoundFiles = "/sound-files";      // the sounds' package, loaded after the first frame
constexpr const char* kSoundFolder = "/content/Sounds";  // an empty stand-in for each until then
// Files handed between the game and the page's script (download, upload), in memory only.
constexpr const char* kExchangeFolder = "/exchange";
constexpr const char* kExportFile = "/exchange/doubloon-bay-progress.db";
constexpr const char* kImportFile = "/exchange/doubloon-bay-import.db";
constexpr double kLongestFrameSeconds = 0.1;
// A new screen waits this long for its pictures (asked for during the fade before it), as the
// window's do; the first one waits for all of them, behind the page's loading text, up to a limit.
constexpr double kScreenHoldSeconds = 0.25;
constexpr double kFirstScreenHoldSeconds = 15.0;

// Tells the page's script how the start went: it hides its loading text or shows the reason.
void ReportToPage(const char* state, const std::string& detail = {}) {
    EM_ASM(
        {
            if (Module.bayState) Module.bayState(UTF8ToString($0), UTF8ToString($1));
        },
        state, detail.c_str());
}

// Notes the moment a step of the start is done, for the page's script (bench/web.sh reads them).
void MarkStart(const char* step) {
    EM_ASM(
        {
            if (Module.bayStartStep) Module.bayStartStep(UTF8ToString($0));
        },
        step);
}

class Page {
public:
    Page() : storeFile_(engine::ResolveStorePath(std::nullopt)) {
        std::error_code ec;
        std::filesystem::create_directories(kExchangeFolder, ec);
        // No threads: the pictures are made by web workers, which take no time from the frames.
        // They load while the progress is read and the game starts.
        courier_ = std::make_unique<PagePictureCourier>(log_);
        pictureWorkers_ = std::make_unique<desktop::PictureWorkers>(*courier_);
        courier_->Bind(*pictureWorkers_);
        storage_ = std::make_unique<BrowserStorage>(storeFile_.parent_path(), [this](bool) { Start(); });
    }

    void Tick();
    // Before the renderer starts, at the canvas's size as it opened.
    void PreparePictures(engine::Resources& resources, const std::vector<engine::PictureUse>& pictures) {
        if (scene_ && game_)
            scene_->PreparePictures(game_->App(), pictures);
        else
            desktop::RequestPicturesAhead(*pictureWorkers_, resources, pictures, startScale_);
    }
    std::string Export();
    std::string CheckImport();
    void Import() { importing_ = true; }
    void Hidden();
    std::string ElementRect(const std::string& path);
    int StoreInt(const std::string& key) { return game_ ? game_->App().GetStore().GetInt(key) : -1; }
    float StoreFloat(const std::string& key) { return game_ ? game_->App().GetStore().GetFloat(key) : -1.0f; }
    // For bench/web.sh: the game's own work of each frame (input, logic, drawing) in
    // milliseconds, counted from the first drawn frame on, per screen, and the page's share of the
    // pictures' messages (which arrive between frames), as JSON.
    std::string FrameWork() const;
    // The sounds' package came (or did not).
    void SoundsLoaded(bool loaded);

private:
    void Start();
    void OpenSound();
    bool OpenCanvas(int glesMajor);
    bool StartRenderer();
    void Work();
    bool Handle(const SDL_Event& ev);
    void FinishImport();
    void Show(engine::Application& app, const desktop::MotionState& motion);
    engine::Vec2 FromWindow(float x, float y) const;

    std::filesystem::path storeFile_;
    std::unique_ptr<BrowserStorage> storage_;
    engine::StderrLog log_;
    engine::SystemClock storeClock_;
    std::unique_ptr<desktop::SdlSession> sdl_;
    std::unique_ptr<desktop::FontLibrary> fonts_;
    std::unique_ptr<PagePictureCourier> courier_;
    std::unique_ptr<desktop::PictureWorkers> pictureWorkers_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    float startScale_ = 1.0f;  // the canvas's pixels per reference unit as it opened
    std::unique_ptr<desktop::SceneRenderer> scene_;
    GpuPace gpu_;
    std::unique_ptr<bay::Game> game_;
    LateAudio* lateAudio_ = nullptr;  // the game's sound, its device attached once the sounds came
    bool soundAsked_ = false;
    desktop::PointerInput pointer_;
    desktop::MotionState last_;
    bool redraw_ = true;
    bool importing_ = false;
    std::uint64_t drawn_ = 0;
    double previous_ = 0.0;
    std::uint64_t loadsSeen_ = 0;
    std::optional<double> holdingSince_;              // a new screen not shown yet, waiting for its pictures
    bool heldDrawn_ = false;                          // drawn (not shown) since, which asks for them
    std::map<std::string, std::vector<float>> work_;  // each frame's work in ms, by screen
};

// The next screen's pictures, asked for during the fade before it.
class PagePictures final : public engine::PicturePreparer {
public:
    explicit PagePictures(Page& page) : page_(page) {}
    void Prepare(engine::Resources& resources, const std::vector<engine::PictureUse>& pictures) override {
        page_.PreparePictures(resources, pictures);
    }

private:
    Page& page_;
};

void Page::Start() {
    MarkStart("storage");
    bay::LaunchOptions options;
    auto store = bay::OpenProgressStore(options, log_, storeClock_);
    if (!store) {
        ReportToPage("failed", "The progress file cannot be used.");
        return;
    }
    MarkStart("progress-store");
    sdl_ = std::make_unique<desktop::SdlSession>(desktop::SdlSession::Use::window);
    if (!sdl_->Ok()) {
        ReportToPage("failed", sdl_->Error());
        return;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // The page's style sizes the canvas to the whole page; with a high pixel ratio the canvas has
    // that many pixels per point, so every picture is drawn at the screen's own density.
    // WebGL 2 where the browser has it (its fences pace the frames), else WebGL 1.
    if (!OpenCanvas(3)) {
        ReportToPage("failed", std::string("This browser cannot draw the game: ") + SDL_GetError());
        return;
    }

    // The first screen is built, and its pictures set going on the workers at the canvas's size,
    // before WebGL starts: the browser's graphics take the longest of the start, and the workers
    // make the pictures meanwhile.
    int pixelWidth = 0, pixelHeight = 0;
    SDL_GetWindowSizeInPixels(window_, &pixelWidth, &pixelHeight);
    startScale_ = desktop::Viewport::Fit(pixelWidth, pixelHeight).scale;
    engine::Services services =
        bay::CommonServices(options, std::make_unique<WrittenThroughStore>(std::move(store), *storage_));
    services.clock = std::make_unique<engine::SystemClock>();
    services.log = std::make_unique<bay::ForwardingLog>(log_);
    auto lateAudio = std::make_unique<LateAudio>();
    lateAudio_ = lateAudio.get();
    services.audio = std::move(lateAudio);
    services.urls = std::make_unique<PageLinks>(log_);
    services.pictures = std::make_unique<PagePictures>(*this);
    auto video = std::make_unique<desktop::StandinVideoService>();
    auto* standinVideo = video.get();
    services.video = std::move(video);
    game_ = std::make_unique<bay::Game>(options, kContentFolder, std::move(services));
    engine::Application& app = game_->App();
    if (!bay::ScreensUsable(app)) {
        ReportToPage("failed", "The game's screens are damaged.");
        game_.reset();
        return;
    }
    standinVideo->Bind(app);
    MarkStart("services");
    app.PrepareScreen(0);
    app.LoadScreen(0);
    // The screen's first logic frame, run now: what the game shows from its start on (the button
    // of a new message) is shown from there, so its pictures go to the workers with the rest
    // instead of waiting for the first drawing to ask for them (they are asked for once).
    app.Frame(0.0);
    for (const auto* roots : {&app.ScreenRoots(), &app.PersistentRoots()})
        for (const auto& root : *roots) app.PreparePictures(*root);
    MarkStart("first-screen");

    // While the workers make the first screen's pictures: the fonts and the renderer. The sounds
    // and their device come after the first frame (OpenSound).
    std::string fontProblem;
    fonts_ =
        std::make_unique<desktop::FontLibrary>(desktop::UsableFonts(desktop::LocateFonts(), fontProblem));
    if (!fonts_->Usable()) {
        ReportToPage("failed", "The game's font is damaged: " + fontProblem);
        game_.reset();
        return;
    }

    if (!StartRenderer()) {
        ReportToPage("failed", std::string("This browser cannot draw the game (WebGL): ") + SDL_GetError());
        game_.reset();
        return;
    }
    MarkStart("renderer");
    scene_ = std::make_unique<desktop::SceneRenderer>(renderer_, *fonts_, pictureWorkers_.get());
    previous_ = emscripten_get_now() / 1000.0;
    holdingSince_ = previous_;
}

// The canvas as a window asking for that version of OpenGL ES (3: WebGL 2, 2: WebGL 1); the
// graphics start with the renderer.
bool Page::OpenCanvas(int glesMajor) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, glesMajor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    // The game draws in layers, back to front: the canvas needs no depth buffer (the size of the
    // whole screen at its density, made and cleared with the context for nothing).
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    window_ = SDL_CreateWindow("Doubloon Bay", 0, 0, 390, 844,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_OPENGL);
    return window_ != nullptr;
}

// WebGL 2, else the canvas opened again for WebGL 1.
bool Page::StartRenderer() {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (renderer_) {
        gpu_.Start(true);
        return true;
    }
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (!OpenCanvas(2)) return false;
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (renderer_) gpu_.Start(false);
    return renderer_ != nullptr;
}

engine::Vec2 Page::FromWindow(float x, float y) const {
    int ww = 1, wh = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    return desktop::Viewport::Fit(pw, ph).ToReference(
        x * static_cast<float>(pw) / static_cast<float>(std::max(ww, 1)),
        y * static_cast<float>(ph) / static_cast<float>(std::max(wh, 1)));
}

bool Page::Handle(const SDL_Event& ev) {
    engine::Input& input = game_->App().GetInput();
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (pointer_.Handle(input, ev, ww, wh, [this](float x, float y) { return FromWindow(x, y); }))
        return true;
    if (ev.type == SDL_KEYDOWN) {
        // F11 is the window's; the browser has its own full screen.
        if (auto key = desktop::GameKey(ev.key); key && *key != engine::Key::fullscreen)
            input.QueueKeyDown(*key);
    } else if (ev.type == SDL_WINDOWEVENT) {
        if (ev.window.event == SDL_WINDOWEVENT_RESIZED || ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            ev.window.event == SDL_WINDOWEVENT_EXPOSED || ev.window.event == SDL_WINDOWEVENT_SHOWN)
            redraw_ = true;
    }
    return true;
}

std::string Page::FrameWork() const {
    std::string json = "{\"screens\":{";
    for (const auto& [screen, times] : work_) {
        std::vector<float> sorted = times;
        std::sort(sorted.begin(), sorted.end());
        double total = 0.0;
        for (float t : sorted) total += t;
        const std::size_t p99 = std::min(sorted.size() - 1, sorted.size() * 99 / 100);
        char text[200];
        std::snprintf(text, sizeof text,
                      "%s\"%s\":{\"frames\":%zu,\"mean\":%.3f,\"p99\":%.3f,\"longest\":%.3f}",
                      json.back() == '{' ? "" : ",", screen.c_str(), sorted.size(),
                      total / static_cast<double>(sorted.size()), sorted[p99], sorted.back());
        json += text;
    }
    char text[160];
    std::snprintf(
        text, sizeof text,
        "},\"pictureMessagesMs\":%.3f,\"pictureMessageLongestMs\":%.3f,\"drawn\":%llu,\"heldForGpu\":%llu}",
        courier_ ? courier_->PageMilliseconds() : 0.0, courier_ ? courier_->LongestMilliseconds() : 0.0,
        static_cast<unsigned long long>(drawn_), static_cast<unsigned long long>(gpu_.Held()));
    return json + text;
}

// The sounds and the browser's audio context are among the slowest parts of a first visit (the
// music does not compress; the context takes a tenth of a second), and nothing can be heard before
// the player's first tap: both come after the first frame, and the menu's music, held until then,
// goes to the device (page.js resumes it at the first tap).
void Page::OpenSound() {
    if (!lateAudio_ || soundAsked_) return;
    soundAsked_ = true;
    bay_load_sounds();
}

void Page::SoundsLoaded(bool loaded) {
    if (!game_ || !lateAudio_) return;
    std::error_code ec;
    if (loaded) {
        // Each real file takes its stand-in's place.
        for (const auto& file : std::filesystem::directory_iterator(kSoundFiles, ec)) {
            std::filesystem::rename(file.path(), std::filesystem::path(kSoundFolder) / file.path().filename(),
                                    ec);
            if (ec) break;
        }
    }
    if (!loaded || ec) {
        log_.Error("The game's sounds did not load" + (ec ? " (" + ec.message() + ")" : std::string()) +
                   ": it plays without them.");
        return;
    }
    // With no device the game stays silent, as on the desktop.
    auto audio = std::make_unique<desktop::SdlAudio>(log_);
    if (!audio->Ok()) return;
    engine::Application& app = game_->App();
    audio->SetSoundFinder([&app](const std::string& clip) { return app.GetResources().SoundFile(clip); });
    lateAudio_->Attach(std::move(audio));
}

void Page::Tick() {
    if (!game_) return;
    if (drawn_ > 0) OpenSound();
    const double started = emscripten_get_now();
    const bool timed = drawn_ > 0;
    const std::string screen = game_->App().ActiveScreenName();
    Work();
    if (timed) work_[screen].push_back(static_cast<float>(emscripten_get_now() - started));
}

void Page::Work() {
    engine::Application& app = game_->App();
    if (importing_) {
        FinishImport();
        return;
    }
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) Handle(ev);
    const double now = emscripten_get_now() / 1000.0;
    const double dt = std::clamp(now - previous_, 0.0, kLongestFrameSeconds);
    previous_ = now;
    app.Frame(dt);
    if (app.QuitRequested()) {
        // The page cannot close itself: the game starts again from its saved progress.
        app.GetStore().Save();
        storage_->Write([](bool) { EM_ASM({ location.reload(); }); });
        game_.reset();
        return;
    }
    bool arrived = scene_->UploadFinishedPictures(app.GetLog());
    if (app.ScreenLoadCount() != loadsSeen_) {
        loadsSeen_ = app.ScreenLoadCount();
        if (drawn_ > 0) holdingSince_ = now;
        heldDrawn_ = false;
    }
    const double holdFor = drawn_ == 0 ? kFirstScreenHoldSeconds : kScreenHoldSeconds;
    if (holdingSince_ && heldDrawn_ && (!scene_->PicturesPending() || now - *holdingSince_ >= holdFor)) {
        holdingSince_.reset();
        if (drawn_ == 0) MarkStart("pictures");
    }
    desktop::MotionState motion = desktop::InspectMotion(app);
    const bool moved = motion.signature != last_.signature || motion.particles;
    // A picture that came is shown by a later frame if not by this one.
    if (arrived) redraw_ = true;
    // The last frame is not drawn yet: this one waits (what moved is drawn in a later one).
    if (drawn_ > 0 && gpu_.Behind()) return;
    if (holdingSince_) {
        // Drawn, not shown: the drawing asks for the pictures, and for any that others size.
        if (!heldDrawn_ || moved || arrived) {
            scene_->Draw(app);
            if (!heldDrawn_ && drawn_ == 0) MarkStart("first-drawing");
            heldDrawn_ = true;
        }
        return;
    }
    if (moved || redraw_ || drawn_ == 0) Show(app, motion);
}

void Page::Show(engine::Application& app, const desktop::MotionState& motion) {
    redraw_ = false;
    scene_->Draw(app);
    SDL_RenderPresent(renderer_);
    gpu_.Presented();
    last_ = motion;
    if (++drawn_ == 1) ReportToPage("playing");
}

// The progress file as the desktop's --export writes it, for the page to offer as a download.
std::string Page::Export() {
    std::error_code ec;
    std::filesystem::remove(kExportFile, ec);
    try {
        if (game_) game_->App().GetStore().Save();
        engine::ExportStore(storeFile_, kExportFile);
        return kExportFile;
    } catch (const std::exception& e) {
        return std::string("!") + e.what();
    }
}

// Whether the uploaded file would be taken, by the desktop's --import checks; empty when it would.
std::string Page::CheckImport() {
    try {
        const engine::StoreValues values = engine::ReadStoreFile(kImportFile);
        if (auto problem = bay::CheckProgressValues(values.Map())) return *problem;
        return {};
    } catch (const std::exception& e) {
        return e.what();
    }
}

// Between frames: the game lets go of its progress file, the upload takes its place (the old one
// kept beside it, as the desktop does), and once the browser holds it the page starts again.
void Page::FinishImport() {
    importing_ = false;
    game_->App().GetStore().Save();
    game_.reset();
    std::string message;
    try {
        engine::SystemClock clock;
        engine::ImportStore(storeFile_, kImportFile, clock, bay::CheckProgressValues);
    } catch (const std::exception& e) {
        message = e.what();
    }
    storage_->Write([message](bool ok) {
        EM_ASM(
            {
                if (Module.bayImported) Module.bayImported(UTF8ToString($0), $1);
            },
            message.c_str(), ok);
    });
}

// A closed tab or a phone putting the page away: the last changes go to the file and the browser.
void Page::Hidden() {
    if (!game_) return;
    game_->App().GetStore().Save();
    storage_->Write();
}

// For the page's tests: an element's box in the page's CSS pixels, "x y w h", or empty when it is
// not shown.
std::string Page::ElementRect(const std::string& path) {
    if (!game_ || !renderer_) return {};
    engine::Element* e = game_->App().FindPath(path);
    if (!e || e->IsDestroyed() || !e->ActiveInHierarchy()) return {};
    engine::RectF r = e->WorldRect();
    int ww = 1, wh = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    const desktop::Viewport view = desktop::Viewport::Fit(pw, ph);
    const engine::Vec2 a = view.ToPixels({r.x, r.y});
    const engine::Vec2 b = view.ToPixels({r.x + r.w, r.y + r.h});
    const float toCss = static_cast<float>(ww) / static_cast<float>(std::max(pw, 1));
    char text[96];
    std::snprintf(text, sizeof text, "%.1f %.1f %.1f %.1f", a.x * toCss, a.y * toCss, (b.x - a.x) * toCss,
                  (b.y - a.y) * toCss);
    return text;
}

Page* page = nullptr;
std::string answer;  // the text handed back to the page's script last

const char* Answer(std::string text) {
    answer = std::move(text);
    return answer.c_str();
}

}  // namespace

}  // namespace web

extern "C" {
EMSCRIPTEN_KEEPALIVE const char* bay_export() { return web::Answer(web::page->Export()); }
EMSCRIPTEN_KEEPALIVE const char* bay_check_import() { return web::Answer(web::page->CheckImport()); }
EMSCRIPTEN_KEEPALIVE void bay_import() { web::page->Import(); }
EMSCRIPTEN_KEEPALIVE void bay_page_hidden() { web::page->Hidden(); }
EMSCRIPTEN_KEEPALIVE const char* bay_element_rect(const char* path) {
    return web::Answer(web::page->ElementRect(path));
}
EMSCRIPTEN_KEEPALIVE int bay_store_int(const char* key) { return web::page->StoreInt(key); }
EMSCRIPTEN_KEEPALIVE float bay_store_float(const char* key) { return web::page->StoreFloat(key); }
EMSCRIPTEN_KEEPALIVE const char* bay_frame_work() { return web::Answer(web::page->FrameWork()); }
EMSCRIPTEN_KEEPALIVE void bay_sounds_loaded(int loaded) { web::page->SoundsLoaded(loaded != 0); }
}

int main() {
    web::MarkStart("program");
    web::page = new web::Page();  // lives as long as the page
    emscripten_set_main_loop([] { web::page->Tick(); }, 0, false);
    return 0;
}
