#include "desktop/offscreen.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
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

namespace {

// Whether a file that is there may be replaced by a picture: only an earlier picture may (a
// capture repeated under the same name), never a link, a folder or any other file.
std::optional<std::string> NotReplaceable(const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(file, ec);
    if (!fs::exists(status)) return std::nullopt;
    if (fs::is_symlink(status)) return "it is a link";
    if (!fs::is_regular_file(status)) return "it is not a file";
    char head[8] = {};
    std::ifstream in(file, std::ios::binary);
    if (!in.read(head, sizeof head) || std::memcmp(head, "\x89PNG\r\n\x1a\n", sizeof head) != 0)
        return "it is there and is not a PNG picture";
    return std::nullopt;
}

}  // namespace

bool SaveSurfacePng(SDL_Surface* surface, const std::filesystem::path& file, std::string* error) {
    namespace fs = std::filesystem;
    if (!surface) {
        if (error) *error = "nothing was rendered";
        return false;
    }
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    if (auto why = NotReplaceable(file)) {
        if (error) *error = *why;
        return false;
    }
    // Written whole under a name of its own, then renamed: a picture is never seen half written,
    // and a failure leaves whatever was there.
    std::string partial = file.string() + ".part-XXXXXX";
    const int fd = ::mkstemp(partial.data());
    if (fd < 0) {
        if (error) *error = std::strerror(errno);
        return false;
    }
    ::fchmod(fd, 0644);
    ::close(fd);
    if (IMG_SavePNG(surface, partial.c_str()) != 0) {
        if (error) *error = IMG_GetError();
        fs::remove(partial, ec);
        return false;
    }
    if (auto why = NotReplaceable(file)) {  // something else took the name meanwhile
        if (error) *error = *why;
        fs::remove(partial, ec);
        return false;
    }
    fs::rename(partial, file, ec);
    if (ec) {
        if (error) *error = ec.message();
        fs::remove(partial, ec);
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
