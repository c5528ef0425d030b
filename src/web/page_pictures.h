#pragma once

#include <emscripten.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "desktop/picture_jobs.h"

namespace web {

// The page's picture workers: web workers running picture-worker.js (an ordinary static host
// gives the page no shared memory, so no threads), each making one picture at a time with the
// next one waiting in its messages: a worker starts it the moment it is done, even while the
// page's own thread is busy (the first frame's drawing) and cannot send another. Their pixels
// come back between frames, through the workers' Deliver, as a worker thread's would.
class PagePictureCourier final : public desktop::PictureCourier {
public:
    // Starts `count` web workers.
    explicit PagePictureCourier(int count);
    ~PagePictureCourier() override;
    PagePictureCourier(const PagePictureCourier&) = delete;
    PagePictureCourier& operator=(const PagePictureCourier&) = delete;

    // Where the pictures go back to; set before the first Send.
    void Bind(desktop::PictureWorkers& workers) { workers_ = &workers; }
    int Capacity() const override { return static_cast<int>(inFlight_.size()) * kPicturesPerWorker; }
    void Send(const desktop::PictureKey& key, const std::filesystem::path& file) override;

    // Milliseconds the page spent on the pictures' messages (packing, and taking the pixels in),
    // since the start.
    double PageMilliseconds() const { return pageMs_; }
    // The longest of those for one message.
    double LongestMilliseconds() const { return longestMs_; }

private:
    struct Out {
        desktop::PictureKey key;
        std::size_t worker = 0;
    };
    static void Answered(char* data, int size, void* ticket);
    static void AnsweredAtOnce(void* finished);
    void Answer(std::uint64_t ticket, std::string_view message);
    void Spent(double started);

    desktop::PictureWorkers* workers_ = nullptr;
    std::vector<worker_handle> handles_;
    static constexpr int kPicturesPerWorker = 2;
    std::vector<int> inFlight_;  // pictures sent to each worker and not answered yet
    std::map<std::uint64_t, Out> out_;
    std::uint64_t nextTicket_ = 1;
    double pageMs_ = 0.0;
    double longestMs_ = 0.0;
};

// A few workers, leaving a core for the page itself, as the window's threads do.
int DefaultPageWorkers();

}  // namespace web
