// Save latency of the progress file: one key changed, and every one of the game's 30 keys changed,
// each followed by a save (one transaction, as the game makes after a player's action).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/keys.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/sqlite_store.h"

namespace {

namespace fs = std::filesystem;

// A progress file in a fresh folder next to where the bench runs ($BAY_BENCH_DIR, else the
// system's temporary folder), so that the disk is the one the game would use.
class Folder {
public:
    Folder() {
        const char* base = std::getenv("BAY_BENCH_DIR");
        path_ = fs::path(base && *base ? base : fs::temp_directory_path().string()) /
                ("store-bench-" + std::to_string(getpid()));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~Folder() { fs::remove_all(path_); }
    fs::path File() const { return path_ / "progress.db"; }

private:
    fs::path path_;
};

void SaveKeys(benchmark::State& state) {
    const auto keys = static_cast<std::size_t>(state.range(0));
    Folder folder;
    engine::MemoryLog log;
    engine::SystemClock clock;
    engine::SqliteStore store(folder.File(), log, clock);
    for (const auto key : bay::keys::kAllKeys) store.SetInt(key, 1);
    store.Save();
    int value = 2;
    for (auto _ : state) {
        for (std::size_t k = 0; k < keys && k < bay::keys::kAllKeys.size(); ++k)
            store.SetInt(bay::keys::kAllKeys[k], value);
        store.Save();
        ++value;
    }
    state.SetLabel(std::to_string(keys) + (keys == 1 ? " key" : " keys"));
}

BENCHMARK(SaveKeys)->Arg(1)->Arg(30)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
