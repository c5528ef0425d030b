/*
 * Keeps pictures and rounded rectangles as SDL textures, keyed by path and pixel size. Picture and
 * Prepare ask the workers for missing pixels, and UploadFinished turns finished ones into
 * textures; until then Picture falls back to another size through StandIn. The frame counter ties
 * it together: each use stamps a texture with the current frame, and EndFrame and ForgetAllBut
 * compare those stamps to choose what to drop. EndFrame advances the counter, so it has to come
 * after the frame's drawing and after ForgetAllBut.
 */
#include "desktop/textures.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "desktop/picture_size.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace desktop {

namespace {

constexpr int kMaxTextureSide = 4096;

// The largest block from the top-left corner with no transparent pixel, when it falls short of
// the whole picture by two pixels at most on the right and at the bottom (a picture rasterised to
// cover its box often covers its last column or row only in part, and is shown cut there); else
// 0 x 0. Most pictures with transparency have it in their first pixels.
std::pair<int, int> OpaqueBlock(const Pixels& p) {
    auto opaque = [&](int x0, int y0, int x1, int y1) {
        for (int y = y0; y < y1; ++y) {
            const std::uint32_t* row = p.argb.data() + static_cast<std::size_t>(y) * p.width;
            // Alpha is the top byte, so a pixel is fully opaque exactly when its value is at least
            // 0xFF000000.
            if (!std::all_of(row + x0, row + x1, [](std::uint32_t px) { return px >= 0xFF000000u; }))
                return false;
        }
        return true;
    };
    // The scan walks raw row pointers, so a buffer that does not match its stated size is turned
    // away first.
    if (p.width <= 0 || p.height <= 0 || p.argb.size() != static_cast<std::size_t>(p.width) * p.height)
        return {0, 0};
    // A 100 x 50 picture is tested at 98 x 48 and then grown, columns first and rows after, each
    // new row checked over the full grown width so that the block stays a rectangle. The lower
    // bound of 1 keeps pictures one or two pixels wide testable.
    int w = std::max(p.width - 2, 1), h = std::max(p.height - 2, 1);
    if (!opaque(0, 0, w, h)) return {0, 0};
    while (w < p.width && opaque(w, 0, w + 1, h)) ++w;
    while (h < p.height && opaque(0, h, w, h + 1)) ++h;
    return {w, h};
}

OwnedTexture TextureFromPixels(SDL_Renderer* renderer, const Pixels& pixels) {
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                       pixels.width, pixels.height);
    if (!t) return {};
    // The pitch is in bytes, four for each ARGB pixel.
    if (SDL_UpdateTexture(t, nullptr, pixels.argb.data(), pixels.width * 4) != 0) {
        SDL_DestroyTexture(t);
        return {};
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    OwnedTexture owned(t, pixels.width, pixels.height);
    std::tie(owned.opaqueWidth, owned.opaqueHeight) = OpaqueBlock(pixels);
    return owned;
}

int ToPixels(float units, float scale) { return static_cast<int>(std::lround(units * scale)); }

}  // namespace

// An SVG asked for at 5000 x 0 gets the key 4096 x 1. As its sides are at least 1, the 0 x 0 key
// is left to pictures that come at their own size.
PictureKey PixelKey(const std::string& path, bool svg, int width, int height) {
    if (!svg) return {path, 0, 0};  // one texture at the file's own size
    return {path, std::clamp(width, 1, kMaxTextureSide), std::clamp(height, 1, kMaxTextureSide)};
}

// An own size of 50 x 50 in a 200 x 100 box gives fit = min(4, 2) = 2, so the box is 100 x 100 at
// x = 50, y = 0. With an unknown or non-positive own size the whole box is used.
engine::RectF FittedBox(engine::Vec2 size, bool preserveAspect, std::optional<std::pair<float, float>> own) {
    engine::RectF box{0, 0, size.x, size.y};
    if (preserveAspect && own && own->first > 0.0f && own->second > 0.0f) {
        float fit = std::min(size.x / own->first, size.y / own->second);
        box.w = own->first * fit;
        box.h = own->second * fit;
        box.x = (size.x - box.w) * 0.5f;
        box.y = (size.y - box.h) * 0.5f;
    }
    return box;
}

// The keys must come out the same as those Prepare and Picture compute, or the pixels made ahead
// would not be found; hence the same FittedBox, rounding and PixelKey. The file's size is read
// only when the proportions matter.
void RequestPicturesAhead(PictureWorkers& workers, engine::Resources& resources,
                          const std::vector<engine::PictureUse>& pictures, float scale) {
    for (const auto& use : pictures) {
        auto file = resources.PictureFile(engine::Sprite{use.path});
        if (!file || use.width <= 0.0f || use.height <= 0.0f) continue;
        bool svg = file->extension() == ".svg";
        auto own = use.preserveAspect ? PictureFileSize(*file) : std::nullopt;
        engine::RectF box = FittedBox({use.width, use.height}, use.preserveAspect, own);
        workers.Request(PixelKey(use.path, svg, ToPixels(box.w, scale), ToPixels(box.h, scale)), *file, true);
    }
}

