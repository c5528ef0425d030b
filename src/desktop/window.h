#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desktop/fonts.h"
#include "desktop/key_input.h"
#include "desktop/pointer_input.h"
#include "desktop/window_settings.h"
#include "platform/geometry.h"
#include "platform/services.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {
class Application;
class Resources;
}  // namespace engine

namespace desktop {

class SceneRenderer;
class PictureWorkers;

// The SDL event a picture worker sends when it has finished a picture: it wakes a sleeping loop.
// Registered with SDL at the first call (SDL's events must be initialised).
std::uint32_t PictureReadyEvent();
// Sends that event; safe on any thread.
void SendPictureReady();

struct WindowRun {
    // Save a picture of the window here once the first screen has settled, then quit.
    std::optional<std::filesystem::path> screenshot;
    // Called before every frame with its length in seconds (an autoplay bot presses here);
    // returning false ends the run.
    std::function<bool(double)> beforeFrame = nullptr;
    // The loop never sleeps, even when nothing moves: a bot is playing.
    bool stayAwake = false;
    // Called right after each frame's picture is shown.
    std::function<void()> shown = nullptr;
    // Called once after each screen load, between frames, when the new screen is shown with its
    // pictures (or the wait for them is over): what the old screen used has been let go by then.
    std::function<void()> screenSettled = nullptr;
};

// The game window: the reference screen scaled into a resizable window with bars where the
// shapes differ, mouse, touch and keys fed to the game, frames at the display rate while anything
// moves, and a sleeping loop (near-zero CPU) when nothing does.
class Window {
public:
    enum class Renderer { now, later };
    // Opens the window; Ok() is false with Error() saying why when there is no display or no
    // renderer. Needs an SdlSession with SDL_INIT_VIDEO for its whole life. Pictures come from
    // `workers` (which must outlive the window), else are made inside the frames. With
    // Renderer::later only the window opens; StartRenderer makes the renderer (the slow part:
    // the graphics driver loads), so that the caller can set other work going first.
    // `placement` is where the player left the window last time; without one it is centred and
    // sized to the desktop.
    Window(const std::string& title, FontLibrary& fonts, PictureWorkers* workers = nullptr,
           Renderer renderer = Renderer::now, const std::optional<WindowPlacement>& placement = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool Ok() const { return renderer_ != nullptr; }
    bool Opened() const { return window_ != nullptr; }
    bool StartRenderer();
    // Pixels per reference unit of the window as it is (before the renderer starts, too).
    float Scale() const;
    // Asks for the pictures a screen will show, at the window's scale.
    void PreparePictures(engine::Resources& resources, const std::vector<engine::PictureUse>& pictures);
    const std::string& Error() const { return error_; }

    // Plays until the window is closed or the game quits; saves the store on the way out.
    void Run(engine::Application& app, const WindowRun& options = {});
    // Draws the current tree and writes it to a PNG file, the window's pixel size.
    bool Capture(engine::Application& app, const std::filesystem::path& file);
    int OutputWidth() const;
    int OutputHeight() const;
    // F11: full screen on the desktop's own resolution, or back to the window.
    void ToggleFullscreen();
    bool Fullscreen() const;
    // The window's place and size as the window (not the full screen) has them now.
    WindowPlacement Placement() const;

private:
    // Feeds one SDL event to the game; false when it asks to close the window.
    bool Handle(engine::Application& app, const SDL_Event& event);
    // Keys and gamepad buttons: the game's keys, and F11 for the window itself.
    void HandleKey(engine::Application& app, const SDL_Event& event);
    void RememberWindowedPlace();
    engine::Vec2 FromWindow(float x, float y) const;
    double FramePeriod() const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SceneRenderer> scene_;
    FontLibrary& fonts_;
    PictureWorkers* workers_;
    std::string error_;
    PointerInput pointer_;
    Gamepads gamepads_;
    WindowPlacement windowed_;  // the last place and size out of full screen
    bool redraw_ = true;
};

// The game's screen capture in the window build: a picture of what the window shows.
// Gets the next screen's pictures ready in the window build: until a window is bound (while the
// window's renderer starts), at a scale fixed in advance; then at the window's own.
class WindowPictures final : public engine::PicturePreparer {
public:
    WindowPictures(PictureWorkers& workers, float startScale) : workers_(workers), startScale_(startScale) {}
    void Bind(Window& window) { window_ = &window; }
    void Prepare(engine::Resources& resources, const std::vector<engine::PictureUse>& pictures) override;

private:
    PictureWorkers& workers_;
    float startScale_;
    Window* window_ = nullptr;
};

class WindowCapture final : public engine::ScreenCapture {
public:
    explicit WindowCapture(Window& window) : window_(window) {}
    void Bind(engine::Application& app) { app_ = &app; }
    bool Capture(const std::filesystem::path& file) override { return app_ && window_.Capture(*app_, file); }
    int WidthPixels() const override { return window_.OutputWidth(); }
    int HeightPixels() const override { return window_.OutputHeight(); }

private:
    Window& window_;
    engine::Application* app_ = nullptr;
};

}  // namespace desktop
