#include "desktop/window.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>

#include "desktop/motion.h"
#include "desktop/offscreen.h"
#include "desktop/scene_renderer.h"
#include "platform/application.h"

namespace desktop {

namespace {

// While nothing moves the loop sleeps on events, waking this often so that texts driven by the
// wall clock (a raid's countdown) still change on time.
constexpr int kIdleWakeMilliseconds = 250;
// The longest step of game time one frame may take (after a stall, a drag of the window...).
constexpr double kLongestFrameSeconds = 0.1;
// --screenshot waits for the first screen to settle, but not for ever.
constexpr double kScreenshotPatienceSeconds = 5.0;
constexpr const char* kIconSprite = "Sprites/UI/ship_icon";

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

}  // namespace

Window::Window(const std::string& title, FontLibrary& fonts) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // A portrait window that fits the desktop: nine tenths of its usable height.
    int height = 960;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0)
        height = std::max(480, usable.h * 9 / 10);
    int width = static_cast<int>(std::lround(height * engine::kReferenceWidth / engine::kReferenceHeight));
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error_ = std::string("cannot open a window: ") + SDL_GetError();
        return;
    }
    SDL_SetWindowMinimumSize(window_, 270, 480);
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        error_ = std::string("cannot draw in the window: ") + SDL_GetError();
        return;
    }
    scene_ = std::make_unique<SceneRenderer>(renderer_, fonts);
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
    switch (ev.type) {
        case SDL_QUIT:
            return false;
        case SDL_WINDOWEVENT:
            if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                ev.window.event == SDL_WINDOWEVENT_EXPOSED || ev.window.event == SDL_WINDOWEVENT_SHOWN ||
                ev.window.event == SDL_WINDOWEVENT_RESTORED)
                redraw_ = true;
            break;
        case SDL_KEYDOWN:
            if (ev.key.repeat) break;
            if (ev.key.keysym.sym == SDLK_ESCAPE || ev.key.keysym.sym == SDLK_AC_BACK)
                input.QueueKeyDown(engine::Key::escape);
            else if (ev.key.keysym.sym == SDLK_DOWN)
                input.QueueKeyDown(engine::Key::downArrow);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (ev.button.which == SDL_TOUCH_MOUSEID) break;  // touches arrive as finger events
            if (ev.button.button == SDL_BUTTON_LEFT) {
                leftHeld_ = true;
                input.QueuePointerDown(
                    FromWindow(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)));
            } else if (ev.button.button == SDL_BUTTON_RIGHT) {
                input.QueueMouseButtonDown(engine::MouseButton::right);
            }
            break;
        case SDL_MOUSEMOTION:
            if (ev.motion.which == SDL_TOUCH_MOUSEID || !leftHeld_) break;
            input.QueuePointerMove(
                FromWindow(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
            leftHeld_ = false;
            input.QueuePointerUp(
                FromWindow(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // One finger plays; a second one touching at the same time is ignored.
            if (ev.type == SDL_FINGERDOWN && !finger_) finger_ = ev.tfinger.fingerId;
            if (!finger_ || *finger_ != ev.tfinger.fingerId) break;
            int ww = 1, wh = 1;
            SDL_GetWindowSize(window_, &ww, &wh);
            engine::Vec2 at =
                FromWindow(ev.tfinger.x * static_cast<float>(ww), ev.tfinger.y * static_cast<float>(wh));
            if (ev.type == SDL_FINGERDOWN) input.QueuePointerDown(at);
            if (ev.type == SDL_FINGERMOTION) input.QueuePointerMove(at);
            if (ev.type == SDL_FINGERUP) {
                input.QueuePointerUp(at);
                finger_.reset();
            }
            break;
        }
        default:
            break;
    }
    return true;
}

bool Window::Capture(engine::Application& app, const std::filesystem::path& file) {
    if (!scene_) return false;
    scene_->Draw(app);
    int w = OutputWidth(), h = OutputHeight();
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) return false;
    bool ok =
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
    std::string error = ok ? std::string() : SDL_GetError();
    ok = ok && SaveSurfacePng(shot, file, &error);
    SDL_FreeSurface(shot);
    if (!ok) app.GetLog().Error("Screen capture to " + file.string() + " failed: " + error);
    redraw_ = true;  // the drawing was not shown; show the next one
    return ok;
}

void Window::Run(engine::Application& app, const WindowRun& options) {
    if (!Ok()) return;
    SetIcon(window_, app);
    const double period = FramePeriod();
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    MotionState last = InspectMotion(app);
    bool busy = true;
    bool wasIdle = false;
    double shownFor = 0.0;
    Uint64 previous = SDL_GetPerformanceCounter();
    bool open = true;
    while (open) {
        SDL_Event ev;
        if (busy) {
            while (open && SDL_PollEvent(&ev)) open = Handle(app, ev);
        } else if (SDL_WaitEventTimeout(&ev, kIdleWakeMilliseconds)) {
            open = Handle(app, ev);
            while (open && SDL_PollEvent(&ev)) open = Handle(app, ev);
        }
        if (!open) break;

        Uint64 frameStart = SDL_GetPerformanceCounter();
        // After a sleep the game starts moving again from one ordinary frame, not from the nap.
        double dt = wasIdle ? period
                            : std::clamp(static_cast<double>(frameStart - previous) / ticksPerSecond, 0.0,
                                         kLongestFrameSeconds);
        previous = frameStart;
        if (options.beforeFrame && !options.beforeFrame(dt)) break;
        app.Frame(dt);
        if (app.QuitRequested()) break;

        MotionState now = InspectMotion(app);
        bool changed = now.signature != last.signature || now.particles || redraw_;
        if (changed) {
            redraw_ = false;
            scene_->Draw(app);
            SDL_RenderPresent(renderer_);
            if (options.shown) options.shown();
        }
        busy = changed || now.animating || now.waiting || app.GetInput().HasQueued() || options.stayAwake;
        wasIdle = !busy;
        last = now;

        if (options.screenshot) {
            shownFor += dt;
            if (!busy || shownFor >= kScreenshotPatienceSeconds) {
                Capture(app, *options.screenshot);
                break;
            }
        }
        if (busy) {
            // Presenting may wait for the display already; without vsync (or without a change
            // to present) this keeps the loop at the display rate.
            double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / ticksPerSecond;
            if (spent < period) SDL_Delay(static_cast<Uint32>((period - spent) * 1000.0));
        }
    }
    app.Store().Save();
}

}  // namespace desktop
