#include "desktop/window.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "desktop/motion.h"
#include "desktop/offscreen.h"
#include "desktop/picture_jobs.h"
#include "desktop/scene_renderer.h"
#include "platform/application.h"

namespace desktop {

namespace {

// After a screen load the new screen is shown once its pictures are ready, waiting this long at
// most (the last frame of the old one stays up meanwhile).
constexpr double kScreenHoldSeconds = 0.25;
// The longest step of game time one frame may take (after a stall, a drag of the window...).
constexpr double kLongestFrameSeconds = 0.1;
// --screenshot waits for the first screen to settle, but not for ever.
constexpr double kScreenshotPatienceSeconds = 5.0;
constexpr const char* kIconSprite = "Sprites/UI/app_icon";  // also the desktop's icon

void SetIcon(SDL_Window* window, engine::Application& app) {
    auto file = app.GetResources().PictureFile(engine::Sprite{kIconSprite});
    if (!file) return;
    SDL_RWops* rw = SDL_RWFromFile(file->c_str(), "rb");
    if (!rw) return;
    SDL_Surface* icon = file->extension() == ".svg" ? IMG_LoadSizedSVG_RW(rw, 64, 64) : IMG_Load_RW(rw, 0);
    SDL_RWclose(rw);
    if (!icon) return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

// A saved place that no display shows any more (a monitor unplugged) is not used.
bool OnSomeDisplay(const WindowPlacement& p) {
    SDL_Rect wanted{p.x, p.y, p.width, p.height};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_HasIntersection(&wanted, &bounds)) return true;
    }
    return false;
}

}  // namespace

std::uint32_t PictureReadyEvent() {
    static const Uint32 type = SDL_RegisterEvents(1);
    return type;
}

void SendPictureReady() {
    SDL_Event ev{};
    ev.type = PictureReadyEvent();
    if (ev.type != static_cast<Uint32>(-1)) SDL_PushEvent(&ev);
}

void WindowPictures::Prepare(engine::Resources& resources, const std::vector<engine::PictureUse>& pictures) {
    if (window_)
        window_->PreparePictures(resources, pictures);
    else
        RequestPicturesAhead(workers_, resources, pictures, startScale_);
}

Window::Window(const std::string& title, FontLibrary& fonts, PictureWorkers* workers, Renderer renderer,
               const std::optional<WindowPlacement>& placement)
    : fonts_(fonts), workers_(workers) {
    PictureReadyEvent();
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // A portrait window that fits the desktop: nine tenths of its usable height.
    int height = 960;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0)
        height = std::max(480, usable.h * 9 / 10);
    int width = static_cast<int>(std::lround(height * engine::kReferenceWidth / engine::kReferenceHeight));
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    if (placement) {
        width = placement->width;
        height = placement->height;
        if (OnSomeDisplay(*placement)) {
            x = placement->x;
            y = placement->y;
        }
    }
    window_ =
        SDL_CreateWindow(title.c_str(), x, y, width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_ && placement) {
        // A saved place the display refuses must not stop every start: the usual window instead.
        std::fprintf(stderr, "doubloon-bay: the saved window (%d x %d) could not be opened (%s); the usual one is used\n",
                     width, height, SDL_GetError());
        height = std::max(480, usable.h > 0 ? usable.h * 9 / 10 : 960);
        width = static_cast<int>(std::lround(height * engine::kReferenceWidth / engine::kReferenceHeight));
        window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    }
    if (!window_) {
        error_ = std::string("cannot open a window: ") + SDL_GetError();
        return;
    }
    SDL_SetWindowMinimumSize(window_, 270, 480);
    RememberWindowedPlace();
    if (placement && placement->fullscreen) ToggleFullscreen();
    if (renderer == Renderer::now) StartRenderer();
}

namespace {

int SoftwareRenderDriver() {
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::string_view(info.name) == "software") return i;
    }
    return -1;
}

// The GL driver's own name for itself, read from the context the renderer has just made current.
std::string CurrentGlRenderer() {
    if (!SDL_GL_GetCurrentContext()) return {};
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? std::string(reinterpret_cast<const char*>(name)) : std::string();
}

}  // namespace