OwnedTexture TextureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
    if (!surface) return {};
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, surface);
    // Read before the surface is freed, which happens whether or not the texture could be made.
    int w = surface->w, h = surface->h;
    SDL_FreeSurface(surface);
    if (!t) return {};
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return OwnedTexture(t, w, h);
}

// Looks a path up once and remembers the answer, a missing file included, so a file that appears
// later is not noticed. The reference stays valid while other sources are added, because map nodes
// do not move.
PictureCache::Source& PictureCache::Find(engine::Resources& resources, const std::string& path) {
    auto it = sources_.find(path);
    if (it != sources_.end()) return it->second;
    Source s;
    s.file = resources.PictureFile(engine::Sprite{path});
    if (s.file) {
        s.svg = s.file->extension() == ".svg";
        s.size = PictureFileSize(*s.file);
    }
    return sources_.emplace(path, std::move(s)).first->second;
}

std::optional<std::pair<float, float>> PictureCache::IntrinsicSize(engine::Resources& resources,
                                                                   const std::string& path) {
    return Find(resources, path).size;
}

int PictureCache::UploadFinished(engine::Log& log) {
    int made = 0;
    for (auto& done : workers_.TakeFinished()) {
        OwnedTexture t = done.pixels ? TextureFromPixels(renderer_, *done.pixels) : OwnedTexture();
        // SDL's error text is fetched before the erase below, which may destroy a texture and so
        // call SDL again.
        std::string reason = done.pixels ? std::string(SDL_GetError()) : done.error;
        // Makes room for the new texture: emplace would keep an existing entry, and OwnedTexture
        // cannot be assigned.
        textures_.erase(done.key);
        if (!t.texture) {
            auto source = sources_.find(done.key.path);
            bool reported = source != sources_.end() && source->second.reported;
            if (!reported) log.Error("Unreadable picture '" + done.key.path + "': " + reason);
            // One failed size marks the whole picture, and Picture then returns empty without
            // asking the workers again.
            if (source != sources_.end()) source->second.reported = source->second.unreadable = true;
            continue;
        }
        // Counts as used now, so this frame's EndFrame does not drop it as an outdated size.
        t.lastUsed = frame_;
        textures_.emplace(done.key, std::move(t));
        arrivedPaths_.insert(done.key.path);
        ++made;
    }
    return made;
}

TextureRef PictureCache::StandIn(const std::string& path) {
    // The largest texture of the same picture: at a resize, the old size scaled.
    OwnedTexture* best = nullptr;
    // Relies on keys being ordered by path first, which puts all sizes of a picture side by side.
    for (auto it = textures_.lower_bound(PictureKey{path, 0, 0});
         it != textures_.end() && it->first.path == path; ++it)
        if (it->second.texture && (!best || it->second.width > best->width)) best = &it->second;
    if (!best) return {};
    best->lastUsed = frame_;
    return best->Ref();
}

TextureRef PictureCache::Picture(engine::Resources& resources, engine::Log& log, const std::string& path,
                                 int width, int height) {
    Source& source = Find(resources, path);
    if (!source.file) {
        if (!source.reported) log.Error("Missing picture '" + path + "'");
        source.reported = true;
        return {};
    }
    if (source.unreadable) return {};
    PictureKey key = PixelKey(path, source.svg, width, height);
    auto it = textures_.find(key);
    if (it == textures_.end()) {
        // EndFrame hands this set to the workers to tell which queued work is still wanted, so a
        // picture still missing is entered again in each frame that draws it.
        wanted_.insert(key);
        workers_.Request(key, *source.file);
        // Workers that make pictures at once have made it already.
        if (!workers_.Asynchronous()) UploadFinished(log);
        it = textures_.find(key);
        if (it == textures_.end()) return StandIn(path);
    }
    it->second.lastUsed = frame_;
    return it->second.Ref();
}

// A 100 x 40 box at scale 1.5 asks for an SVG at 150 x 60. Unlike Picture, this does not enter the
// key in wanted_, as nothing is being drawn yet.
void PictureCache::Prepare(engine::Resources& resources, const std::vector<engine::PictureUse>& pictures,
                           float scale) {
    for (const auto& use : pictures) {
        Source& source = Find(resources, use.path);
        if (!source.file || use.width <= 0.0f || use.height <= 0.0f) continue;
        engine::RectF box = FittedBox({use.width, use.height}, use.preserveAspect, source.size);
        PictureKey key = PixelKey(use.path, source.svg, ToPixels(box.w, scale), ToPixels(box.h, scale));
        if (auto it = textures_.find(key); it != textures_.end()) {
            it->second.lastUsed = frame_;  // kept for the screen that shows it next
            continue;
        }
        workers_.Request(key, *source.file, true);
    }
}

