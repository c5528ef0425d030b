#include "platform/sqlite_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <system_error>

#include "platform/clock.h"
#include "platform/log.h"
#include "platform/quoted.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The save format. The version lives in the file's user_version; a file of another version is
// not this game's store.
constexpr int kFormatVersion = 1;
constexpr const char* kCreateTable =
    "CREATE TABLE progress("
    "key TEXT PRIMARY KEY NOT NULL, "
    "type TEXT NOT NULL CHECK (type = 'int' OR type = 'float' OR type = 'text'), "
    "value NOT NULL CHECK ("
    "(type = 'int' AND typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647) OR "
    "(type = 'float' AND typeof(value) = 'real') OR "
    "(type = 'text' AND typeof(value) = 'text')))";
// The table as earlier versions of the game made it: the same columns, rows and meaning, only the
// checks written otherwise. A file with one is rewritten to kCreateTable when the game opens it (a
// game of that version opens the rewritten file just as well, since it reads the rows only), and
// an import takes it as it takes the current one.
constexpr std::array<const char*, 1> kEarlierTables = {
    "CREATE TABLE progress("
    "key TEXT PRIMARY KEY NOT NULL, "
    "type TEXT NOT NULL CHECK (type IN ('int', 'float', 'text')), "
    "value NOT NULL CHECK ("
    "(type = 'int' AND typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647) OR "
    "(type = 'float' AND typeof(value) = 'real') OR "
    "(type = 'text' AND typeof(value) = 'text')))",
};
constexpr const char* kSelectAll = "SELECT key, type, value FROM progress";
constexpr const char* kUpsert =
    "INSERT INTO progress(key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM progress WHERE key = ?1";
constexpr std::string_view kTypeInt = "int";
constexpr std::string_view kTypeFloat = "float";
constexpr std::string_view kTypeText = "text";

// A save waits this long for a reader that briefly holds the file (a sqlite3 shell, say) before
// it fails and leaves its changes for the next save.
constexpr int kBusyTimeoutMs = 250;

// Companion files that SQLite keeps next to a database; they belong to it and move with it.
constexpr std::array<const char*, 3> kCompanionSuffixes = {"-wal", "-shm", "-journal"};

std::string Quoted(const fs::path& path) { return engine::Quoted(path.native()); }

// A failure reported by SQLite, with its result code.
class SqliteError : public std::runtime_error {
public:
    SqliteError(int code, const std::string& what) : std::runtime_error(what), code_(code) {}
    int Code() const { return code_; }

private:
    int code_;
};

// The file is readable but is not this game's store; the text says why.
class DamagedStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

bool IsDamageCode(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Turns a SQLite result into an exception, telling damage from every other failure.
void Check(sqlite3* db, int code) {
    if (code == SQLITE_OK || code == SQLITE_ROW || code == SQLITE_DONE) return;
    std::string message =
        DescribeSqliteFailure(code, db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code));
    if (IsDamageCode(code)) throw DamagedStoreError(message);
    throw SqliteError(code, message);
}

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using DbHandle = std::unique_ptr<sqlite3, DbCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

Statement Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    const int code = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    Statement statement(raw);
    Check(db, code);
    return statement;
}

void Exec(sqlite3* db, const char* sql) { Check(db, sqlite3_exec(db, sql, nullptr, nullptr, nullptr)); }

// Runs a statement that returns one row and reads its first column as text.
std::string QueryText(sqlite3* db, const char* sql) {
    Statement statement = Prepare(db, sql);
    const int code = sqlite3_step(statement.get());
    Check(db, code);
    if (code != SQLITE_ROW) return {};
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
    return text != nullptr ? text : "";
}

// The first problems that PRAGMA quick_check finds, on one line for the log; nothing when it
// finds none.
std::optional<std::string> IntegrityProblem(sqlite3* db) {
    constexpr int kProblemsShown = 3;
    Statement statement = Prepare(db, "PRAGMA quick_check(3)");
    std::string problems;
    int code = SQLITE_ROW;
    for (int shown = 0; shown < kProblemsShown && (code = sqlite3_step(statement.get())) == SQLITE_ROW;
         ++shown) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
        std::string line = text != nullptr ? text : "";
        if (line == "ok") return std::nullopt;
        std::replace(line.begin(), line.end(), '\n', ' ');
        problems += (problems.empty() ? "" : "; ") + line;
    }
    Check(db, code);
    if (problems.empty()) return std::nullopt;
    return problems;
}

std::int64_t QueryInt(sqlite3* db, const char* sql) {
    Statement statement = Prepare(db, sql);
    const int code = sqlite3_step(statement.get());
    Check(db, code);
    return code == SQLITE_ROW ? sqlite3_column_int64(statement.get(), 0) : 0;
}

// Steps a write statement once and makes it ready for the next use.
void RunOnce(sqlite3* db, sqlite3_stmt* statement) {
    const int code = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    Check(db, code);
}

void BindText(sqlite3* db, sqlite3_stmt* statement, int index, std::string_view text) {
    Check(db, sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8));
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text != nullptr ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)))
                           : std::string();
}

const char* StorageClassName(int type) {
    switch (type) {
        case SQLITE_INTEGER:
            return "an integer";
        case SQLITE_FLOAT:
            return "a real";
        case SQLITE_TEXT:
            return "a text";
        case SQLITE_BLOB:
            return "a blob";
        default:
            return "a null";
    }
}