bool Window::StartRenderer(RendererKind kind) {
    if (!window_) return false;
    if (renderer_) return true;
    if (kind == RendererKind::gl)
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) {
        // Straight into the window's memory: without this SDL would show that memory through a
        // GL texture, and start the very driver the software renderer is there to spare.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer_ = SDL_CreateRenderer(window_, SoftwareRenderDriver(), SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        error_ = std::string("cannot draw in the window: ") + SDL_GetError();
        return false;
    }
    if (Kind() == RendererKind::gl) glRenderer_ = CurrentGlRenderer();
    scene_ = std::make_unique<SceneRenderer>(renderer_, fonts_, workers_, SendPictureReady);
    return true;
}

bool Window::SwitchRenderer(RendererKind kind) {
    if (renderer_ && Kind() == kind) return true;
    scene_.reset();  // its textures belong to the renderer
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    redraw_ = true;
    return StartRenderer(kind);
}

RendererKind Window::Kind() const {
    SDL_RendererInfo info;
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0)
        return RendererKind::gl;
    return RendererKind::software;
}

bool StartChosenRenderer(Window& window, RendererChoice& choice,
                         const std::optional<std::filesystem::path>& memory, const std::string& machineKey) {
    if (!window.StartRenderer(choice.kind)) return false;
    if (window.Kind() != choice.kind) {
        choice.reason =
            "SDL gave its software renderer (" + std::string(SDL_GetError()) + "); " + choice.reason;
        choice.kind = window.Kind();
    }
    if (choice.source != "auto" || choice.kind != RendererKind::gl || window.GlRenderer().empty())
        return true;
    if (memory) RememberGlRenderer(*memory, machineKey, window.GlRenderer());
    if (!IsSoftwareGl(window.GlRenderer())) return true;
    choice = {RendererKind::software, "auto", "the GL driver is " + window.GlRenderer()};
    return window.SwitchRenderer(RendererKind::software);
}

void Window::UseSoftwareShortcuts(bool on) {
    if (scene_) scene_->UseSoftwareShortcuts(on);
}

bool Window::UsesSoftwareShortcuts() const { return scene_ && scene_->UsesSoftwareShortcuts(); }

float Window::Scale() const {
    int w = 0, h = 0;
    if (renderer_)
        SDL_GetRendererOutputSize(renderer_, &w, &h);
    else if (window_)
        SDL_GetWindowSizeInPixels(window_, &w, &h);
    return Viewport::Fit(w, h).scale;
}

void Window::PreparePictures(engine::Resources& resources, const std::vector<engine::PictureUse>& pictures) {
    if (workers_) RequestPicturesAhead(*workers_, resources, pictures, Scale());
}

