// doubloon-bay in a web page: the same game as the window, played by touch or mouse in a canvas
// that fills the page, its frames handed to the browser (one per display refresh), its progress
// kept in the browser's storage.
#include <SDL2/SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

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
#include "desktop/viewport.h"
#include "game/progress_check.h"
#include "platform/application.h"
#include "platform/data_dir.h"
#include "platform/sqlite_store.h"
#include "web/browser_storage.h"
#include "web/page_links.h"

namespace web {

namespace {

constexpr const char* kContentFolder = "/content";  // packed with the page
// Files handed between the game and the page's script (download, upload), in memory only.
constexpr const char* kExchangeFolder = "/exchange";
constexpr const char* kExportFile = "/exchange/doubloon-bay-progress.db";
constexpr const char* kImportFile = "/exchange/doubloon-bay-import.db";
constexpr double kLongestFrameSeconds = 0.1;

// Tells the page's script how the start went: it hides its loading text or shows the reason.
void ReportToPage(const char* state, const std::string& detail = {}) {
    EM_ASM(
        {
            if (Module.bayState) Module.bayState(UTF8ToString($0), UTF8ToString($1));
        },
        state, detail.c_str());
}

class Page {
public:
    Page() : storeFile_(engine::ResolveStorePath(std::nullopt)) {
        std::error_code ec;
        std::filesystem::create_directories(kExchangeFolder, ec);
        storage_ = std::make_unique<BrowserStorage>(storeFile_.parent_path(), [this](bool) { Start(); });
    }

    void Tick();
    std::string Export();
    std::string CheckImport();
    void Import() { importing_ = true; }
    void Hidden();
    std::string ElementRect(const std::string& path);
    int StoreInt(const std::string& key) { return game_ ? game_->App().GetStore().GetInt(key) : -1; }
    // For bench/web.sh: the game's own work of each frame (input, logic, drawing), "frames mean
    // longest" in milliseconds, counted from the first drawn frame on.
    std::string FrameWork() const;

private:
    void Start();
    void Work();
    bool Handle(const SDL_Event& ev);
    void FinishImport();
    engine::Vec2 FromWindow(float x, float y) const;

    std::filesystem::path storeFile_;
    std::unique_ptr<BrowserStorage> storage_;
    engine::StderrLog log_;
    engine::SystemClock storeClock_;
    std::unique_ptr<desktop::SdlSession> sdl_;
    std::unique_ptr<desktop::FontLibrary> fonts_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<desktop::SceneRenderer> scene_;
    std::unique_ptr<bay::Game> game_;
    desktop::SdlAudio* sound_ = nullptr;
    desktop::PointerInput pointer_;
    desktop::MotionState last_;
    bool redraw_ = true;
    bool importing_ = false;
    std::uint64_t drawn_ = 0;
    double previous_ = 0.0;
    std::uint64_t timedFrames_ = 0;
    double workTotal_ = 0.0;
    double workLongest_ = 0.0;
};

void Page::Start() {
    bay::LaunchOptions options;
    auto store = bay::OpenProgressStore(options, log_, storeClock_);
    if (!store) {
        ReportToPage("failed", "The progress file cannot be used.");
        return;
    }
    sdl_ = std::make_unique<desktop::SdlSession>(desktop::SdlSession::Use::window);
    if (!sdl_->Ok()) {
        ReportToPage("failed", sdl_->Error());
        return;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // The page's style sizes the canvas to the whole page; with a high pixel ratio the canvas has
    // that many pixels per point, so every picture is drawn at the screen's own density.
    window_ =
        SDL_CreateWindow("Doubloon Bay", 0, 0, 390, 844, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) {
        ReportToPage("failed", std::string("This browser cannot draw the game (WebGL): ") + SDL_GetError());
        return;
    }
    std::string fontProblem;
    fonts_ =
        std::make_unique<desktop::FontLibrary>(desktop::UsableFonts(desktop::LocateFonts(), fontProblem));
    if (!fonts_->Usable()) {
        ReportToPage("failed", "The game's font is damaged: " + fontProblem);
        return;
    }
    scene_ = std::make_unique<desktop::SceneRenderer>(renderer_, *fonts_);

    engine::Services services =
        bay::CommonServices(options, std::make_unique<WrittenThroughStore>(std::move(store), *storage_));
    services.clock = std::make_unique<engine::SystemClock>();
    services.log = std::make_unique<bay::ForwardingLog>(log_);
    auto audio = std::make_unique<desktop::SdlAudio>(log_);
    sound_ = audio->Ok() ? audio.get() : nullptr;
    if (sound_) services.audio = std::move(audio);
    services.urls = std::make_unique<PageLinks>(log_);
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
    if (sound_)
        sound_->SetSoundFinder(
            [&app](const std::string& clip) { return app.GetResources().SoundFile(clip); });
    app.LoadScreen(0);
    previous_ = emscripten_get_now() / 1000.0;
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
    char text[96];
    std::snprintf(text, sizeof text, "%llu %.3f %.3f", static_cast<unsigned long long>(timedFrames_),
                  timedFrames_ ? workTotal_ / static_cast<double>(timedFrames_) : 0.0, workLongest_);
    return text;
}

void Page::Tick() {
    if (!game_) return;
    const double started = emscripten_get_now();
    const bool timed = drawn_ > 0;
    Work();
    if (timed) {
        const double spent = emscripten_get_now() - started;
        ++timedFrames_;
        workTotal_ += spent;
        workLongest_ = std::max(workLongest_, spent);
    }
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
    desktop::MotionState motion = desktop::InspectMotion(app);
    if (motion.signature != last_.signature || motion.particles || arrived || redraw_ || drawn_ == 0) {
        redraw_ = false;
        if (drawn_ == 0)
            scene_->DrawSettled(app);
        else
            scene_->Draw(app);
        SDL_RenderPresent(renderer_);
        last_ = motion;
        if (++drawn_ == 1) ReportToPage("playing");
    }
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
EMSCRIPTEN_KEEPALIVE const char* bay_frame_work() { return web::Answer(web::page->FrameWork()); }
}

int main() {
    web::page = new web::Page();  // lives as long as the page
    emscripten_set_main_loop([] { web::page->Tick(); }, 0, false);
    return 0;
}