// Reads one row of the table, refusing a row that the game could not have written.
void LoadRow(sqlite3_stmt* row, StoreValues& into) {
    if (sqlite3_column_type(row, 0) != SQLITE_TEXT) throw DamagedStoreError("a key that is not a text");
    std::string key = ColumnText(row, 0);
    const std::string type = ColumnText(row, 1);
    const int storage = sqlite3_column_type(row, 2);
    const auto refuse = [&] {
        return DamagedStoreError("key \"" + key + "\" of type \"" + type + "\" holds " +
                                 StorageClassName(storage));
    };
    if (into.Has(key)) throw DamagedStoreError("key \"" + key + "\" appears twice");
    if (type == kTypeInt) {
        if (storage != SQLITE_INTEGER) throw refuse();
        const std::int64_t value = sqlite3_column_int64(row, 2);
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
            throw DamagedStoreError("key \"" + key + "\" holds " + std::to_string(value) +
                                    ", too large for an int");
        }
        into.Set(key, static_cast<int>(value));
    } else if (type == kTypeFloat) {
        if (storage != SQLITE_FLOAT) throw refuse();
        // Floats are stored widened to double, so narrowing gives back the very bits that were set.
        into.Set(key, static_cast<float>(sqlite3_column_double(row, 2)));
    } else if (type == kTypeText) {
        if (storage != SQLITE_TEXT) throw refuse();
        into.Set(key, ColumnText(row, 2));
    } else {
        throw DamagedStoreError("key \"" + key + "\" has the unknown type \"" + type + "\"");
    }
}

bool SameValue(const StoreValue& a, const StoreValue& b) {
    if (a.index() != b.index()) return false;
    if (const auto* fa = std::get_if<float>(&a)) {
        // Bitwise, so that 0.0 and -0.0 count as a change.
        const float fb = std::get<float>(b);
        return std::memcmp(fa, &fb, sizeof fb) == 0;
    }
    return a == b;
}

// The text the progress table was made with; empty when there is none.
std::string TableText(sqlite3* db) {
    Statement statement =
        Prepare(db, "SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = 'progress'");
    const int code = sqlite3_step(statement.get());
    Check(db, code);
    return code == SQLITE_ROW ? ColumnText(statement.get(), 0) : std::string();
}

bool IsEarlierTable(const std::string& text) {
    return std::find(kEarlierTables.begin(), kEarlierTables.end(), text) != kEarlierTables.end();
}

// Rewrites a table of an earlier layout as the game makes it now, rows unchanged, in one
// transaction: a kill half way leaves the earlier table as it was.
void MigrateLayout(sqlite3* db) {
    if (!IsEarlierTable(TableText(db))) return;
    Exec(db, "BEGIN IMMEDIATE");
    try {
        Exec(db, "CREATE TEMP TABLE progress_before AS SELECT key, type, value FROM progress");
        Exec(db, "DROP TABLE main.progress");
        Exec(db, kCreateTable);
        Exec(db, "INSERT INTO main.progress(key, type, value) SELECT key, type, value FROM progress_before");
        Exec(db, "DROP TABLE temp.progress_before");
        Exec(db, "COMMIT");
    } catch (...) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

// What is wrong with the fields of a SQLite file's header that make SQLite refuse the whole file
// ("unsupported file format") or open it read-only, instead of telling it is damaged. A file too
// short or without SQLite's signature is not checked here: SQLite itself calls that damage.
std::optional<std::string> HeaderProblem(const fs::path& file) {
    constexpr std::size_t kHeaderBytes = 100;
    unsigned char h[kHeaderBytes];
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (!in) return std::nullopt;
    const std::size_t got = std::fread(h, 1, sizeof h, in);
    std::fclose(in);
    if (got < kHeaderBytes || std::memcmp(h, "SQLite format 3", 16) != 0) return std::nullopt;
    const unsigned pageSize = (unsigned{h[16]} << 8) | h[17];
    const bool pageSizeValid =
        pageSize == 1 || (pageSize >= 512 && pageSize <= 32768 && (pageSize & (pageSize - 1)) == 0);
    if (!pageSizeValid) return "its header gives the page size " + std::to_string(pageSize);
    if (h[18] < 1 || h[18] > 2 || h[19] < 1 || h[19] > 2)
        return "its header gives the file format versions " + std::to_string(h[18]) + " and " +
               std::to_string(h[19]);
    if (h[21] != 64 || h[22] != 32 || h[23] != 32) return "its header gives other payload fractions";
    const std::uint32_t schemaFormat =
        (std::uint32_t{h[44]} << 24) | (std::uint32_t{h[45]} << 16) | (std::uint32_t{h[46]} << 8) | h[47];
    if (schemaFormat > 4) return "its header gives the schema format " + std::to_string(schemaFormat);
    return std::nullopt;
}

// Which file a path names now: its device and inode. Empty when nothing is there.
std::optional<FileIdentity> IdentityOf(const fs::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return std::nullopt;
    return FileIdentity{info.st_dev, info.st_ino};
}

// A path as a URI for sqlite3_open_v2 with SQLITE_OPEN_URI: everything but the plain characters
// escaped, so that no '?' or '#' of a file name is read as a parameter.
std::string FileUri(const fs::path& file) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : file.string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0xF];
        }
    }
    return uri;
}