// Blocks until the workers are idle; uploading before that would miss what they were still making.
void PictureCache::Settle(engine::Log& log) {
    workers_.WaitUntilIdle();
    UploadFinished(log);
}

// The radius must not exceed half the shorter side, or the clamps below get a lower bound above
// the upper one; RoundedRect ensures this. With radius 4, pixel (0, 1) lies 3.5 and 2.5 from the
// corner's centre, a distance of 4.30, so its coverage is 0.5 - 0.30 = 0.20 and its alpha 51.
Pixels RoundedRectPixels(int width, int height, int radius) {
    Pixels p{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height)};
    const float r = static_cast<float>(radius);
    const float right = width - r, bottom = height - r;
    // Coverage from the distance of the pixel's centre to the rounded outline.
    auto pixel = [r](float dx, float dy) {
        // Without corners the distance would be 0 and every pixel half covered; -1 makes them all
        // opaque.
        float dist = r > 0.0f ? std::hypot(dx, dy) - r : -1.0f;
        float cover = std::clamp(0.5f - dist, 0.0f, 1.0f);
        return (static_cast<std::uint32_t>(std::lround(cover * 255.0f)) << 24) | 0x00FFFFFFu;
    };
    for (int y = 0; y < height; ++y) {
        std::uint32_t* row = p.argb.data() + static_cast<std::size_t>(y) * width;
        const float py = y + 0.5f, dy = py - std::clamp(py, r, bottom);
        // Between the corners' columns the nearest point of the outline is straight above or
        // below, the same for every pixel of the row.
        const std::uint32_t between = pixel(0.0f, dy);
        for (int x = 0; x < width; ++x) {
            const float px = x + 0.5f;
            row[x] = px < r || right < px ? pixel(px - std::clamp(px, r, right), dy) : between;
        }
    }
    return p;
}

TextureRef PictureCache::RoundedRect(int width, int height, int radius) {
    width = std::clamp(width, 1, kMaxTextureSide);
    height = std::clamp(height, 1, kMaxTextureSide);
    radius = std::clamp(radius, 0, std::min(width, height) / 2);
    // Rounded rectangles share the map with pictures, so the radius goes into the path part of the
    // key. They are made right here, without the workers.
    PictureKey key{"#rounded " + std::to_string(radius), width, height};
    auto it = textures_.find(key);
    if (it == textures_.end()) {
        OwnedTexture made = TextureFromPixels(renderer_, RoundedRectPixels(width, height, radius));
        if (!made.texture) return {};
        it = textures_.emplace(key, std::move(made)).first;
    }
    it->second.lastUsed = frame_;
    return it->second.Ref();
}

void PictureCache::EndFrame(std::uint64_t idleFrames) {
    // A picture that arrived at its new size replaces the sizes that stood in for it.
    for (const auto& path : arrivedPaths_)
        for (auto it = textures_.lower_bound(PictureKey{path, 0, 0});
             it != textures_.end() && it->first.path == path;)
            if (it->second.texture && it->second.lastUsed < frame_)
                it = textures_.erase(it);
            else
                ++it;
    // The sweep above compares with the frame just drawn, so it has to run before frame_ moves on.
    arrivedPaths_.clear();
    if (workers_.Asynchronous()) workers_.DropUnwanted(wanted_);
    wanted_.clear();
    ++frame_;
    // Idle textures are looked for only every 60 frames. With the default of 240, one last used in
    // frame 100 survives frame 300 (200 idle) and goes at 360 (260 idle).
    if (frame_ % 60 != 0) return;
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.lastUsed > idleFrames)
            it = textures_.erase(it);
        else
            ++it;
    }
}

void PictureCache::ForgetAllBut(const std::set<std::string, std::less<>>& paths) {
    // A picture drawn this frame needs no other size; one the screen has but did not draw keeps
    // the sizes it has.
    std::set<std::string_view> drawn;
    // The views point into keys of textures drawn this frame, which the erase below keeps, so they
    // stay valid throughout it.
    for (const auto& [key, texture] : textures_)
        if (texture.lastUsed >= frame_) drawn.insert(key.path);
    std::erase_if(textures_, [&](const auto& entry) {
        if (entry.second.lastUsed >= frame_) return false;
        return drawn.contains(entry.first.path) || !paths.contains(entry.first.path);
    });
}

// What is known about the files stays: a picture found missing or unreadable is not tried or
// logged again.
void PictureCache::Clear() { textures_.clear(); }

}  // namespace desktop
