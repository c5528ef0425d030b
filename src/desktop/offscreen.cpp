#include "desktop/offscreen.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <system_error>

#include "desktop/scene_renderer.h"
#include "platform/application.h"

namespace desktop {

OffscreenRenderer::OffscreenRenderer(int width, int height, FontLibrary& fonts) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) return;
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (renderer_) scene_ = std::make_unique<SceneRenderer>(renderer_, fonts);
}

OffscreenRenderer::~OffscreenRenderer() {
    scene_.reset();  // its textures belong to the renderer
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

int OffscreenRenderer::Width() const { return surface_ ? surface_->w : 0; }
int OffscreenRenderer::Height() const { return surface_ ? surface_->h : 0; }

void OffscreenRenderer::Render(engine::Application& app) {
    if (!scene_) return;
    scene_->DrawSettled(app);
    SDL_RenderPresent(renderer_);
}

bool SaveSurfacePng(SDL_Surface* surface, const std::filesystem::path& file, std::string* error) {
    if (!surface) {
        if (error) *error = "nothing was rendered";
        return false;
    }
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (IMG_SavePNG(surface, file.c_str()) != 0) {
        if (error) *error = IMG_GetError();
        return false;
    }
    return true;
}

bool OffscreenRenderer::SavePng(const std::filesystem::path& file, std::string* error) const {
    return SaveSurfacePng(surface_, file, error);
}

bool OffscreenCapture::Capture(const std::filesystem::path& file) {
    if (!app_ || !renderer_.Ok()) return false;
    renderer_.Render(*app_);
    std::string error;
    if (renderer_.SavePng(file, &error)) return true;
    app_->GetLog().Error("Screen capture to " + file.string() + " failed: " + error);
    return false;
}

}  // namespace desktop