// Makes renames and new files in `folder` survive a power cut. Best effort: some file systems
// cannot sync a folder, and the data itself is already synced by SQLite.
void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::string DateStamp(LocalTime now) {
    using namespace std::chrono;
    const auto day = floor<days>(now);
    const year_month_day date{day};
    const hh_mm_ss time{now - day};
    char text[64];
    std::snprintf(text, sizeof text, "%04d%02u%02u-%02ld%02ld%02ld", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<long>(time.hours().count()), static_cast<long>(time.minutes().count()),
                  static_cast<long>(time.seconds().count()));
    return text;
}

bool NameIsFree(const fs::path& candidate) {
    std::error_code error;
    if (fs::exists(fs::symlink_status(candidate, error))) return false;
    for (const char* suffix : kCompanionSuffixes) {
        if (fs::exists(fs::symlink_status(fs::path(candidate.string() + suffix), error))) return false;
    }
    return true;
}

// "progress.db" -> "progress.db.damaged-20261223-141503", then "...-141503-2" and so on when
// that name is taken, so that no earlier damaged file is ever replaced.
fs::path FreeAsideName(const fs::path& file, LocalTime now, std::string_view label = ".damaged-") {
    const std::string base = file.string() + std::string(label) + DateStamp(now);
    for (int counter = 1; counter < 10000; ++counter) {
        fs::path candidate = counter == 1 ? fs::path(base) : fs::path(base + "-" + std::to_string(counter));
        if (NameIsFree(candidate)) return candidate;
    }
    throw StoreOpenError("Every name to move the progress file " + Quoted(file) + " aside to is taken.");
}

void Rename(const fs::path& from, const fs::path& to) {
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        throw std::system_error(errno, std::generic_category(), "cannot rename " + Quoted(from));
    }
}

// Moves the file and its SQLite companions to a free dated name. A companion left behind would
// be replayed into the fresh store, so any failure stops the opening.
fs::path MoveAside(const fs::path& file, LocalTime now, const std::string& reason) {
    const fs::path aside = FreeAsideName(file, now);
    try {
        Rename(file, aside);
        for (const char* suffix : kCompanionSuffixes) {
            const fs::path companion(file.string() + suffix);
            std::error_code error;
            if (fs::exists(fs::symlink_status(companion, error))) {
                Rename(companion, fs::path(aside.string() + suffix));
            }
        }
    } catch (const std::system_error& e) {
        throw StoreOpenError("The progress file " + Quoted(file) + " is not a readable store (" + reason +
                             ") and could not be moved aside to " + Quoted(aside) + ": " + e.what() +
                             ". Move it away by hand to start a fresh store.");
    }
    SyncFolder(file.parent_path());
    return aside;
}

// Whether the file system holding `folder` has no room left: SQLite tells a full disk apart only
// when a write says so, not when making its shared-memory file fails ("disk I/O error").
bool NoRoomIn(const fs::path& folder) {
    constexpr unsigned long long kNoRoom = 64 * 1024;
    struct statvfs info {};
    if (::statvfs(folder.c_str(), &info) != 0) return false;
    return static_cast<unsigned long long>(info.f_bavail) * info.f_frsize < kNoRoom;
}

// Whether this user may write `path`; the reason when not.
std::optional<std::string> NotWritable(const fs::path& path, int mode) {
    if (::access(path.c_str(), mode) == 0) return std::nullopt;
    return std::strerror(errno);
}

}  // namespace

std::string DescribeSqliteFailure(int code, std::string_view sqliteMessage) {
    std::string plain;
    switch (code & 0xff) {
        case SQLITE_FULL:
            plain = "the disk is full";
            break;
        case SQLITE_READONLY:
            plain = "the file cannot be written";
            break;
        case SQLITE_CANTOPEN:
            plain = "the file cannot be opened";
            break;
        default:
            return std::string(sqliteMessage);
    }
    if (sqliteMessage.empty()) return plain;
    return plain + " (" + std::string(sqliteMessage) + ")";
}

void CheckStoreWritable(const fs::path& file) {
    const fs::path folder = file.parent_path();
    if (auto why = NotWritable(folder, W_OK | X_OK)) {
        throw StoreOpenError("The folder " + Quoted(folder) + " of the progress file cannot be written (" +
                             *why +
                             "), so progress could not be saved. Make it writable, or choose another "
                             "folder with --data-dir.");
    }
    std::error_code error;
    if (fs::exists(fs::symlink_status(file, error))) {
        if (auto why = NotWritable(file, R_OK | W_OK)) {
            throw StoreOpenError("The progress file " + Quoted(file) + " cannot be written (" + *why +
                                 "), so progress could not be saved. Make it writable (chmod u+rw) and start "
                                 "the game again.");
        }
    }
    for (const char* suffix : kCompanionSuffixes) {
        const fs::path companion(file.string() + suffix);
        if (!fs::exists(fs::symlink_status(companion, error))) continue;
        if (auto why = NotWritable(companion, R_OK | W_OK)) {
            throw StoreOpenError("The file " + Quoted(companion) +
                                 " that SQLite keeps beside the progress file cannot be written (" + *why +
                                 "), so progress could not be saved. Make it writable (chmod u+rw) and start "
                                 "the game again; do not delete it, it may hold the latest progress.");
        }
    }
}

