#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "desktop/fonts.h"
#include "platform/geometry.h"
#include "platform/services.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {
class Application;
}

namespace desktop {

class SceneRenderer;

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
};

// The game window: the reference screen scaled into a resizable window with bars where the
// shapes differ, mouse, touch and keys fed to the game, frames at the display rate while anything
// moves, and a sleeping loop (near-zero CPU) when nothing does.
class Window {
public:
    // Opens the window; Ok() is false with Error() saying why when there is no display or no
    // renderer. Needs an SdlSession with SDL_INIT_VIDEO for its whole life.
    Window(const std::string& title, FontLibrary& fonts);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool Ok() const { return renderer_ != nullptr; }
    const std::string& Error() const { return error_; }

    // Plays until the window is closed or the game quits; saves the store on the way out.
    void Run(engine::Application& app, const WindowRun& options = {});
    // Draws the current tree and writes it to a PNG file, the window's pixel size.
    bool Capture(engine::Application& app, const std::filesystem::path& file);
    int OutputWidth() const;
    int OutputHeight() const;

private:
    // Feeds one SDL event to the game; false when it asks to close the window.
    bool Handle(engine::Application& app, const SDL_Event& event);
    engine::Vec2 FromWindow(float x, float y) const;
    double FramePeriod() const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SceneRenderer> scene_;
    std::string error_;
    bool leftHeld_ = false;
    std::optional<std::int64_t> finger_;  // the touch that plays
    bool redraw_ = true;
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
