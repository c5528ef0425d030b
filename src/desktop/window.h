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
#include "desktop/renderer_choice.h"
#include "desktop/window_settings.h"
#include "platform/geometry.h"
#include "platform/services.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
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

// Where a shown frame's time went, in ms of wall time, step by step from the frame's start (after
// the round of events): the caller's own step before it (a bot's presses), the game's logic, the
// finished pictures taken in, the drawing and the present.
struct FrameSteps {
    double before = 0.0;
    double logic = 0.0;
    double pictures = 0.0;
    double draw = 0.0;
    double present = 0.0;
};

struct WindowRun {
    // Save a picture of the window here once the first screen has settled, then quit.
    std::optional<std::filesystem::path> screenshot;
    // Called before every frame with its length in seconds (an autoplay bot presses here);
    // returning false ends the run.
    std::function<bool(double)> beforeFrame = nullptr;
    // The loop never sleeps, even when nothing moves: a bot is playing.
    bool stayAwake = false;
    // Called after each round of events, before the frame (the sound device rests here).
    std::function<void()> afterEvents = nullptr;
    // Called right after each frame's picture is shown, with where its time went.
    std::function<void(const FrameSteps&)> shown = nullptr;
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
    // Makes the renderer of that kind; GL falls back to software when it cannot start.
    bool StartRenderer(RendererKind kind = RendererKind::gl);
    // Before the first frame only: the renderer made again of the other kind.
    bool SwitchRenderer(RendererKind kind);
    // The kind that draws, as SDL reports it, and the GL driver's name for itself ("llvmpipe
    // (LLVM 15.0.6, 256 bits)") once GL has started in this window (empty before).
    RendererKind Kind() const;
    const std::string& GlRenderer() const { return glRenderer_; }
    // Pixels per reference unit of the window as it is (before the renderer starts, too).
    float Scale() const;
    // Asks for the pictures a screen will show, at the window's scale.
    void PreparePictures(engine::Resources& resources, const std::vector<engine::PictureUse>& pictures);
    const std::string& Error() const { return error_; }
    // The software renderer's shortcuts of the same pixels (SceneRenderer::UseSoftwareShortcuts):
    // on where they apply, off for a comparison with SDL's plain calls.
    void UseSoftwareShortcuts(bool on);
    bool UsesSoftwareShortcuts() const;

    // Plays until the window is closed or the game quits; saves the store on the way out.
    void Run(engine::Application& app, const WindowRun& options = {});
    // Draws the current tree and writes it to a PNG file, the window's pixel size.
    bool Capture(engine::Application& app, const std::filesystem::path& file);
    // Draws the current tree and reads it back: 32-bit ARGB, the window's pixel size, the
    // caller's to free; null (with SDL's reason in `error`) when it cannot.
    SDL_Surface* ReadPixels(engine::Application& app, std::string* error = nullptr);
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
    std::string glRenderer_;
    PointerInput pointer_;
    Gamepads gamepads_;
    WindowPlacement windowed_;  // the last place and size out of full screen
    bool redraw_ = true;
};

// Starts the window's renderer as `choice` says, and makes `choice` say what drew in the end.
// Left to the machine, a GL renderer's driver name is remembered in `memory` under `machineKey`
// for the next start, and a software GL gives way to the software renderer at once, before any
// frame. A GL that cannot start falls back to software.
bool StartChosenRenderer(Window& window, RendererChoice& choice,
                         const std::optional<std::filesystem::path>& memory, const std::string& machineKey);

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

// The game's screen capture in the window build: a picture of what the window shows.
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
