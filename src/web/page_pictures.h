#pragma once

#include <emscripten.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "desktop/picture_jobs.h"
#include "web/picture_routes.h"

namespace engine {
class Log;
}

namespace web {

// The page's picture workers: web workers running picture-worker.js (an ordinary static host
// gives the page no shared memory, so no threads). The page's script starts them, as many as it
// decides, before the program has loaded (page.js); the courier takes every one. Each has a few
// pictures waiting in its messages, so it goes on while the page's own thread is busy (WebGL's
// start, the first frame) and cannot send more. Their pixels come back between frames, through
// the workers' Deliver, as a worker thread's would.
//
// A worker that stops (its script does not load, its program fails) is logged and the pictures it
// held go to the others; with none left, or none started, the page makes each picture itself, one
// a turn: slower, but every picture is shown.
class PagePictureCourier final : public desktop::PictureCourier {
public:
    explicit PagePictureCourier(engine::Log& log);
    ~PagePictureCourier() override;
    PagePictureCourier(const PagePictureCourier&) = delete;
    PagePictureCourier& operator=(const PagePictureCourier&) = delete;

    // Where the pictures go back to; set before the first Send.
    void Bind(desktop::PictureWorkers& workers) { workers_ = &workers; }
    int Capacity() const override;
    void Send(const desktop::PictureKey& key, const std::filesystem::path& file) override;
    // The page's script saw the worker with this handle fail.
    void WorkerStopped(int handle, const std::string& reason);

    // Milliseconds the page spent on the pictures' messages (packing, and taking the pixels in),
    // since the start, and on making pictures itself.
    double PageMilliseconds() const { return pageMs_; }
    // The longest of those for one message.
    double LongestMilliseconds() const { return longestMs_; }

private:
    struct Out {
        desktop::PictureKey key;
        std::filesystem::path file;
    };
    struct OnPage;
    static void Answered(char* data, int size, void* ticket);
    static void AnsweredAtOnce(void* finished);
    static void MakeOnPage(void* job);
    void Route(const desktop::PictureKey& key, const std::filesystem::path& file);
    void Answer(std::uint64_t ticket, std::string_view message);
    void Spent(double started);

    engine::Log& log_;
    desktop::PictureWorkers* workers_ = nullptr;
    std::vector<worker_handle> handles_;
    PictureRoutes routes_;
    std::map<std::uint64_t, Out> out_;
    std::uint64_t nextTicket_ = 1;
    double pageMs_ = 0.0;
    double longestMs_ = 0.0;
};

}  // namespace web
