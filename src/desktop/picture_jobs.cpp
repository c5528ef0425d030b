#include "desktop/picture_jobs.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstring>

#include "desktop/picture_size.h"

namespace desktop {

namespace fs = std::filesystem;

namespace {

bool IsSvg(const fs::path& file) { return file.extension() == ".svg"; }

// The surface's pixels as ARGB8888, converted straight into the result: a full-window picture
// is not held a third time in between while the other workers rasterise theirs.
std::optional<Pixels> PixelsOf(SDL_Surface* surface, std::string* error) {
    if (!surface) {
        if (error) *error = SDL_GetError();
        return std::nullopt;
    }
    Pixels p;
    p.width = surface->w;
    p.height = surface->h;
    p.argb.resize(static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height));
    SDL_LockSurface(surface);
    bool converted =
        !SDL_ISPIXELFORMAT_INDEXED(surface->format->format) && !SDL_HasColorKey(surface) &&
        SDL_ConvertPixels(p.width, p.height, surface->format->format, surface->pixels, surface->pitch,
                          SDL_PIXELFORMAT_ARGB8888, p.argb.data(), p.width * 4) == 0;
    SDL_UnlockSurface(surface);
    if (!converted) {
        // A palette or a transparent colour (some PNGs) needs the surface's own conversion.
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        if (!argb) {
            if (error) *error = SDL_GetError();
            SDL_FreeSurface(surface);
            return std::nullopt;
        }
        SDL_LockSurface(argb);
        for (int y = 0; y < p.height; ++y)
            std::memcpy(
                p.argb.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width),
                static_cast<const Uint8*>(argb->pixels) + static_cast<std::ptrdiff_t>(y) * argb->pitch,
                static_cast<std::size_t>(p.width) * 4);
        SDL_UnlockSurface(argb);
        SDL_FreeSurface(argb);
    }
    SDL_FreeSurface(surface);
    return p;
}

// A PNG's size from its header, checked before anything is decoded: a damaged header can claim
// billions of pixels.
std::optional<std::string> PngProblem(const std::string& bytes, const fs::path& file) {
    constexpr std::size_t kHeader = 24;
    if (bytes.size() < kHeader || std::memcmp(bytes.data(), "\x89PNG\r\n\x1a\n", 8) != 0 ||
        std::memcmp(bytes.data() + 12, "IHDR", 4) != 0)
        return file.string() + ": not a PNG picture";
    auto be = [&](std::size_t at) {
        double v = 0;
        for (std::size_t i = 0; i < 4; ++i) v = v * 256 + static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    return PixelSizeProblem(be(16), be(20), file);
}

std::optional<Pixels> Rasterise(const std::string& bytes, std::optional<PixelSize> svgSize, std::string* error) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        if (error) *error = SDL_GetError();
        return std::nullopt;
    }
    // With both sides given the rasteriser keeps the picture's proportions inside that box, so
    // whatever it makes of the file, it never makes more pixels than were allowed.
    SDL_Surface* surface =
        svgSize ? IMG_LoadSizedSVG_RW(rw, svgSize->width, svgSize->height) : IMG_Load_RW(rw, 0);
    SDL_RWclose(rw);
    return PixelsOf(surface, error);
}

// The pixels an SVG is rasterised to for the box (empty for a PNG, made at its own size), or
// nothing with `error` set when the picture passes the limits.
std::optional<std::optional<PixelSize>> CheckPicture(const std::string& bytes, bool svg, int width, int height,
                                                     const fs::path& file, std::string& error) {
    if (svg) {
        auto size = SvgRasterSize(SvgIntrinsicSize(bytes), width, height, file, error);
        if (!size) return std::nullopt;
        return size;
    }
    if (auto problem = PngProblem(bytes, file)) {
        error = *problem;
        return std::nullopt;
    }
    return std::optional<PixelSize>();
}