Window::~Window() {
    scene_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

int Window::OutputWidth() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int Window::OutputHeight() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

bool Window::Fullscreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::ToggleFullscreen() {
    if (!window_) return;
    bool leaving = Fullscreen();
    if (!leaving) RememberWindowedPlace();
    SDL_SetWindowFullscreen(window_, leaving ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    redraw_ = true;
}

void Window::RememberWindowedPlace() {
    if (!window_ || Fullscreen()) return;
    if (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) return;
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
}

WindowPlacement Window::Placement() const {
    WindowPlacement p = windowed_;
    p.fullscreen = Fullscreen();
    return p;
}

double Window::FramePeriod() const {
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate >= 30)
        return 1.0 / mode.refresh_rate;
    return 1.0 / 60.0;
}

engine::Vec2 Window::FromWindow(float x, float y) const {
    // Mouse positions come in window points; the renderer may have more pixels (high DPI).
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    float px = x * static_cast<float>(OutputWidth()) / static_cast<float>(std::max(ww, 1));
    float py = y * static_cast<float>(OutputHeight()) / static_cast<float>(std::max(wh, 1));
    return Viewport::Fit(OutputWidth(), OutputHeight()).ToReference(px, py);
}

bool Window::Handle(engine::Application& app, const SDL_Event& ev) {
    engine::Input& input = app.GetInput();
    if (gamepads_.Handle(ev)) return true;
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (pointer_.Handle(input, ev, ww, wh, [this](float x, float y) { return FromWindow(x, y); }))
        return true;
    switch (ev.type) {
        case SDL_QUIT:
            return false;
        case SDL_WINDOWEVENT:
            if (ev.window.event == SDL_WINDOWEVENT_MOVED || ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                RememberWindowedPlace();
            if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                ev.window.event == SDL_WINDOWEVENT_EXPOSED || ev.window.event == SDL_WINDOWEVENT_SHOWN ||
                ev.window.event == SDL_WINDOWEVENT_RESTORED)
                redraw_ = true;
            break;
        case SDL_KEYDOWN:
        case SDL_CONTROLLERBUTTONDOWN:
            HandleKey(app, ev);
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (auto key = gamepads_.StickKey(ev.caxis)) input.QueueKeyDown(*key);
            break;
        default:
            break;
    }
    return true;
}

void Window::HandleKey(engine::Application& app, const SDL_Event& ev) {
    std::optional<engine::Key> key = ev.type == SDL_KEYDOWN
                                         ? GameKey(ev.key)
                                         : GameKey(static_cast<SDL_GameControllerButton>(ev.cbutton.button));
    if (!key) return;
    if (*key == engine::Key::fullscreen) ToggleFullscreen();
    app.GetInput().QueueKeyDown(*key);
}

SDL_Surface* Window::ReadPixels(engine::Application& app, std::string* error) {
    if (!scene_) {
        if (error) *error = "the window has no renderer";
        return nullptr;
    }
    scene_->DrawSettled(app);
    redraw_ = true;  // the drawing was not shown; show the next one
    SDL_Surface* shot =
        SDL_CreateRGBSurfaceWithFormat(0, OutputWidth(), OutputHeight(), 32, SDL_PIXELFORMAT_ARGB8888);
    if (shot &&
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0)
        return shot;
    if (error) *error = SDL_GetError();
    SDL_FreeSurface(shot);
    return nullptr;
}

bool Window::Capture(engine::Application& app, const std::filesystem::path& file) {
    if (!scene_) return false;
    std::string error;
    SDL_Surface* shot = ReadPixels(app, &error);
    bool ok = shot && SaveSurfacePng(shot, file, &error);
    SDL_FreeSurface(shot);
    if (!ok) app.GetLog().Error("Screen capture to " + file.string() + " failed: " + error);
    return ok;
}

void Window::Run(engine::Application& app, const WindowRun& options) {
    if (!Ok()) return;
    const double period = FramePeriod();
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    auto secondsSince = [&](Uint64 t) {
        return static_cast<double>(SDL_GetPerformanceCounter() - t) / ticksPerSecond;
    };
    MotionState last = InspectMotion(app);
    // How long the loop may sleep before the next frame: 0 runs the next frame at the display
    // rate, empty sleeps until an event (input, the window, a finished picture).
    std::optional<double> sleepFor = 0.0;
    // The game time due when the loop went to sleep, if any.
    std::optional<double> gameDue;
    double shownFor = 0.0;
    std::uint64_t drawn = 0;
    std::uint64_t loadsSeen = app.ScreenLoadCount();
    std::optional<Uint64> holdingSince;
    bool settleDue = false;
    Uint64 previous = SDL_GetPerformanceCounter();
    bool open = true;
    while (open) {
        SDL_Event ev;
        const bool busy = sleepFor && *sleepFor <= 0.0;
        if (busy) {
            while (open && SDL_PollEvent(&ev)) open = Handle(app, ev);
        } else {
            int ms = sleepFor ? std::max(1, static_cast<int>(std::ceil(*sleepFor * 1000.0))) : -1;
            if (ms < 0 ? SDL_WaitEvent(&ev) : SDL_WaitEventTimeout(&ev, ms)) {
                open = Handle(app, ev);
                while (open && SDL_PollEvent(&ev)) open = Handle(app, ev);
            }
        }
        if (!open) break;
        if (options.afterEvents) options.afterEvents();

        Uint64 frameStart = SDL_GetPerformanceCounter();
        double elapsed = static_cast<double>(frameStart - previous) / ticksPerSecond;
        // Game time follows the wall clock while the game runs; after a sleep it moves on by what
        // was due at most, so a press after a long rest starts from one ordinary frame.
        double dt = busy      ? std::clamp(elapsed, 0.0, kLongestFrameSeconds)
                    : gameDue ? std::clamp(elapsed, 0.0, std::max(*gameDue, period))
                              : period;
        previous = frameStart;
        FrameSteps steps;
        Uint64 stepStart = frameStart;
        auto stepDone = [&](double& step) {
            const Uint64 now = SDL_GetPerformanceCounter();
            step = static_cast<double>(now - stepStart) * 1000.0 / ticksPerSecond;
            stepStart = now;
        };
        if (options.beforeFrame && !options.beforeFrame(dt)) break;
        stepDone(steps.before);
        app.Frame(dt);
        if (app.QuitRequested()) break;
        stepDone(steps.logic);

        bool arrived = scene_->UploadFinishedPictures(app.GetLog());
        stepDone(steps.pictures);
        if (app.ScreenLoadCount() != loadsSeen) {
            loadsSeen = app.ScreenLoadCount();
            holdingSince = frameStart;
            settleDue = true;
        }
        // A new screen waits for its pictures (prepared during the fade before it) a little.
        if (holdingSince && (!scene_->PicturesPending() || secondsSince(*holdingSince) >= kScreenHoldSeconds))
            holdingSince.reset();
        MotionState now = InspectMotion(app);
        bool changed = now.signature != last.signature || now.particles || arrived || redraw_;
        if (changed && holdingSince) scene_->Draw(app);  // not shown: it asks for the pictures
        if (changed && !holdingSince) {
            redraw_ = false;
            // The first picture of the window is not watched yet: it waits for its pictures.
            if (drawn == 0)
                scene_->DrawSettled(app);
            else
                scene_->Draw(app);
            stepDone(steps.draw);
            SDL_RenderPresent(renderer_);
            stepDone(steps.present);
            last = now;
            ++drawn;
            if (options.shown) options.shown(steps);
            // The icon is a picture too: made once the player has something to look at.
            if (drawn == 1) SetIcon(window_, app);
            if (settleDue && !scene_->PicturesPending()) {
                settleDue = false;
                if (options.screenSettled) options.screenSettled();
            }
        }

        auto due = app.NextFrameDue();
        gameDue = due ? std::optional<double>(static_cast<double>(*due) / 1e6) : std::nullopt;
        sleepFor = gameDue;
        if (app.LastFrameReadClock())
            if (auto tick = app.GetClock().SecondsToNextTick(); tick && (!sleepFor || *tick < *sleepFor))
                sleepFor = tick;
        // A change is followed by one more frame, for the steps it set off (a panel shown by a
        // sequence lays itself out in the next frame). A held screen looks again shortly.
        if (changed && !holdingSince) sleepFor = 0.0;
        if (holdingSince && (!sleepFor || *sleepFor > period)) sleepFor = period;
        if (options.stayAwake) sleepFor = 0.0;

        if (options.screenshot) {
            shownFor += dt;
            bool settled = drawn > 0 && !changed && !gameDue && !holdingSince && !scene_->PicturesPending();
            if (settled || shownFor >= kScreenshotPatienceSeconds) {
                Capture(app, *options.screenshot);
                break;
            }
            double patience = kScreenshotPatienceSeconds - shownFor;
            if (!sleepFor || *sleepFor > patience) sleepFor = patience;
        }
        if (sleepFor && *sleepFor <= 0.0) {
            // Presenting may wait for the display already; without vsync (or without a change
            // to present) this keeps the loop at the display rate.
            double spent = secondsSince(frameStart);
            if (spent < period) SDL_Delay(static_cast<Uint32>((period - spent) * 1000.0));
        }
    }
    app.GetStore().Save();
}

}  // namespace desktop
