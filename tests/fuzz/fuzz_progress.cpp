// Opens a progress file made of arbitrary bytes, as --import reads one and as the game opens one:
// the import refuses it or reads it, and the game uses it or moves it aside and starts afresh.
#include "fuzz/fuzz_support.h"
#include "game/progress_check.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/sqlite_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    const fs::path folder = bay::fuzz::ScratchFolder() / "data";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path file = folder / "progress.db";
    fs::rename(bay::fuzz::AsFile(data, size, "input.db"), file);
    try {
        engine::StoreValues values = engine::ReadStoreFile(file);
        (void)bay::CheckProgressValues(values.Map());
    } catch (const engine::StoreTransferError&) {
    }
    engine::MemoryLog log;
    engine::FakeClock clock{engine::UtcTime(std::chrono::seconds(1'798'027'200))};
    try {
        engine::SqliteStore store(file, log, clock);
        store.SetInt("Level", 2);
        store.Save();
        if (store.LastSaveError()) __builtin_trap();  // a store that opened saves
    } catch (const engine::StoreOpenError&) {
    }
    return 0;
}