// Two exclusive flocks, so that one progress file is never used by two copies of the game however
// they name it: one on "<file>.lock" in the file's folder with its links resolved (two names of one
// folder), one on the progress file itself (two hard links, or a link to the file). The kernel
// drops them when the process ends, however it ends, so a crashed game never locks the player
// out. The lock file itself stays: removing it would let two copies lock two different files of
// the same name. A flock is apart from SQLite's own POSIX locks on the file; the descriptor that
// holds it is closed only once no connection of this process uses the file (closing any one
// would drop SQLite's locks).
class ProgressFileLock {
public:
    explicit ProgressFileLock(const fs::path& storeFile) : storeFile_(storeFile) {
        std::error_code error;
        fs::path folder = fs::weakly_canonical(storeFile.parent_path(), error);
        if (error) folder = storeFile.parent_path();
        const fs::path lockFile = folder / (storeFile.filename().string() + ".lock");
        pathFd_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (pathFd_ < 0) {
            throw StoreOpenError("Cannot open the lock file " + Quoted(lockFile) +
                                 " of the progress file: " + std::strerror(errno) + ".");
        }
        if (::flock(pathFd_, LOCK_EX | LOCK_NB) != 0) {
            const int why = errno;
            ::close(pathFd_);
            if (why == EWOULDBLOCK) throw Locked();
            throw StoreOpenError("Cannot lock the progress file " + Quoted(storeFile) + " through " +
                                 Quoted(lockFile) + ": " + std::strerror(why) + ".");
        }
        try {
            HoldFile();
        } catch (...) {
            ::close(pathFd_);
            throw;
        }
    }
    ~ProgressFileLock() {
        if (fileFd_ >= 0) ::close(fileFd_);
        ::close(pathFd_);
    }
    ProgressFileLock(const ProgressFileLock&) = delete;
    ProgressFileLock& operator=(const ProgressFileLock&) = delete;

    // Locks the file now at the path (when there is one), in place of the one held before: call it
    // again once the file is made, moved aside or written anew.
    void HoldFile() {
        const auto now = IdentityOf(storeFile_);
        if (now && held_ && *now == *held_) return;
        if (fileFd_ >= 0) ::close(fileFd_);
        fileFd_ = -1;
        held_.reset();
        if (!now) return;
        const int fd = ::open(storeFile_.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return;  // SQLite's own opening says why it cannot use the file
        // On a file system without flock the folder's lock is all there is; the file is still
        // known by its identity.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
            ::close(fd);
            throw Locked();
        }
        struct stat info {};
        ::fstat(fd, &info);
        fileFd_ = fd;
        held_ = FileIdentity{info.st_dev, info.st_ino};
    }
    // The file that was at the path when it was last held.
    const std::optional<FileIdentity>& Held() const { return held_; }

private:
    StoreLockedError Locked() const {
        return StoreLockedError("Another copy of Doubloon Bay is running and is using the progress file " +
                                Quoted(storeFile_) + ". Close it before starting the game again.");
    }

    fs::path storeFile_;
    int pathFd_ = -1;
    int fileFd_ = -1;
    std::optional<FileIdentity> held_;
};

// An open store file with its write statements. Open validates the file completely before it
// writes anything to it, so a file found damaged is moved aside byte for byte as it was.
class SqliteStore::Connection {
public:
    static std::unique_ptr<Connection> Open(const fs::path& file, StoreValues& loaded, Log& log) {
        if (auto problem = HeaderProblem(file)) throw DamagedStoreError(*problem);
        sqlite3* raw = nullptr;
        const int code =
            sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        auto connection = std::unique_ptr<Connection>(new Connection(DbHandle(raw)));
        sqlite3* db = connection->db_.get();
        Check(db, code);
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        try {
            connection->Validate(loaded);
        } catch (const DamagedStoreError&) {
            // Closing would otherwise checkpoint a leftover log into the damaged file.
            sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            throw;
        }
        if (sqlite3_db_readonly(db, "main") == 1) {
            // The file was found writable before it was opened: what SQLite refuses to write is
            // in the file itself.
            if (::access(file.c_str(), W_OK) == 0)
                throw DamagedStoreError("SQLite will only read it, though the file can be written");
            throw SqliteError(SQLITE_READONLY, "the file is read-only, so progress could not be saved");
        }
        connection->ChooseJournal(file, log);
        if (connection->fresh_) connection->CreateTable(file);
        MigrateLayout(db);
        connection->upsert_ = Prepare(db, kUpsert);
        connection->delete_ = Prepare(db, kDelete);
        return connection;
    }

    sqlite3* Db() const { return db_.get(); }
    sqlite3_stmt* Upsert() const { return upsert_.get(); }
    sqlite3_stmt* Delete() const { return delete_.get(); }

private:
    explicit Connection(DbHandle db) : db_(std::move(db)) {}

    // Read-only checks: integrity, format version, table shape and every row.
    void Validate(StoreValues& loaded) {
        sqlite3* db = db_.get();
        if (auto problem = IntegrityProblem(db)) throw DamagedStoreError("integrity check: " + *problem);
        const std::int64_t version = QueryInt(db, "PRAGMA user_version");
        fresh_ = version == 0 && QueryInt(db, "SELECT count(*) FROM sqlite_schema") == 0;
        if (fresh_) return;
        if (version != kFormatVersion) {
            throw DamagedStoreError("format version " + std::to_string(version) + " instead of " +
                                    std::to_string(kFormatVersion));
        }
        try {
            // The write statements are prepared here too, so a table without its key is caught now.
            Prepare(db, kUpsert);
            Prepare(db, kDelete);
            Statement rows = Prepare(db, kSelectAll);
            int code = SQLITE_ROW;
            while ((code = sqlite3_step(rows.get())) == SQLITE_ROW) LoadRow(rows.get(), loaded);
            Check(db, code);
        } catch (const SqliteError& e) {
            if ((e.Code() & 0xff) == SQLITE_ERROR) {
                throw DamagedStoreError(std::string("wrong table: ") + e.what());
            }
            throw;
        }
    }

