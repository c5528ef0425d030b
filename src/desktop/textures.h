#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <tuple>

namespace engine {
class Log;
class Resources;
}  // namespace engine

namespace desktop {

// A texture and the size it was made at, in pixels.
struct TextureRef {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    explicit operator bool() const { return texture != nullptr; }
};

// Owns one texture; frees it with its renderer still alive.
struct OwnedTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    std::uint64_t lastUsed = 0;
    OwnedTexture() = default;
    OwnedTexture(SDL_Texture* t, int w, int h) : texture(t), width(w), height(h) {}
    OwnedTexture(OwnedTexture&& o) noexcept
        : texture(o.texture), width(o.width), height(o.height), lastUsed(o.lastUsed) {
        o.texture = nullptr;
    }
    OwnedTexture& operator=(OwnedTexture&&) = delete;
    OwnedTexture(const OwnedTexture&) = delete;
    ~OwnedTexture() {
        if (texture) SDL_DestroyTexture(texture);
    }
    TextureRef Ref() const { return {texture, width, height}; }
};

// Makes a texture from a surface (which it frees), with alpha blending and smooth scaling.
OwnedTexture TextureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface);

// Pictures rasterised for the size they are shown at, and rounded rectangles. Entries not used
// for a while are dropped, so pictures that change size (a slider's fill) do not pile up.
class PictureCache {
public:
    explicit PictureCache(SDL_Renderer* renderer) : renderer_(renderer) {}

    // The picture for a resource path at about `width` x `height` pixels: an SVG is rasterised so
    // that it covers that size (the renderer then scales it the rest of the way), a PNG is loaded
    // once at its own size. Empty when the picture is missing or unreadable (logged once).
    TextureRef Picture(engine::Resources& resources, engine::Log& log, const std::string& path, int width,
                       int height);
    // The picture's own size in its units (SVG width/height or viewBox, PNG pixels); empty when
    // unknown.
    std::optional<std::pair<float, float>> IntrinsicSize(engine::Resources& resources,
                                                         const std::string& path);
    // A white rounded rectangle with smooth edges, to be tinted.
    TextureRef RoundedRect(int width, int height, int radius);

    // Call once a frame; drops what went unused for `idleFrames` frames.
    void EndFrame(std::uint64_t idleFrames = 240);
    void Clear();
    std::size_t Size() const { return textures_.size(); }

private:
    struct Source {
        std::optional<std::filesystem::path> file;
        bool svg = false;
        std::optional<std::pair<float, float>> size;
        bool reported = false;
    };
    Source& Find(engine::Resources& resources, const std::string& path);

    SDL_Renderer* renderer_;
    std::uint64_t frame_ = 1;
    std::map<std::string, Source, std::less<>> sources_;
    std::map<std::tuple<std::string, int, int>, OwnedTexture> textures_;
};

}  // namespace desktop