// The disk cache's name for a picture file: its bytes and the rasteriser that read them, so a new
// SDL_image (which may draw differently) does not reuse the old one's pixels.
std::uint64_t CacheHash(const std::string& bytes) {
    const SDL_version* v = IMG_Linked_Version();
    std::uint64_t version = (std::uint64_t{v->major} << 16) | (std::uint64_t{v->minor} << 8) | v->patch;
    return ContentHash(bytes) ^ (version * 0xC2B2AE3D27D4EB4Full);
}

}  // namespace

int DefaultPictureThreads() {
    unsigned cores = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 3u));
}

PictureWorkers::PictureWorkers(int threads, std::optional<PixelDiskCache> diskCache,
                               std::function<void()> finished)
    : disk_(std::move(diskCache)),
      jobs_(threads, [this](const Job& job) { return Make(job); },
            {// Once at the start, off the main thread: keep the disk cache within its size.
             [this] {
                 if (disk_) std::call_once(trimmed_, [this] { disk_->Trim(kPixelCacheBytes); });
             },
             std::move(finished)}) {}

PictureWorkers::PictureWorkers(PictureCourier& courier)
    : courier_(&courier), jobs_(engine::WorkQueue<Job, Finished>::Elsewhere{}) {}

PictureWorkers::~PictureWorkers() = default;

void PictureWorkers::Request(const PictureKey& key, const fs::path& file, bool keep) {
    jobs_.Change([&](auto& queued, const auto& running, const auto& finished) {
        auto same = [&](const auto& other) { return other.key == key; };
        if (std::any_of(running.begin(), running.end(), same) ||
            std::any_of(finished.begin(), finished.end(), same))
            return;
        if (auto asked = std::find_if(queued.begin(), queued.end(), same); asked != queued.end()) {
            asked->keep = asked->keep || keep;
            return;
        }
        queued.push_back({key, file, keep});
    });
    if (courier_) Dispatch();
}

void PictureWorkers::Dispatch() {
    for (const Job& job : jobs_.HandOut(static_cast<std::size_t>(std::max(courier_->Capacity(), 0))))
        courier_->Send(job.key, job.file);
}

void PictureWorkers::Deliver(Finished done) {
    if (!courier_) return;
    const PictureKey key = done.key;
    // Not sent, or answered already: dropped.
    if (!jobs_.Deliver([&](const Job& job) { return job.key == key; }, std::move(done))) return;
    ++rasterised_;
    Dispatch();
}

std::optional<Pixels> MakePicture(const std::string& bytes, bool svg, int width, int height, const fs::path& file,
                                  std::string& error) {
    auto checked = CheckPicture(bytes, svg, width, height, file, error);
    if (!checked) return std::nullopt;
    return Rasterise(bytes, *checked, &error);
}

PictureWorkers::Finished PictureWorkers::Make(const Job& job) {
    Finished out{job.key, std::nullopt, {}};
    auto bytes = ReadPictureFile(job.file, out.error);
    if (!bytes) return out;
    const bool svg = IsSvg(job.file);
    auto checked = CheckPicture(*bytes, svg, job.key.width, job.key.height, job.file, out.error);
    if (!checked) return out;
    const std::optional<PixelSize> svgSize = *checked;
    // Only an SVG is worth keeping: a PNG is already its own pixels. Its entry is named by the
    // pixels it holds.
    std::uint64_t hash = svg && disk_ ? CacheHash(*bytes) : 0;
    if (svg && disk_) {
        if ((out.pixels = disk_->Load(hash, svgSize->width, svgSize->height))) {
            ++fromDisk_;
            return out;
        }
    }
    out.pixels = Rasterise(*bytes, svgSize, &out.error);
    ++rasterised_;
    if (out.pixels && svg && disk_) disk_->Store(hash, svgSize->width, svgSize->height, *out.pixels);
    return out;
}

void PictureWorkers::DropUnwanted(const std::set<PictureKey>& wanted) {
    jobs_.Change([&](auto& queued, const auto&, const auto&) {
        queued.erase(std::remove_if(queued.begin(), queued.end(),
                                    [&](const Job& j) { return !j.keep && wanted.count(j.key) == 0; }),
                     queued.end());
    });
}

}  // namespace desktop
