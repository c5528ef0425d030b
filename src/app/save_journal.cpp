#include "app/save_journal.h"

#include <unistd.h>

#include "app/command_line.h"
#include "app/launch.h"
#include "app/store_listing.h"
#include "platform/clock.h"
#include "platform/log.h"

namespace bay {

std::string StoreStateLine(const engine::ProgressStore& store) {
    std::string line;
    for (const auto& entry : ListStore(store)) {
        if (!line.empty()) line += '\t';
        line += entry;
    }
    return line;
}

int PrintStoreState(const LaunchOptions& options) {
    engine::MemoryLog log;
    engine::SystemClock clock;
    LaunchOptions plain = options;
    plain.saveJournal.reset();
    auto store = OpenProgressStore(plain, log, clock);
    for (const auto& line : log.errors) std::fprintf(stderr, "doubloon-bay: %s\n", line.c_str());
    if (!store) return kExitNoStore;
    std::printf("%s\n", StoreStateLine(*store).c_str());
    return kExitOk;
}

JournalingStore::JournalingStore(std::unique_ptr<engine::ProgressStore> inner,
                                 const std::filesystem::path& journal)
    : inner_(std::move(inner)), file_(std::fopen(journal.c_str(), "a")) {}

JournalingStore::~JournalingStore() {
    if (file_) std::fclose(file_);
}

void JournalingStore::Save() {
    // On disk before the save begins: whatever moment a kill picks, the store holds a journalled
    // state (a torn last line only means that save never started).
    if (file_) {
        const std::string line = StoreStateLine(*inner_) + "\n";
        std::fwrite(line.data(), 1, line.size(), file_);
        std::fflush(file_);
        fsync(fileno(file_));
    }
    inner_->Save();
}

}  // namespace bay
