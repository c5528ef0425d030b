#include "web/page_pictures.h"

#include <algorithm>
#include <memory>

#include "desktop/picture_size.h"
#include "web/picture_message.h"

namespace web {

namespace {

constexpr const char* kWorkerScript = "picture-worker.js";
constexpr const char* kWorkerCall = "bay_make_picture";

PagePictureCourier* current = nullptr;  // the page has one; the workers' answers come back here

}  // namespace

int DefaultPageWorkers() {
    const int cores = EM_ASM_INT({ return navigator.hardwareConcurrency || 2; });
    return std::clamp(cores - 1, 1, 3);
}

PagePictureCourier::PagePictureCourier(int count) {
    current = this;
    // Started with the page, so that they load while the game starts and its first screen is built.
    for (int i = 0; i < std::max(count, 1); ++i) handles_.push_back(emscripten_create_worker(kWorkerScript));
    inFlight_.assign(handles_.size(), 0);
}

PagePictureCourier::~PagePictureCourier() {
    if (current == this) current = nullptr;
    for (worker_handle h : handles_)
        if (h) emscripten_destroy_worker(h);
}

void PagePictureCourier::Send(const desktop::PictureKey& key, const std::filesystem::path& file) {
    const double started = emscripten_get_now();
    // The least loaded worker; a second picture waits in its messages, not in the page's queue.
    auto idle = std::min_element(inFlight_.begin(), inFlight_.end());
    std::string error;
    auto bytes = desktop::ReadPictureFile(file, error);
    const std::uint64_t ticket = nextTicket_++;
    if (!bytes || idle == inFlight_.end() || *idle >= kPicturesPerWorker) {
        // Answered in the next turn, as a worker would have (never from inside the workers' own
        // call): the picture is reported and not drawn.
        auto* late = new desktop::PictureWorkers::Finished{key, std::nullopt,
                                                           bytes ? "no picture worker is free" : error};
        emscripten_async_call(&PagePictureCourier::AnsweredAtOnce, late, 0);
        return;
    }
    const auto worker = static_cast<std::size_t>(idle - inFlight_.begin());
    ++*idle;
    out_[ticket] = {key, worker};
    const std::string message =
        PackPictureRequest(file.extension() == ".svg", key.width, key.height, file.string(), *bytes);
    // The ticket rides in the callback's argument: it names the picture the answer is for.
    emscripten_call_worker(handles_[worker], kWorkerCall, const_cast<char*>(message.data()),
                           static_cast<int>(message.size()), &PagePictureCourier::Answered,
                           reinterpret_cast<void*>(static_cast<std::uintptr_t>(ticket)));
    Spent(started);
}

void PagePictureCourier::Answered(char* data, int size, void* ticket) {
    if (!current) return;
    current->Answer(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(ticket)),
                    {data, static_cast<std::size_t>(std::max(size, 0))});
}

void PagePictureCourier::Spent(double started) {
    const double ms = emscripten_get_now() - started;
    pageMs_ += ms;
    longestMs_ = std::max(longestMs_, ms);
}

void PagePictureCourier::AnsweredAtOnce(void* finished) {
    std::unique_ptr<desktop::PictureWorkers::Finished> done(
        static_cast<desktop::PictureWorkers::Finished*>(finished));
    if (current && current->workers_) current->workers_->Deliver(std::move(*done));
}

void PagePictureCourier::Answer(std::uint64_t ticket, std::string_view message) {
    const double started = emscripten_get_now();
    auto it = out_.find(ticket);
    if (it == out_.end()) return;
    Out out = it->second;
    out_.erase(it);
    --inFlight_[out.worker];
    std::string error;
    auto pixels = ReadPictureAnswer(message, error);
    Spent(started);
    // Delivering may send the next picture, to this worker or another.
    if (workers_) workers_->Deliver({out.key, std::move(pixels), std::move(error)});
}

}  // namespace web
