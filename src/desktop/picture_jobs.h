#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "desktop/pixel_cache.h"
#include "platform/work_queue.h"

namespace desktop {

// A picture at one pixel size: the resource path and the box it is rasterised to cover.
struct PictureKey {
    std::string path;
    int width = 0;
    int height = 0;
    bool operator==(const PictureKey&) const = default;
    // Spelt out: the browser build's C++ library has no three-way comparison of strings yet.
    bool operator<(const PictureKey& o) const {
        return std::tie(path, width, height) < std::tie(o.path, o.width, o.height);
    }
};

// Makes pictures where a program cannot start threads of its own (the web page: its web workers,
// which share no memory with it). Send hands one picture over; its pixels come back later, on the
// main thread, through PictureWorkers::Deliver.
class PictureCourier {
public:
    virtual ~PictureCourier() = default;
    // How many pictures may be out at once; the rest wait in the queue, where DropUnwanted still
    // reaches them.
    virtual int Capacity() const = 0;
    virtual void Send(const PictureKey& key, const std::filesystem::path& file) = 0;
};

// Makes pictures into pixels away from the frames the player watches: a small pool of worker
// threads reads each picture from the disk cache or rasterises it (and stores it there), and the
// main thread takes the finished pixels to upload them as textures. With no threads the work is
// done at once inside Request, on the caller's thread (offscreen rendering and tests), unless a
// courier takes it elsewhere.
class PictureWorkers {
public:
    struct Finished {
        PictureKey key;
        std::optional<Pixels> pixels;  // empty: unreadable, `error` says why
        std::string error;
    };

    // `diskCache` may be empty (nothing kept between runs). `finished` is called on the worker's
    // thread each time a picture is done, e.g. to wake a sleeping main loop.
    PictureWorkers(int threads, std::optional<PixelDiskCache> diskCache, std::function<void()> finished = {});
    // Every picture goes to `courier` (which must outlive the workers); no threads, no disk cache.
    explicit PictureWorkers(PictureCourier& courier);
    ~PictureWorkers();
    PictureWorkers(const PictureWorkers&) = delete;
    PictureWorkers& operator=(const PictureWorkers&) = delete;

    // Asks for a picture unless it is already queued, being made or finished and not taken yet.
    // `keep` marks a picture asked for ahead of time (the next screen's): DropUnwanted leaves it.
    void Request(const PictureKey& key, const std::filesystem::path& file, bool keep = false);
    // The pictures finished since the last call, in the order they finished. Main thread.
    std::vector<Finished> TakeFinished() { return jobs_.Take(); }
    // Forgets queued pictures not in `wanted` that were not asked for ahead of time (sizes a
    // window being resized went through).
    void DropUnwanted(const std::set<PictureKey>& wanted);
    // True while a picture is queued, being made, or finished and not taken.
    bool Busy() const { return jobs_.Busy(); }
    // Blocks until nothing is queued or being made; with a courier it cannot (the pictures come
    // back only once the caller returns to its event loop) and returns at once.
    void WaitUntilIdle() { jobs_.WaitUntilIdle(); }
    // A picture the courier was sent, made (or not: `error` says why). Main thread.
    void Deliver(Finished done);
    bool Threaded() const { return jobs_.Threaded(); }
    // Pictures come later, not inside Request: threads or a courier make them.
    bool Asynchronous() const { return Threaded() || courier_ != nullptr; }

    // Pictures made by rasterising and read from the disk cache since the start.
    std::uint64_t Rasterised() const { return rasterised_; }
    std::uint64_t FromDisk() const { return fromDisk_; }

private:
    struct Job {
        PictureKey key;
        std::filesystem::path file;
        bool keep = false;
    };
    Finished Make(const Job& job);
    // Hands queued pictures to the courier while it has room.
    void Dispatch();

    std::optional<PixelDiskCache> disk_;
    PictureCourier* courier_ = nullptr;
    std::atomic<std::uint64_t> rasterised_ = 0;
    std::atomic<std::uint64_t> fromDisk_ = 0;
    std::once_flag trimmed_;
    // Last: its workers use everything above, and are joined before it goes.
    engine::WorkQueue<Job, Finished> jobs_;
};

// A picture's bytes made into pixels for a box, within the picture limits (picture_size.h); empty
// with `error` naming `file` when they cannot be. What a worker does between the files and the
// disk cache.
std::optional<Pixels> MakePicture(const std::string& bytes, bool svg, int width, int height,
                                  const std::filesystem::path& file, std::string& error);

// The pool size for the window: a few threads, leaving a core for the main thread.
int DefaultPictureThreads();

}  // namespace desktop
