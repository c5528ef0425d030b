/*
 * Turns a request to copy the progress out or bring another file in into a printed result and an
 * exit code. The store's path is worked out first under its own handler, because a failure there
 * gets a different exit code from a failed copy. After that one transfer runs, and what it throws
 * decides the message.
 */
#include "app/progress_transfer.h"

#include <cstdio>

#include "game/progress_check.h"
#include "platform/clock.h"
#include "platform/data_dir.h"
#include "platform/sqlite_store.h"

namespace bay {

int RunProgressTransfer(const LaunchOptions& options) {
    std::filesystem::path store;
    try {
        store = engine::ResolveStorePath(options.dataDir);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "doubloon-bay: %s\n", e.what());
        return kExitNoStore;
    }
    try {
        // The export returns from this block, so an import file given along with it is not
        // touched.
        if (options.exportFile) {
            engine::ExportStore(store, *options.exportFile);
            std::printf("doubloon-bay: the progress in %s was copied to %s\n", store.c_str(),
                        options.exportFile->c_str());
            return kExitOk;
        }
        engine::SystemClock clock;
        std::filesystem::path aside =
            engine::ImportStore(store, *options.importFile, clock, CheckProgressValues);
        std::printf("doubloon-bay: %s is now the progress in %s\n", options.importFile->c_str(),
                    store.c_str());
        if (!aside.empty())
            std::printf("doubloon-bay: the progress it replaced is kept as %s\n", aside.c_str());
        return kExitOk;
    } catch (const engine::StoreLockedError&) {
        // Handlers are tried in order, so a locked store gets its own advice and exit code before
        // the general handler below.
        std::fprintf(stderr,
                     "doubloon-bay: a running copy of Doubloon Bay is using the progress file %s; close it "
                     "before importing. Nothing was changed.\n",
                     store.c_str());
        return kExitNoStore;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "doubloon-bay: %s\n", e.what());
        return kExitTransferFailed;
    }
}

}  // namespace bay