    // Saves follow nearly every player action, so each must be quick. WAL with synchronous=NORMAL
    // syncs only at checkpoints and when the file is closed: a committed save survives the game
    // crashing or being killed (it is in the operating system's hands), and a normal quit closes
    // the file with a synced checkpoint; only a power cut or a system crash can take back the last
    // few saves, never corrupt the file. Each upsert may need a statement journal (the table's
    // checks can stop it half way): in memory it costs microseconds, as a temporary file far more.
    // Where WAL is not available, a rollback journal needs EXTRA to make the commit itself durable.
    void ChooseJournal(const fs::path& file, Log& log) {
        sqlite3* db = db_.get();
        Exec(db, "PRAGMA temp_store = MEMORY");
        const std::string mode = QueryText(db, "PRAGMA journal_mode = WAL");
        if (mode == "wal") {
            Exec(db, "PRAGMA synchronous = NORMAL");
        } else {
            log.Write("The progress file " + Quoted(file) + " uses journal mode \"" + mode +
                      "\" because WAL is not available there; saves are slower.");
            Exec(db, "PRAGMA synchronous = EXTRA");
        }
    }

    void CreateTable(const fs::path& file) {
        sqlite3* db = db_.get();
        Exec(db, "BEGIN IMMEDIATE");
        try {
            Exec(db, kCreateTable);
            Exec(db, ("PRAGMA user_version = " + std::to_string(kFormatVersion)).c_str());
            Exec(db, "COMMIT");
        } catch (...) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
        SyncFolder(file.parent_path());
    }

    // The handle is declared first so that the statements are finalized before it closes.
    DbHandle db_;
    Statement upsert_;
    Statement delete_;
    bool fresh_ = false;
};

SqliteStore::SqliteStore(fs::path file, Log& log, const Clock& clock) : log_(log), clock_(clock) {
    std::error_code error;
    file_ = fs::absolute(file, error);
    if (error) file_ = std::move(file);

    fs::create_directories(file_.parent_path(), error);
    if (error) {
        throw StoreOpenError("Cannot create the folder " + Quoted(file_.parent_path()) +
                             " for the progress file: " + error.message() + ".");
    }
    // Before the lock file or SQLite creates anything: a read-only file would otherwise get
    // read-only companions that fail every later save, even once the file is writable again.
    CheckStoreWritable(file_);
    lock_ = std::make_unique<ProgressFileLock>(file_);

    const auto openFile = [&] {
        try {
            StoreValues loaded;
            connection_ = Connection::Open(file_, loaded, log_);
            saved_ = loaded;
            live_ = std::move(loaded);
        } catch (const SqliteError& e) {
            const bool full = (e.Code() & 0xff) == SQLITE_IOERR && NoRoomIn(file_.parent_path());
            throw StoreOpenError("Cannot open the progress file " + Quoted(file_) + ": " +
                                 (full ? "the disk is full (" + std::string(e.what()) + ")" : e.what()) +
                                 ".");
        }
    };
    try {
        openFile();
    } catch (const DamagedStoreError& e) {
        const fs::path aside = MoveAside(file_, clock.LocalNow(), e.what());
        log_.Error("The progress file " + Quoted(file_) + " is not a readable store (" + e.what() +
                   "). It was moved aside to " + Quoted(aside) + " and a fresh store was started.");
        try {
            openFile();
        } catch (const DamagedStoreError& again) {
            throw StoreOpenError("Cannot start a fresh progress file " + Quoted(file_) + ": " + again.what() +
                                 ".");
        }
    }
    // The file made or moved aside since the lock was taken: it is the new one that is held now.
    lock_->HoldFile();
}

SqliteStore::~SqliteStore() = default;

void SqliteStore::SetFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        log_.Error("Progress key \"" + std::string(key) +
                   "\" was not changed: a float that is not a number cannot be saved.");
        return;
    }
    live_.Set(key, value);
}

bool SqliteStore::HasUnsavedChanges() const {
    const StoreMap& live = live_.Map();
    const StoreMap& saved = saved_.Map();
    if (live.size() != saved.size()) return true;
    for (auto l = live.begin(), s = saved.begin(); l != live.end(); ++l, ++s) {
        if (l->first != s->first || !SameValue(l->second, s->second)) return true;
    }
    return false;
}

void SqliteStore::Save() {
    if (!HasUnsavedChanges()) return;
    try {
        CheckSameFile();
        try {
            WriteChanges();
        } catch (const DamagedStoreError& e) {
            StartAfreshAfterDamage(e.what());
            WriteChanges();
        }
        saved_ = live_;
        if (lastSaveError_)
            log_.Write("Progress saved to " + Quoted(file_) + " again, after " +
                       std::to_string(failedSaves_) +
                       (failedSaves_ == 1 ? " failed save." : " failed saves."));
        lastSaveError_.reset();
        failedSaves_ = 0;
    } catch (const std::exception& e) {
        ++failedSaves_;
        // Saves follow nearly every action: one line for as long as they fail for one reason.
        if (lastSaveError_ != e.what())
            log_.Error("Could not save progress to " + Quoted(file_) + ": " + e.what() +
                       ". The changes are kept and the next save tries again.");
        lastSaveError_ = e.what();
    }
}

