#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/store.h"

namespace engine {

class Clock;
class Log;
class ProgressFileLock;

// Which file a path names: its device and inode.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

// The progress file is held by another running copy of the game.
class StoreLockedError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The progress file can neither be used nor safely moved aside (no permission, a folder in its
// place, a read-only file...). Nothing was changed on disk.
class StoreOpenError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An export or an import that was refused or failed; the text says why. Nothing was changed.
class StoreTransferError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Copies the progress file to `destination`, a new file (never one that exists, nor a link, nor a
// name with SQLite's companions beside it), with SQLite's backup API: a game running on the file
// meanwhile does not matter. The copy is a single file in the current layout, made under a
// temporary name of its own and put in place only where nothing is. Nothing is left beside the
// progress file. Throws StoreTransferError.
void ExportStore(const std::filesystem::path& storeFile, const std::filesystem::path& destination);

// Reads a file as a progress store of this format without changing it: integrity, version, the
// table exactly as the game makes it, and every row. Throws StoreTransferError saying why not.
StoreValues ReadStoreFile(const std::filesystem::path& file);

// Makes a copy of `source` the progress file. The source must read as a store and pass `check`
// (the game's own keys, types and ranges; it returns what is wrong). The progress file may not be
// held by a running game (StoreLockedError). The file it replaces, its log folded in, is kept
// under "<file>.before-import-YYYYMMDD-HHMMSS", which is returned (empty when there was none);
// at every moment there is a whole progress file at the path, the old or the new. Anything refused
// or failed throws and leaves the progress file as it was. The source is only read.
std::filesystem::path ImportStore(const std::filesystem::path& storeFile, const std::filesystem::path& source,
                                  const Clock& clock,
                                  const std::function<std::optional<std::string>(const StoreMap&)>& check);

// The player's progress in one SQLite file (format in docs/save-format.md). The whole table is
// read at open; gets and sets work on memory, and Save writes every pending change in one
// durable transaction. Nothing is written anywhere else, not even when the store is destroyed:
// the application calls Save on a normal quit.
//
// While the store lives it holds an exclusive lock on "<file>.lock" and one on the file itself, so
// a second copy of the game on the same file is refused, whatever name or link it took. A file
// that is not a readable store is moved aside under a dated name, reported to the log, and replaced
// by a fresh store; it is never overwritten or deleted. A file of an earlier layout is rewritten to
// the current one. Each save first checks that the path still names the file that was opened.
class SqliteStore final : public ProgressStore {
public:
    // Opens `file`, creating it and its folders when absent. `log` and `clock` (which dates the
    // name of a damaged file, found at the start or by a save) must outlive the store. Throws
    // StoreLockedError or StoreOpenError.
    SqliteStore(std::filesystem::path file, Log& log, const Clock& clock);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    bool HasKey(std::string_view key) const override { return live_.Has(key); }
    int GetInt(std::string_view key) const override { return live_.GetInt(key); }
    float GetFloat(std::string_view key) const override { return live_.GetFloat(key); }
    std::string GetString(std::string_view key) const override { return live_.GetString(key); }
    void SetInt(std::string_view key, int value) override { live_.Set(key, value); }
    // SQLite cannot hold a NaN: it is refused with an error line and the key keeps its value.
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override {
        live_.Set(key, std::string(value));
    }
    void DeleteKey(std::string_view key) override { live_.Delete(key); }
    void DeleteAll() override { live_.Clear(); }
    // Never throws: a failed save is logged and its changes stay pending for the next one.
    void Save() override;
    const StoreMap& Values() const override { return live_.Map(); }
    std::optional<std::string> LastSaveError() const override { return lastSaveError_; }
    std::optional<std::filesystem::path> FileOnDisk() const override { return file_; }

    bool HasUnsavedChanges() const;
    const std::filesystem::path& File() const { return file_; }

private:
    class Connection;

    // Before a save: the file at the path must still be the one the store opened. One deleted is
    // made again and the whole progress written to it; one replaced is left alone (throws).
    void CheckSameFile();
    void WriteChanges();
    // Damage that only a write meets (a page no read at the start touched): the file is moved
    // aside as at the start, and a fresh one is opened for the whole of this game's progress.
    void StartAfreshAfterDamage(const std::string& reason);

    std::filesystem::path file_;
    Log& log_;
    const Clock& clock_;
    // Declared before the connection so that it is released only after the file is closed.
    std::unique_ptr<ProgressFileLock> lock_;
    std::unique_ptr<Connection> connection_;
    StoreValues live_;   // what the game sees
    StoreValues saved_;  // what the file holds
    std::optional<std::string> lastSaveError_;
    int failedSaves_ = 0;  // since the last save that succeeded
};

// A SQLite failure in the player's words where one is known ("the disk is full"), followed by
// SQLite's own message.
std::string DescribeSqliteFailure(int code, std::string_view sqliteMessage);

// Refuses, before anything is opened or created, a progress file that could be read but not
// saved: the file itself, its folder or a companion SQLite keeps beside it (-wal, -shm,
// -journal) not writable by this user. Throws StoreOpenError naming the path.
void CheckStoreWritable(const std::filesystem::path& file);

}  // namespace engine
