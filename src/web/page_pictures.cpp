#include "web/page_pictures.h"

#include <algorithm>
#include <memory>

#include "desktop/picture_size.h"
#include "platform/log.h"
#include "web/picture_message.h"

namespace web {

namespace {

constexpr const char* kWorkerScript = "picture-worker.js";
constexpr const char* kWorkerCall = "bay_make_picture";
// Pictures sent to each worker at most: enough for all of a screen's to be in the workers'
// messages at once (the menu has 14), since the page's thread may not come back to send more for
// a long time (WebGL's start, the first frame). Those still queued here can be dropped (a resize's).
constexpr int kPicturesPerWorker = 8;

PagePictureCourier* current = nullptr;  // the page has one; the workers' answers come back here

// How many picture workers the page's script started (page.js decides).
int PageWorkerCount() {
    return EM_ASM_INT({ return Module.bayPictureWorkers | 0; });
}

}  // namespace

}  // namespace web

// Reports the worker's failure to the courier once, from its own turn: now if the page saw it fail
// before the program started (page.js keeps the event), else when it does.
EM_JS(void, bay_watch_picture_worker, (int handle), {
    var worker = Browser.workers[handle].worker;
    var report = function(event) {
        if (worker.bayReported) return;
        worker.bayReported = true;
        var reason = (event && event.message) || "its script did not load or did not start";
        var size = lengthBytesUTF8(reason) + 1;
        var text = _malloc(size);
        stringToUTF8(reason, text, size);
        Module["_bay_picture_worker_stopped"](handle, text);
        _free(text);
    };
    if (worker.bayError) setTimeout(report, 0, worker.bayError);
    worker.addEventListener("error", report);
});

extern "C" EMSCRIPTEN_KEEPALIVE void bay_picture_worker_stopped(int handle, const char* reason) {
    if (web::current) web::current->WorkerStopped(handle, reason);
}

namespace web {

struct PagePictureCourier::OnPage {
    desktop::PictureKey key;
    std::filesystem::path file;
};

PagePictureCourier::PagePictureCourier(engine::Log& log) : log_(log), routes_(PageWorkerCount()) {
    current = this;
    for (int i = 0; i < routes_.Workers(); ++i) {
        handles_.push_back(emscripten_create_worker(kWorkerScript));
        bay_watch_picture_worker(handles_.back());
    }
    if (handles_.empty()) log_.Error("No picture workers: the page makes its pictures itself.");
}

PagePictureCourier::~PagePictureCourier() {
    if (current == this) current = nullptr;
    for (int i = 0; i < routes_.Workers(); ++i)
        if (routes_.Live(i)) emscripten_destroy_worker(handles_[static_cast<std::size_t>(i)]);
}

int PagePictureCourier::Capacity() const {
    // The page's own thread makes one at a time, each in a turn of its own.
    return std::max(routes_.LiveWorkers() * kPicturesPerWorker, 1);
}

void PagePictureCourier::Send(const desktop::PictureKey& key, const std::filesystem::path& file) {
    const double started = emscripten_get_now();
    Route(key, file);
    Spent(started);
}

void PagePictureCourier::Route(const desktop::PictureKey& key, const std::filesystem::path& file) {
    if (routes_.LiveWorkers() == 0) {
        emscripten_async_call(&PagePictureCourier::MakeOnPage, new OnPage{key, file}, 0);
        return;
    }
    std::string error;
    auto bytes = desktop::ReadPictureFile(file, error);
    if (!bytes) {
        // Answered in the next turn, as a worker would have (never from inside the workers' own
        // call): the picture is reported and not drawn.
        auto* late = new desktop::PictureWorkers::Finished{key, std::nullopt, error};
        emscripten_async_call(&PagePictureCourier::AnsweredAtOnce, late, 0);
        return;
    }
    const std::uint64_t ticket = nextTicket_++;
    const auto pixels = static_cast<std::uint64_t>(std::max(key.width, 1)) *
                        static_cast<std::uint64_t>(std::max(key.height, 1));
    const auto worker = static_cast<std::size_t>(*routes_.Take(ticket, pixels));
    out_[ticket] = {key, file};
    const std::string message =
        PackPictureRequest(file.extension() == ".svg", key.width, key.height, file.string(), *bytes);
    // The ticket rides in the callback's argument: it names the picture the answer is for.
    emscripten_call_worker(handles_[worker], kWorkerCall, const_cast<char*>(message.data()),
                           static_cast<int>(message.size()), &PagePictureCourier::Answered,
                           reinterpret_cast<void*>(static_cast<std::uintptr_t>(ticket)));
}

void PagePictureCourier::WorkerStopped(int handle, const std::string& reason) {
    auto it = std::find(handles_.begin(), handles_.end(), handle);
    if (it == handles_.end()) return;
    const int worker = static_cast<int>(it - handles_.begin());
    if (!routes_.Live(worker)) return;
    const std::vector<std::uint64_t> held = routes_.Stopped(worker);
    emscripten_destroy_worker(handle);
    log_.Error("Picture worker " + std::to_string(worker + 1) + " stopped (" + reason +
               "): its pictures are made " +
               (routes_.LiveWorkers() > 0 ? "by the other workers." : "by the page itself."));
    for (std::uint64_t ticket : held) {
        auto out = out_.find(ticket);
        if (out == out_.end()) continue;
        const Out again = std::move(out->second);
        out_.erase(out);
        Route(again.key, again.file);
    }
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

// The desktop's own picture making, on the page's thread.
void PagePictureCourier::MakeOnPage(void* job) {
    std::unique_ptr<OnPage> picture(static_cast<OnPage*>(job));
    if (!current) return;
    const double started = emscripten_get_now();
    desktop::PictureWorkers::Finished done{picture->key, std::nullopt, {}};
    if (auto bytes = desktop::ReadPictureFile(picture->file, done.error))
        done.pixels = desktop::MakePicture(*bytes, picture->file.extension() == ".svg", picture->key.width,
                                           picture->key.height, picture->file, done.error);
    current->Spent(started);
    if (current->workers_) current->workers_->Deliver(std::move(done));
}

void PagePictureCourier::Answer(std::uint64_t ticket, std::string_view message) {
    const double started = emscripten_get_now();
    // Not out: answered already, or sent again after its worker stopped.
    if (!routes_.Answered(ticket)) return;
    auto it = out_.find(ticket);
    if (it == out_.end()) return;
    const desktop::PictureKey key = it->second.key;
    out_.erase(it);
    std::string error;
    auto pixels = ReadPictureAnswer(message, error);
    Spent(started);
    // Delivering may send the next picture, to this worker or another.
    if (workers_) workers_->Deliver({key, std::move(pixels), std::move(error)});
}

}  // namespace web