void SqliteStore::StartAfreshAfterDamage(const std::string& reason) {
    // Moved while still open, so that a file that cannot be moved keeps its connection.
    const fs::path aside = MoveAside(file_, clock_.LocalNow(), reason);
    // Closing would otherwise checkpoint the log into the damaged file.
    sqlite3_db_config(connection_->Db(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    connection_.reset();
    StoreValues found;
    connection_ = Connection::Open(file_, found, log_);
    lock_->HoldFile();
    saved_ = std::move(found);  // nothing: the save writes every key
    log_.Error("The progress file " + Quoted(file_) + " turned out damaged when it was saved (" + reason +
               "). It was moved aside to " + Quoted(aside) +
               " and a fresh one holds all of this game's progress.");
}

void SqliteStore::CheckSameFile() {
    const auto now = IdentityOf(file_);
    if (now && connection_ && now == lock_->Held()) return;
    if (now) {
        throw std::runtime_error(
            "the progress file was replaced by another file while the game ran; that file is left as it "
            "is, and this game's progress cannot be saved over it");
    }
    // Deleted, maybe with its folder. The log beside the path is the deleted file's (this game
    // holds the lock): it goes, or it would be read into the new file. The new one gets it all.
    connection_.reset();
    std::error_code error;
    fs::create_directories(file_.parent_path(), error);
    for (const char* suffix : kCompanionSuffixes) {
        const fs::path companion(file_.string() + suffix);
        if (fs::remove(companion, error); error)
            throw std::runtime_error("the progress file was deleted while the game ran, and " +
                                     Quoted(companion) + " cannot be removed: " + error.message());
    }
    StoreValues found;
    try {
        connection_ = Connection::Open(file_, found, log_);
    } catch (const DamagedStoreError& e) {
        throw std::runtime_error(std::string("the progress file was deleted while the game ran, and the "
                                             "file now in its place is not a store (") +
                                 e.what() + ")");
    }
    if (!found.Map().empty()) {
        connection_.reset();
        throw std::runtime_error(
            "the progress file was replaced by another file while the game ran; that file is left as it "
            "is, and this game's progress cannot be saved over it");
    }
    lock_->HoldFile();
    saved_ = std::move(found);  // nothing: the save writes every key
    log_.Error("The progress file " + Quoted(file_) +
               " was deleted while the game ran. It is made again with all of this game's progress.");
}

// One transaction: rows of removed keys are deleted, new and changed keys upserted.
void SqliteStore::WriteChanges() {
    sqlite3* db = connection_->Db();
    Exec(db, "BEGIN IMMEDIATE");
    try {
        for (const auto& [key, value] : saved_.Map()) {
            if (live_.Has(key)) continue;
            BindText(db, connection_->Delete(), 1, key);
            RunOnce(db, connection_->Delete());
        }
        for (const auto& [key, value] : live_.Map()) {
            const auto before = saved_.Map().find(key);
            if (before != saved_.Map().end() && SameValue(before->second, value)) continue;
            sqlite3_stmt* upsert = connection_->Upsert();
            BindText(db, upsert, 1, key);
            if (const auto* i = std::get_if<int>(&value)) {
                BindText(db, upsert, 2, kTypeInt);
                Check(db, sqlite3_bind_int64(upsert, 3, *i));
            } else if (const auto* f = std::get_if<float>(&value)) {
                BindText(db, upsert, 2, kTypeFloat);
                Check(db, sqlite3_bind_double(upsert, 3, static_cast<double>(*f)));
            } else {
                BindText(db, upsert, 2, kTypeText);
                BindText(db, upsert, 3, std::get<std::string>(value));
            }
            RunOnce(db, upsert);
        }
        Exec(db, "COMMIT");
    } catch (...) {
        sqlite3_reset(connection_->Upsert());
        sqlite3_reset(connection_->Delete());
        if (sqlite3_get_autocommit(db) == 0) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

}  // namespace engine

namespace engine {

namespace {

// The file's whole layout as the game makes it (or made it in an earlier version): the table with
// its CHECK, the index of its key, and nothing else.
void CheckLayout(sqlite3* db) {
    Statement objects = Prepare(db, "SELECT type, name, sql FROM sqlite_schema ORDER BY name");
    bool table = false;
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(objects.get())) == SQLITE_ROW) {
        std::string type = ColumnText(objects.get(), 0);
        std::string name = ColumnText(objects.get(), 1);
        std::string sql = ColumnText(objects.get(), 2);
        if (type == "table" && name == "progress" && (sql == kCreateTable || IsEarlierTable(sql))) {
            table = true;
        } else if (!(type == "index" && name == "sqlite_autoindex_progress_1")) {
            throw StoreTransferError("it holds " + type + " \"" + name + "\", which a progress file has not");
        }
    }
    Check(db, code);
    if (!table) throw StoreTransferError("it has no progress table as the game makes it");
}

// A progress file is a few kilobytes; a file far larger is not one, and is not read.
constexpr std::uintmax_t kLargestStoreFile = 16u << 20;

// Opens a file only to read it, leaving nothing beside it: without a log of its own it is read as
// it lies (SQLite would otherwise make a -wal and a -shm for a file in WAL mode, and leave them).
// `mayChange` says a running game may write it meanwhile: then SQLite's own reading is used, whose
// companions the game has made already.
DbHandle OpenReadOnly(const fs::path& file, bool mayChange) {
    std::error_code error;
    if (!fs::is_regular_file(file, error)) throw StoreTransferError(Quoted(file) + " is not a file");
    const std::uintmax_t bytes = fs::file_size(file, error);
    if (!error && bytes > kLargestStoreFile)
        throw StoreTransferError(Quoted(file) + " is larger than " + std::to_string(kLargestStoreFile) +
                                 " bytes, far larger than a progress file");
    const bool hasLog = fs::exists(fs::symlink_status(fs::path(file.string() + "-wal"), error));
    sqlite3* raw = nullptr;
    const int code = mayChange || hasLog ? sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr)
                                         : sqlite3_open_v2((FileUri(file) + "?immutable=1").c_str(), &raw,
                                                           SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    DbHandle db(raw);
    if (code != SQLITE_OK) {
        throw StoreTransferError("cannot open " + Quoted(file) + ": " +
                                 (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(code)));
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    return db;
}

// A new empty file beside `near` under a name of its own ("<near>.part-XXXXXX"), made by this
// process: never a file or a link that was there before.
fs::path NewTemporaryFile(const fs::path& near) {
    std::string pattern = near.string() + ".part-XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        throw std::system_error(errno, std::generic_category(), "cannot make a file beside " + Quoted(near));
    ::fchmod(fd, 0644);
    ::close(fd);
    return pattern;
}

// Copies the whole database `from` into `to`, a new empty file, as one self-contained file in
// the current layout.
void CopyDatabase(sqlite3* from, const fs::path& to) {
    sqlite3* raw = nullptr;
    const int opened =
        sqlite3_open_v2(to.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr);
    DbHandle db(raw);
    Check(raw, opened);
    sqlite3_backup* backup = sqlite3_backup_init(raw, "main", from, "main");
    if (!backup) Check(raw, sqlite3_errcode(raw));
    int step = SQLITE_OK;
    while ((step = sqlite3_backup_step(backup, -1)) == SQLITE_OK || step == SQLITE_BUSY ||
           step == SQLITE_LOCKED)
        sqlite3_sleep(10);
    const int finished = sqlite3_backup_finish(backup);
    if (step != SQLITE_DONE) Check(raw, step);
    Check(raw, finished);
    // The running game's file is in WAL mode; a copy to carry about is one file on its own.
    QueryText(raw, "PRAGMA journal_mode = DELETE");
    Exec(raw, "PRAGMA synchronous = FULL");
    Exec(raw, "PRAGMA temp_store = MEMORY");
    MigrateLayout(raw);
    Exec(raw, "BEGIN IMMEDIATE; COMMIT");
}

void RemoveQuietly(const fs::path& file) {
    std::error_code error;
    fs::remove(file, error);
    for (const char* suffix : kCompanionSuffixes) fs::remove(fs::path(file.string() + suffix), error);
}

// Gives `from` the name `to` only where nothing is: never replaces a file, never follows a link.
void PlaceWithoutReplacing(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return;
    if (errno != EINVAL && errno != ENOSYS) {
        throw std::system_error(errno, std::generic_category(), "cannot name the copy " + Quoted(to));
    }
    // A file system without that rename: a hard link fails as well where anything is.
    if (::link(from.c_str(), to.c_str()) != 0)
        throw std::system_error(errno, std::generic_category(), "cannot name the copy " + Quoted(to));
    ::unlink(from.c_str());
}

bool CompanionsAt(const fs::path& file) {
    std::error_code error;
    for (const char* suffix : kCompanionSuffixes)
        if (fs::exists(fs::symlink_status(fs::path(file.string() + suffix), error))) return true;
    return false;
}

bool AnythingAt(const fs::path& file) {
    std::error_code error;
    return fs::exists(fs::symlink_status(file, error)) || CompanionsAt(file);
}

// Folds a progress file's log into it and leaves it a single file, when no game runs on it (the
// caller holds its lock). False when SQLite cannot (a damaged file): its companions then stay.
bool FoldIntoOneFile(const fs::path& file) {
    if (!CompanionsAt(file)) return true;
    sqlite3* raw = nullptr;
    const int code = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    DbHandle db(raw);
    if (code != SQLITE_OK) return false;
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    if (sqlite3_exec(raw, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    db.reset();
    return !CompanionsAt(file);
}

}  // namespace

void ExportStore(const fs::path& storeFile, const fs::path& destination) {
    std::error_code error;
    if (AnythingAt(destination))
        throw StoreTransferError(Quoted(destination) + " exists already; give a new file name");
    if (!fs::exists(storeFile, error))
        throw StoreTransferError("there is no progress yet: " + Quoted(storeFile) + " does not exist");
    // With no game running, the export holds the file still itself and reads it as it lies.
    std::optional<ProgressFileLock> lock;
    try {
        lock.emplace(storeFile);
    } catch (const StoreLockedError&) {
    } catch (const StoreOpenError&) {
    }
    fs::path partial;
    try {
        partial = NewTemporaryFile(destination);
        DbHandle source = OpenReadOnly(storeFile, !lock.has_value());
        CopyDatabase(source.get(), partial);
        PlaceWithoutReplacing(partial, destination);
    } catch (const StoreTransferError&) {
        if (!partial.empty()) RemoveQuietly(partial);
        throw;
    } catch (const std::system_error& e) {
        if (!partial.empty()) RemoveQuietly(partial);
        if (e.code() == std::errc::file_exists)
            throw StoreTransferError(Quoted(destination) + " exists already; give a new file name");
        throw StoreTransferError("cannot copy " + Quoted(storeFile) + " to " + Quoted(destination) + ": " +
                                 e.what());
    } catch (const std::exception& e) {
        if (!partial.empty()) RemoveQuietly(partial);
        throw StoreTransferError("cannot copy " + Quoted(storeFile) + " to " + Quoted(destination) + ": " +
                                 e.what());
    }
    SyncFolder(fs::absolute(destination, error).parent_path());
}

StoreValues ReadStoreFile(const fs::path& file) {
    DbHandle db = OpenReadOnly(file, false);
    StoreValues values;
    try {
        if (auto problem = IntegrityProblem(db.get()))
            throw StoreTransferError("it is damaged (" + *problem + ")");
        const std::int64_t version = QueryInt(db.get(), "PRAGMA user_version");
        if (version != kFormatVersion) {
            throw StoreTransferError("its format version is " + std::to_string(version) + ", not " +
                                     std::to_string(kFormatVersion));
        }
        CheckLayout(db.get());
        Statement rows = Prepare(db.get(), kSelectAll);
        int code = SQLITE_ROW;
        while ((code = sqlite3_step(rows.get())) == SQLITE_ROW) LoadRow(rows.get(), values);
        Check(db.get(), code);
    } catch (const DamagedStoreError& e) {
        throw StoreTransferError(e.what());
    } catch (const SqliteError& e) {
        throw StoreTransferError(e.what());
    }
    return values;
}

fs::path ImportStore(const fs::path& storeFile, const fs::path& source, const Clock& clock,
                     const std::function<std::optional<std::string>(const StoreMap&)>& check) {
    const auto refuse = [&](const std::string& why) {
        return StoreTransferError(Quoted(source) + " is not a progress file of this game: " + why +
                                  ". Nothing was changed.");
    };
    const auto checked = [&](const fs::path& file) {
        StoreValues values;
        try {
            values = ReadStoreFile(file);
        } catch (const StoreTransferError& e) {
            throw refuse(e.what());
        }
        if (auto problem = check(values.Map())) throw refuse(*problem);
    };
    checked(source);

    std::error_code error;
    fs::create_directories(storeFile.parent_path(), error);
    if (error)
        throw StoreTransferError("cannot create the folder " + Quoted(storeFile.parent_path()) + ": " +
                                 error.message() + ". Nothing was changed.");
    ProgressFileLock lock(storeFile);

    // The copy is made and checked again next to the progress file, then put in its place.
    fs::path incoming;
    try {
        incoming = NewTemporaryFile(fs::path(storeFile.string() + ".import"));
        DbHandle from = OpenReadOnly(source, false);
        CopyDatabase(from.get(), incoming);
        from.reset();
        checked(incoming);
    } catch (const StoreTransferError&) {
        if (!incoming.empty()) RemoveQuietly(incoming);
        throw;
    } catch (const std::exception& e) {
        if (!incoming.empty()) RemoveQuietly(incoming);
        throw StoreTransferError("cannot copy " + Quoted(source) + " next to the progress file: " + e.what() +
                                 ". Nothing was changed.");
    }

    // The old file is kept under a second name first (a hard link: the same file), then the new
    // one takes the path in one rename. Killed at any moment, the path holds a whole progress
    // file. Only where the file system has no hard links is the old one moved aside first.
    fs::path aside;
    bool linked = false;
    std::vector<std::pair<fs::path, fs::path>> moved;
    try {
        if (fs::exists(fs::symlink_status(storeFile, error))) {
            const bool single = FoldIntoOneFile(storeFile);
            aside = FreeAsideName(storeFile, clock.LocalNow(), ".before-import-");
            linked = single && ::link(storeFile.c_str(), aside.c_str()) == 0;
            if (!linked) {
                Rename(storeFile, aside);
                moved.emplace_back(storeFile, aside);
            }
            // What SQLite could not fold in belongs to the old file and goes with it.
            for (const char* suffix : kCompanionSuffixes) {
                const fs::path companion(storeFile.string() + suffix);
                if (!fs::exists(fs::symlink_status(companion, error))) continue;
                const fs::path to(aside.string() + suffix);
                Rename(companion, to);
                moved.emplace_back(companion, to);
            }
            if (linked) SyncFolder(storeFile.parent_path());
        }
        Rename(incoming, storeFile);
    } catch (const std::exception& e) {
        // Put back what was moved: the player keeps the progress they had.
        for (auto it = moved.rbegin(); it != moved.rend(); ++it)
            std::rename(it->second.c_str(), it->first.c_str());
        if (linked) ::unlink(aside.c_str());
        RemoveQuietly(incoming);
        throw StoreTransferError("cannot put the import in the place of " + Quoted(storeFile) + ": " +
                                 e.what() + ". Nothing was changed.");
    }
    SyncFolder(storeFile.parent_path());
    return aside;
}

}  // namespace engine
