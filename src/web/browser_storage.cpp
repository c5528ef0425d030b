/*
 * Copies a folder of the page's in-memory file system from and to IndexedDB through Emscripten's
 * IDBFS. JavaScript answers through the two exported C functions, which find the object by
 * `current`. Write starts a copy or marks one as wanted; Written ends it, tells its waiters and
 * starts the next. WrittenThroughStore puts this behind a normal save, so the browser's result may
 * arrive after Save has returned.
 */
#include "web/browser_storage.h"

#include <emscripten.h>

#include <utility>

namespace web {

namespace {

BrowserStorage* current = nullptr;  // the page has one; its callbacks come back through here

}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE void bay_storage_loaded(int ok) {
    if (current) current->Loaded(ok != 0);
}
EMSCRIPTEN_KEEPALIVE void bay_storage_written(int ok, const char* error) {
    if (current) current->Written(ok != 0, error ? error : "");
}
}

BrowserStorage::BrowserStorage(std::filesystem::path folder, std::function<void(bool)> loaded)
    : folder_(std::move(folder)), loaded_(std::move(loaded)) {
    // Set before the script below, whose failure path calls back into Loaded while this
    // constructor is still running.
    current = this;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    // IndexedDB may be missing (a private window of some browsers): the game still plays, from
    // memory, and says that it cannot keep the progress at the first save.
    EM_ASM(
        {
            var folder = UTF8ToString($0);
            try {
                FS.mount(IDBFS, {}, folder);
            } catch (e) {
                console.error('doubloon-bay: no persistent storage: ' + e);
                Module._bay_storage_loaded(0);
                return;
            }
            FS.syncfs(
                true, function(err) {
                    if (err) console.error('doubloon-bay: the kept progress could not be read: ' + err);
                    Module._bay_storage_loaded(err ? 0 : 1);
                });
        },
        folder_.c_str());
}

BrowserStorage::~BrowserStorage() {
    if (current == this) current = nullptr;
}

void BrowserStorage::Loaded(bool ok) {
    // Emptied before the call, so the callback runs at most once.
    if (auto loaded = std::exchange(loaded_, nullptr)) loaded(ok);
}

void BrowserStorage::Write(std::function<void(bool)> done) {
    if (done) waitingForNext_.push_back(std::move(done));
    if (inFlight_) {
        // Several writes during one flight share a single follow-up, which copies the folder as it
        // is by then.
        queued_ = true;
        return;
    }
    Start();
}

void BrowserStorage::Start() {
    inFlight_ = true;
    queued_ = false;
    // Only those who asked before this start hear its result; later ones wait for the next copy.
    waitingForCurrent_ = std::exchange(waitingForNext_, {});
    EM_ASM({
        try {
            FS.syncfs(
                false, function(err) {
                    var text = err ? String(err.message || err) : "";
                    var bytes = lengthBytesUTF8(text) + 1;
                    var ptr = _malloc(bytes);
                    stringToUTF8(text, ptr, bytes);
                    // Written receives its own std::string made from this text, so the buffer can
                    // be freed on return.
                    Module._bay_storage_written(err ? 0 : 1, ptr);
                    _free(ptr);
                });
        } catch (e) {
            console.error('doubloon-bay: the progress could not be written out: ' + e);
            // Deferred so that Written does not run inside Start, where a waiting write would make
            // Start call itself.
            setTimeout(
                function() { Module._bay_storage_written(0, 0); }, 0);
        }
    });
}

void BrowserStorage::Written(bool ok, const std::string& error) {
    inFlight_ = false;
    if (ok)
        error_.reset();
    else
        error_ = "the browser did not keep the progress" + (error.empty() ? std::string() : ": " + error);
    for (auto& done : std::exchange(waitingForCurrent_, {})) done(ok);
    if (queued_ || !waitingForNext_.empty()) Start();
}

void WrittenThroughStore::Save() {
    file_->Save();
    // Copied out only when the file took the save; a file error is reported ahead of the
    // browser's.
    if (!file_->LastSaveError()) storage_.Write();
}

std::optional<std::string> WrittenThroughStore::LastSaveError() const {
    if (auto error = file_->LastSaveError()) return error;
    return storage_.LastError();
}

}  // namespace web
