#include "desktop/textures.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <pugixml.hpp>

#include "platform/log.h"
#include "platform/resources.h"

namespace desktop {

namespace {

constexpr int kMaxTextureSide = 4096;

// "120", "120px", "120.5" -> 120.5; anything else (percentages, other units) -> 0.
float SvgLength(const char* text) {
    if (!text || !*text) return 0.0f;
    char* end = nullptr;
    float v = std::strtof(text, &end);
    if (end == text) return 0.0f;
    std::string unit(end);
    if (!unit.empty() && unit != "px") return 0.0f;
    return v;
}

std::optional<std::pair<float, float>> SvgSize(const std::filesystem::path& file) {
    pugi::xml_document doc;
    if (!doc.load_file(file.c_str())) return std::nullopt;
    pugi::xml_node svg = doc.child("svg");
    float w = SvgLength(svg.attribute("width").value());
    float h = SvgLength(svg.attribute("height").value());
    if (w > 0.0f && h > 0.0f) return std::make_pair(w, h);
    float x = 0, y = 0, vw = 0, vh = 0;
    std::string box = svg.attribute("viewBox").value();
    std::replace(box.begin(), box.end(), ',', ' ');
    if (std::sscanf(box.c_str(), "%f %f %f %f", &x, &y, &vw, &vh) == 4 && vw > 0.0f && vh > 0.0f)
        return std::make_pair(vw, vh);
    return std::nullopt;
}

}  // namespace

OwnedTexture TextureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
    if (!surface) return {};
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, surface);
    int w = surface->w, h = surface->h;
    SDL_FreeSurface(surface);
    if (!t) return {};
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return OwnedTexture(t, w, h);
}

PictureCache::Source& PictureCache::Find(engine::Resources& resources, const std::string& path) {
    auto it = sources_.find(path);
    if (it != sources_.end()) return it->second;
    Source s;
    s.file = resources.PictureFile(engine::Sprite{path});
    if (s.file) {
        s.svg = s.file->extension() == ".svg";
        if (s.svg) {
            s.size = SvgSize(*s.file);
        } else if (SDL_Surface* png = IMG_Load(s.file->c_str())) {
            s.size = std::make_pair(static_cast<float>(png->w), static_cast<float>(png->h));
            SDL_FreeSurface(png);
        }
    }
    return sources_.emplace(path, std::move(s)).first->second;
}

std::optional<std::pair<float, float>> PictureCache::IntrinsicSize(engine::Resources& resources,
                                                                   const std::string& path) {
    return Find(resources, path).size;
}

TextureRef PictureCache::Picture(engine::Resources& resources, engine::Log& log, const std::string& path,
                                 int width, int height) {
    Source& source = Find(resources, path);
    if (!source.file) {
        if (!source.reported) log.Error("Missing picture '" + path + "'");
        source.reported = true;
        return {};
    }
    width = std::clamp(width, 1, kMaxTextureSide);
    height = std::clamp(height, 1, kMaxTextureSide);
    if (!source.svg) width = height = 0;  // one texture at the file's own size
    auto key = std::make_tuple(path, width, height);
    auto it = textures_.find(key);
    if (it == textures_.end()) {
        SDL_Surface* surface = nullptr;
        if (source.svg) {
            if (SDL_RWops* rw = SDL_RWFromFile(source.file->c_str(), "rb")) {
                // The rasteriser keeps the picture's proportions; ask for the side that makes the
                // result cover the whole box, so the renderer only ever shrinks it.
                float sx = source.size ? width / source.size->first : 1.0f;
                float sy = source.size ? height / source.size->second : 1.0f;
                surface = sx >= sy ? IMG_LoadSizedSVG_RW(rw, width, 0) : IMG_LoadSizedSVG_RW(rw, 0, height);
                SDL_RWclose(rw);
            }
        } else {
            surface = IMG_Load(source.file->c_str());
        }
        OwnedTexture t = TextureFromSurface(renderer_, surface);
        if (!t.texture) {
            if (!source.reported) log.Error("Unreadable picture '" + path + "': " + SDL_GetError());
            source.reported = true;
            return {};
        }
        it = textures_.emplace(key, std::move(t)).first;
    }
    it->second.lastUsed = frame_;
    return it->second.Ref();
}

TextureRef PictureCache::RoundedRect(int width, int height, int radius) {
    width = std::clamp(width, 1, kMaxTextureSide);
    height = std::clamp(height, 1, kMaxTextureSide);
    radius = std::clamp(radius, 0, std::min(width, height) / 2);
    auto key = std::make_tuple(std::string("#rounded ") + std::to_string(radius), width, height);
    auto it = textures_.find(key);
    if (it == textures_.end()) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!s) return {};
        SDL_LockSurface(s);
        float r = static_cast<float>(radius);
        for (int y = 0; y < height; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < width; ++x) {
                // Distance from the pixel centre to the rounded outline; coverage from it.
                float px = x + 0.5f, py = y + 0.5f;
                float cx = std::clamp(px, r, width - r), cy = std::clamp(py, r, height - r);
                float dist = r > 0.0f ? std::hypot(px - cx, py - cy) - r : -1.0f;
                float cover = std::clamp(0.5f - dist, 0.0f, 1.0f);
                row[x] = (static_cast<Uint32>(std::lround(cover * 255.0f)) << 24) | 0x00FFFFFFu;
            }
        }
        SDL_UnlockSurface(s);
        it = textures_.emplace(key, TextureFromSurface(renderer_, s)).first;
    }
    it->second.lastUsed = frame_;
    return it->second.Ref();
}

void PictureCache::EndFrame(std::uint64_t idleFrames) {
    ++frame_;
    if (frame_ % 60 != 0) return;
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.lastUsed > idleFrames)
            it = textures_.erase(it);
        else
            ++it;
    }
}

void PictureCache::Clear() { textures_.clear(); }

}  // namespace desktop
