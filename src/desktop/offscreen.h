#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "desktop/fonts.h"
#include "platform/services.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {
class Application;
}

namespace desktop {

class SceneRenderer;

// Draws an application into memory with SDL's software renderer: no window, no display, the
// same pixels on every run. Needs an SdlSession (any subsystems) for its whole life.
class OffscreenRenderer {
public:
    OffscreenRenderer(int width, int height, FontLibrary& fonts);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    bool Ok() const { return renderer_ != nullptr; }
    void Render(engine::Application& app);
    // The last rendered picture, 32-bit ARGB.
    SDL_Surface* Pixels() const { return surface_; }
    // Writes the last rendered picture to a PNG file, creating its folder; false (with SDL's
    // reason in `error`) when it cannot.
    bool SavePng(const std::filesystem::path& file, std::string* error = nullptr) const;
    int Width() const;
    int Height() const;

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SceneRenderer> scene_;
};

// Writes a surface to PNG, creating the file's folder first. It replaces only an earlier PNG
// picture (never a link or any other file), and is written whole to a temporary file, then renamed.
bool SaveSurfacePng(SDL_Surface* surface, const std::filesystem::path& file, std::string* error);

// The game's screen capture without a window: renders the current tree offscreen at the
// reference size and saves it. Bind the application before the first capture.
class OffscreenCapture final : public engine::ScreenCapture {
public:
    OffscreenCapture(int width, int height, FontLibrary& fonts) : renderer_(width, height, fonts) {}
    void Bind(engine::Application& app) { app_ = &app; }
    bool Capture(const std::filesystem::path& file) override;
    int WidthPixels() const override { return renderer_.Width(); }
    int HeightPixels() const override { return renderer_.Height(); }

private:
    OffscreenRenderer renderer_;
    engine::Application* app_ = nullptr;
};

}  // namespace desktop
