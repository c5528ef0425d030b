/*
 * Runs the progress store against real files and checks what a player's progress goes through:
 * saving, reopening, crashes, damage, a second opener, failed saves and the choice of path. A test
 * of the fixture works in a temporary folder of its own, with a fake clock that fixes the names of
 * files moved aside. A second, plain SQLite connection or raw byte access shows or changes the
 * file behind the store's back. Since a store locks its file while it lives, one has to be closed,
 * by a block's end or reset, before the next opens.
 */
#include "platform/sqlite_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "platform/clock.h"
#include "platform/data_dir.h"
#include "platform/log.h"
#include "support/scoped_variable.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

// Binary mode keeps the bytes exact. A missing file reads as an empty string, so a test that needs
// content has to check for it.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncates first, so nothing of a longer old file remains behind the new bytes. The folder must
// exist already.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A plain SQLite connection, to look at or hold the file behind the store's back.
class RawDb {
public:
    // Takes no part in the store's own lock, so it can be open beside a store. sqlite3_open makes
    // a missing file once something is written, which the "another program's database" case uses.
    explicit RawDb(const fs::path& file) { sqlite3_open(file.c_str(), &db_); }
    ~RawDb() { sqlite3_close(db_); }
    void Exec(const char* sql) {
        // ASSERT in a helper returns from the helper only: the failure is recorded, but the
        // calling test runs on.
        ASSERT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    }
    // Returns the cells as SQLite's text form, so the integer 120 arrives as "120" and the real
    // 0.5 as "0.5". NULL becomes an empty string, and a statement that does not compile gives no
    // rows.
    std::vector<std::vector<std::string>> Rows(const char* sql) {
        std::vector<std::vector<std::string>> rows;
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            std::vector<std::string>& row = rows.emplace_back();
            for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
                // The text is copied at once, because the next step frees SQLite's buffer.
                row.emplace_back(text != nullptr ? text : "");
            }
        }
        sqlite3_finalize(statement);
        return rows;
    }

private:
    sqlite3* db_ = nullptr;
};

// Holds the paths, log and clock that the stores of a test share. The log outlives the stores, so
// messages from several openings add up in it unless a test resets it.
class SqliteStoreTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X characters, so it needs a string it may
        // change; `pattern` then holds the real path.
        std::string pattern = (fs::temp_directory_path() / "bay-store-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        // A folder that does not exist yet: opening must create it.
        file = folder / "saves" / "doubloon-bay" / "progress.db";
    }
    void TearDown() override { fs::remove_all(folder); }

    // Returned by pointer so that a test can close the store with reset. A bare `Open()` closes it
    // again at the end of the statement. Two living stores on this file are refused.
    std::unique_ptr<SqliteStore> Open() { return std::make_unique<SqliteStore>(file, log, clock); }

    fs::path folder;
    fs::path file;
    MemoryLog log;
    // 14:15:03 on this day is what the suffix "20261223-141503" in the damage tests comes from.
    FakeClock clock{sys_days{2026y / December / 23} + 14h + 15min + 3s};
};

// Writes extreme values in one store and reads them in a second one, so what is compared has
// passed through the file and not just through memory.
TEST_F(SqliteStoreTest, ValuesKeepTheirTypeAndBitsThroughAReopen) {
    // Values that a careless conversion would lose: a fraction with no exact binary form, the sign
    // of zero, the smallest and largest magnitudes, and an infinity.
    const std::vector<float> floats = {0.1f, -0.0f, std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::max(),
                                       -std::numeric_limits<float>::infinity()};
    const std::string cyrillic = "Пиастры, дублоны и ром";
    {
        auto store = Open();
        // Keys never set read as zero or as empty text; HasKey is what tells them from stored
        // zeros.
        EXPECT_EQ(store->GetInt("Coins"), 0);
        EXPECT_EQ(store->GetFloat("MusicVolume"), 0.0f);
        EXPECT_EQ(store->GetString("Language"), "");
        EXPECT_FALSE(store->HasKey("Coins"));

        store->SetInt("Min", std::numeric_limits<int>::min());
        store->SetInt("Max", std::numeric_limits<int>::max());
        for (size_t i = 0; i < floats.size(); ++i) store->SetFloat("Float " + std::to_string(i), floats[i]);
        store->SetString("Cyrillic", cyrillic);
        store->SetString("Empty", "");
        store->SetInt("Swapped", 5);
        store->Save();
        store->SetFloat("Swapped", 2.5f);  // a saved key that changes its type
        store->Save();
        // Setting a key replaces its type too: read as an int it gives 0, not a rounded 2.5 and
        // not the old 5.
        EXPECT_EQ(store->GetInt("Swapped"), 0);
    }
    auto store = Open();
    EXPECT_EQ(store->GetInt("Min"), std::numeric_limits<int>::min());
    EXPECT_EQ(store->GetInt("Max"), std::numeric_limits<int>::max());
    for (size_t i = 0; i < floats.size(); ++i) {
        // Bits are compared because -0.0f == 0.0f is true and would hide a lost sign.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(store->GetFloat("Float " + std::to_string(i))),
                  std::bit_cast<std::uint32_t>(floats[i]))
            << "float " << i;
    }
    EXPECT_EQ(store->GetString("Cyrillic"), cyrillic);
    // An empty string is a stored value, unlike a key that was never set.
    EXPECT_TRUE(store->HasKey("Empty"));
    EXPECT_EQ(store->GetFloat("Swapped"), 2.5f);
    EXPECT_EQ(store->GetInt("Swapped"), 0);
    EXPECT_EQ(store->GetString("Swapped"), "");
    EXPECT_FALSE(store->HasUnsavedChanges());
    EXPECT_TRUE(log.errors.empty());
}

// The documented layout, which a player reads with the sqlite3 shell.
TEST_F(SqliteStoreTest, FileHoldsOneTypedRowPerKey) {
    auto store = Open();
    store->SetInt("Coins", 120);
    store->SetFloat("MusicVolume", 0.5f);
    store->SetString("Language", "ru_RU");
    store->Save();

    // The store is still open here: the second connection sees what Save has committed.
    RawDb raw(file);
    using Rows = std::vector<std::vector<std::string>>;
    EXPECT_EQ(raw.Rows("SELECT key, type, typeof(value), value FROM progress ORDER BY key"),
              (Rows{{"Coins", "int", "integer", "120"},
                    {"Language", "text", "text", "ru_RU"},
                    {"MusicVolume", "float", "real", "0.5"}}));
    EXPECT_EQ(raw.Rows("PRAGMA user_version"), (Rows{{"1"}}));
}

// The table's checks, in files written by this build and in those of earlier builds (whose type
// check was written as a list), refuse a row of an unknown type; the older files save as before,
// and once opened hold the current table.
TEST_F(SqliteStoreTest, BothTableFormsKeepTheirChecksAndSave) {
    // This store is closed before the older file is built; its file then serves as the model of
    // the current table.
    auto fresh = Open();
    fresh->SetInt("Coins", 1);
    fresh->Save();
    fresh.reset();
    const fs::path older = folder / "older.db";
    {
        // The block closes the connection before the store opens the same file.
        RawDb raw(older);
        raw.Exec(
            "CREATE TABLE progress(key TEXT PRIMARY KEY NOT NULL, "
            "type TEXT NOT NULL CHECK (type IN ('int', 'float', 'text')), "
            "value NOT NULL CHECK ("
            "(type = 'int' AND typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647) OR "
            "(type = 'float' AND typeof(value) = 'real') OR (type = 'text' AND typeof(value) = 'text')));"
            "PRAGMA user_version = 1;"
            "INSERT INTO progress VALUES ('Coins', 'int', 7);");
    }
    {
        SqliteStore store(older, log, clock);
        EXPECT_EQ(store.GetInt("Coins"), 7);
        store.SetInt("Coins", 8);
        store.SetString("Language", "en_US");
        store.Save();
    }
    // The temporary store is gone at the end of this statement, which frees the file for the
    // connections below.
    EXPECT_EQ(SqliteStore(older, log, clock).GetInt("Coins"), 8);
    EXPECT_TRUE(log.errors.empty());
    // Opened once, the earlier table is the current one: the same rows, the same text.
    const auto table = [](const fs::path& f) {
        return RawDb(f).Rows("SELECT sql FROM sqlite_schema WHERE name = 'progress'");
    };
    EXPECT_EQ(table(older), table(file));
    EXPECT_EQ(RawDb(older).Rows("PRAGMA user_version"), RawDb(file).Rows("PRAGMA user_version"));
    for (const fs::path& f : {file, older}) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(f.c_str(), &db), SQLITE_OK);
        // The type 'blob' matches none of the three allowed types, so the table itself must refuse
        // the row, without any help from the store's code.
        EXPECT_EQ(
            sqlite3_exec(db, "INSERT INTO progress VALUES ('Odd', 'blob', 1)", nullptr, nullptr, nullptr),
            SQLITE_CONSTRAINT)
            << f;
        sqlite3_close(db);
    }
}

// A refused value must leave the earlier 0.75 in place and log one error that names the key in
// quotes.
TEST_F(SqliteStoreTest, NotANumberIsRefusedAndTheKeyKept) {
    auto store = Open();
    store->SetFloat("MusicVolume", 0.75f);
    store->SetFloat("MusicVolume", std::nanf(""));
    EXPECT_EQ(store->GetFloat("MusicVolume"), 0.75f);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("\"MusicVolume\""), std::string::npos);
}

// Ends the process the way a crash or a power cut would: no destructor, no flush.
[[noreturn]] void DieNow() {
    // SIGKILL cannot be caught, so no destructor runs and the open store gets no chance to tidy
    // its files. The _exit below keeps the [[noreturn]] promise should the signal fail.
    kill(getpid(), SIGKILL);
    _exit(3);
}

// Runs `work` in a child process, which must end by DieNow while its store is still open.
void RunInKilledChild(const std::function<void()>& work) {
    // The store must be opened inside `work`, in the child: an SQLite connection must not be
    // carried across a fork.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        try {
            work();
        } catch (...) {
            // _exit, unlike a return, keeps the child from running on into the rest of the tests.
            // Code 2 means `work` threw, 4 that it returned without dying.
            _exit(2);
        }
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Waiting first makes sure the child is gone, and its lock with it. On Linux a child that
    // threw shows here as status 512, which is 2 times 256.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
}

// The child saves A as 1, then sets A to 3 and adds B without saving. After the kill only the
// saved state may be found.
TEST_F(SqliteStoreTest, OnlySavedChangesSurviveAKilledProcess) {
    RunInKilledChild([this] {
        SqliteStore store(file, log, clock);
        store.SetInt("A", 1);
        store.Save();
        store.SetInt("B", 2);
        store.SetInt("A", 3);
        DieNow();
    });
    auto store = Open();  // the dead child's lock is gone with it
    EXPECT_EQ(store->GetInt("A"), 1);
    EXPECT_FALSE(store->HasKey("B"));

    // Nor does closing save: a normal quit saves through the application's own Save call.
    store->SetInt("C", 1);
    store.reset();
    EXPECT_FALSE(Open()->HasKey("C"));
}

// After a crash the last saves may live only in "progress.db-wal". Left behind, that log would be
// replayed into (or deleted by) the fresh store, so it moves aside with the damaged file.
TEST_F(SqliteStoreTest, CrashLeftoversMoveAsideWithADamagedFile) {
    Open()->Save();
    RunInKilledChild([this] {
        SqliteStore store(file, log, clock);
        store.SetInt("Coins", 300);
        store.Save();
        DieNow();
    });
    const fs::path wal = file.string() + "-wal";
    // Read before the main file is spoiled, and required to hold something: without a log the test
    // would prove nothing.
    const std::string leftover = ReadBytes(wal);
    ASSERT_FALSE(leftover.empty());
    WriteBytes(file, "not a store");

    auto store = Open();
    EXPECT_FALSE(store->HasKey("Coins"));
    EXPECT_EQ(ReadBytes(file.string() + ".damaged-20261223-141503"), "not a store");
    // The log's suffix goes behind the new name, so the pair still matches by SQLite's rule that
    // the log of X is called X-wal.
    EXPECT_EQ(ReadBytes(file.string() + ".damaged-20261223-141503-wal"), leftover);
}

TEST_F(SqliteStoreTest, DeletesSurviveASaveAndReopen) {
    {
        auto store = Open();
        store->SetInt("Loot", 40);
        store->SetInt("Damage", 12);
        store->SetString("Raid Date", "12/23/2026 2:15:03 PM");
        store->Save();
        // The key is already in the file, so this deletion has to remove a row there at the next
        // save, not just forget a pending change.
        store->DeleteKey("Damage");
        store->Save();
    }
    {
        auto store = Open();
        EXPECT_TRUE(store->HasKey("Loot"));
        EXPECT_FALSE(store->HasKey("Damage"));
        EXPECT_TRUE(store->HasKey("Raid Date"));
        // DeleteAll and the SetInt after it go out in one save, and their order counts: Level must
        // survive the clearing.
        store->DeleteAll();
        store->SetInt("Level", 7);
        store->Save();
    }
    auto store = Open();
    EXPECT_EQ(store->GetInt("Level"), 7);
    EXPECT_FALSE(store->HasKey("Loot"));
    EXPECT_FALSE(store->HasKey("Raid Date"));
    // Read past the store, to show that the old rows are really gone from the table.
    EXPECT_EQ(RawDb(file).Rows("SELECT key FROM progress"),
              (std::vector<std::vector<std::string>>{{"Level"}}));
}

TEST_F(SqliteStoreTest, DamagedFileIsMovedAsideIntactAndAFreshStoreStarts) {
    const auto randomBytes = [] {
        // The fixed seed gives the same 8192 bytes on every run, so a failure can be repeated.
        std::mt19937 random(7);
        std::string bytes(8192, '\0');
        for (char& c : bytes) c = static_cast<char>(random());
        return bytes;
    };
    const auto foreignDatabase = [this] {
        // A sound SQLite file, but without the progress table: it has to be set aside like real
        // damage.
        RawDb raw(file);
        raw.Exec("CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES ('Jack', 3)");
    };
    const auto storeWithGarbagePage = [this] {
        {
            auto store = Open();
            for (int i = 0; i < 50; ++i) store->SetInt("Key " + std::to_string(i), i);
            store->Save();
        }
        std::string bytes = ReadBytes(file);
        // 50 keys are expected to fill exactly three pages of 4096 bytes, 12288 in all. Only then
        // does overwriting from byte 8192 to the end hit page 3 alone; a change of layout stops
        // here instead of damaging another page unnoticed.
        ASSERT_EQ(bytes.size(), 3 * 4096u);
        // Page 3 is the index of the keys: reading the rows alone would not notice it.
        std::fill(bytes.begin() + 2 * 4096, bytes.end(), '\x5a');
        WriteBytes(file, bytes);
    };
    // One byte of a sound store's header changed: SQLite refuses the whole file or opens it only
    // to read, where other damage reads as damage.
    const auto storeWithHeaderByte = [this](std::size_t offset, char value) {
        // Returns the damage as a function to be run later. The cases are listed before the loop
        // clears the folder, so nothing may touch the file until then.
        return [this, offset, value] {
            {
                auto store = Open();
                store->SetInt("Coins", 198);
                store->Save();
            }
            std::string bytes = ReadBytes(file);
            // For byte 17, the low byte of the big-endian page size, 4096 (16 and 0) becomes 16 *
            // 256 + 3 = 4099, which is not a power of two.
            bytes[offset] = value;
            WriteBytes(file, bytes);
        };
    };
    const std::vector<std::tuple<const char*, std::function<void()>>> cases = {
        {"a text file", [this] { WriteBytes(file, "Level = 12\nCoins = 300\n"); }},
        {"schema format 5 in the header (byte 47)", storeWithHeaderByte(47, 5)},
        {"write version 3 in the header (byte 18)", storeWithHeaderByte(18, 3)},
        {"read version 3 in the header (byte 19)", storeWithHeaderByte(19, 3)},
        {"page size 3 in the header (byte 17)", storeWithHeaderByte(17, 3)},
        {"random bytes", [&] { WriteBytes(file, randomBytes()); }},
        {"another program's database", foreignDatabase},
        {"a store with a garbage index page", storeWithGarbagePage},
    };
    // The clock gives every case the same name, so the loop empties the folder first; a leftover
    // would push the next file to a name with a counter.
    const fs::path aside = file.string() + ".damaged-20261223-141503";
    for (const auto& [name, makeDamage] : cases) {
        SCOPED_TRACE(name);
        fs::remove_all(file.parent_path());
        fs::create_directories(file.parent_path());
        // A new log per case lets the count of one error below speak for this case alone.
        log = MemoryLog();
        makeDamage();
        // Taken after the damage and before the store opens, since opening moves the file away.
        const std::string damaged = ReadBytes(file);
        {
            auto store = Open();
            EXPECT_FALSE(store->HasKey("Level"));
            store->SetInt("Level", 4);
            store->Save();
        }
        EXPECT_EQ(ReadBytes(aside), damaged);
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find("\"" + file.string() + "\""), std::string::npos) << log.errors[0];
        EXPECT_NE(log.errors[0].find("\"" + aside.string() + "\""), std::string::npos) << log.errors[0];
        // The fresh store must open as a sound one: the level is kept, and no second error is
        // logged.
        EXPECT_EQ(Open()->GetInt("Level"), 4);
        EXPECT_EQ(log.errors.size(), 1u);
    }
}

// Damage that the checks at the start do not meet, only a write does (the fuzzer's find: a page
// count in the header that a save trips over): the save moves the file aside, as the start does,
// and writes the whole progress to a fresh one instead of failing at every save.
TEST_F(SqliteStoreTest, DamageASaveMeetsMovesTheFileAsideAndTheProgressIsKept) {
    // copy_file does not make folders, and no store has been opened yet to do it.
    fs::create_directories(file.parent_path());
    fs::copy_file(
        fs::path(BAY_TEST_SOURCE_DIR) / "tests/fixtures/store/damaged-where-only-a-write-reaches.db", file);
    const auto damaged = fs::file_size(file);
    {
        auto store = Open();
        store->SetInt("Level", 2);
        store->SetInt("Coins", 40);
        store->Save();
        // The save counts as a success although the file had to be replaced; the damage is told in
        // the log only.
        EXPECT_EQ(store->LastSaveError(), std::nullopt);
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors.front().find("turned out damaged when it was saved"), std::string::npos)
            << log.errors.front();
    }
    // The suffix is matched at the end of the name, so a companion such as "-wal" beside the moved
    // file is not counted.
    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(file.parent_path()))
        if (entry.path().filename().string().ends_with(".damaged-20261223-141503"))
            aside.push_back(entry.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(fs::file_size(aside.front()), damaged);
    auto again = Open();
    EXPECT_EQ(again->GetInt("Level"), 2);
    EXPECT_EQ(again->GetInt("Coins"), 40);
}

TEST_F(SqliteStoreTest, SecondDamagedFileInTheSameSecondGetsACounter) {
    fs::create_directories(file.parent_path());
    WriteBytes(file, "first");
    // Opening moves "first" aside and leaves a fresh store in its place, closed again at once. The
    // next write spoils that store within the same clock second, which forces the name with "-2".
    Open();
    WriteBytes(file, "second");
    Open();
    EXPECT_EQ(ReadBytes(file.string() + ".damaged-20261223-141503"), "first");
    EXPECT_EQ(ReadBytes(file.string() + ".damaged-20261223-141503-2"), "second");
}

// One file under two names is still one file: through a hard link, a link to the file or a link
// to its folder a second copy is refused as it is on the same path.
TEST_F(SqliteStoreTest, OneFileIsNeverUsedByTwoStoresWhateverItsName) {
    // `otherName` makes the second name inside `folder` and returns it. It must run once the file
    // exists, as a hard link needs something to link to.
    struct Case {
        const char* name;
        fs::path (*otherName)(const fs::path& file, const fs::path& folder);
    };
    const Case cases[] = {
        {"a hard link",
         [](const fs::path& f, const fs::path& dir) {
             fs::create_hard_link(f, dir / "linked.db");
             return dir / "linked.db";
         }},
        {"a link to the file",
         [](const fs::path& f, const fs::path& dir) {
             fs::create_symlink(f, dir / "pointer.db");
             return dir / "pointer.db";
         }},
        {"a link to its folder",
         [](const fs::path& f, const fs::path& dir) {
             fs::create_directory_symlink(f.parent_path(), dir / "same-folder");
             return dir / "same-folder" / f.filename();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the whole folder, not just the saves, because the links of the case before lie
        // directly in it.
        fs::remove_all(folder);
        fs::create_directories(folder);
        auto first = Open();
        first->SetInt("Coins", 9);
        first->Save();
        const fs::path other = c.otherName(file, folder);
        EXPECT_THROW(SqliteStore(other, log, clock), StoreLockedError);
        first.reset();
        // Once the first is gone the other name opens the very same progress.
        EXPECT_EQ(SqliteStore(other, log, clock).GetInt("Coins"), 9);
    }
}

// The file is checked before each save: deleted while the game runs, it is made again with the
// whole progress; replaced by another file, that file is left alone and the save fails, said so.
TEST_F(SqliteStoreTest, ASaveChecksThePathStillNamesTheFileItOpened) {
    // `change` runs while the store is open; `madeAgain` says whether the next save has to build
    // the file anew or must fail.
    struct Case {
        const char* name;
        void (*change)(const fs::path& file);
        bool madeAgain;
    };
    const Case cases[] = {
        {"the file deleted", [](const fs::path& f) { fs::remove(f); }, true},
        {"its folder deleted", [](const fs::path& f) { fs::remove_all(f.parent_path()); }, true},
        {"another file put in its place",
         [](const fs::path& f) {
             const fs::path other = f.parent_path() / "other.db";
             {
                 // The block closes the connection, so the file is complete before the rename puts
                 // it under the store's path.
                 RawDb raw(other);
                 raw.Exec("CREATE TABLE notes(text)");
             }
             fs::rename(other, f);
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder);
        log = MemoryLog();
        auto store = Open();
        store->SetInt("Level", 13);
        store->SetInt("Coins", 198);
        store->Save();
        c.change(file);
        const std::string replaced = fs::exists(file) ? ReadBytes(file) : "";
        // A save with nothing pending leaves the file alone, so a change is needed for the check
        // to happen.
        store->SetInt("Coins", 250);
        store->Save();
        if (c.madeAgain) {
            EXPECT_FALSE(store->LastSaveError()) << *store->LastSaveError();
            ASSERT_EQ(log.errors.size(), 1u);
            EXPECT_NE(log.errors[0].find("was deleted while the game ran"), std::string::npos)
                << log.errors[0];
            // A second save shows that the store goes on with the new file and does not report it
            // as lost again.
            store->SetInt("Hearts", 2);
            store->Save();
            store.reset();
            auto again = Open();
            // Level was saved only to the deleted file, so finding it proves that the whole
            // progress was written and not just the pending Coins.
            EXPECT_EQ(again->GetInt("Level"), 13);
            EXPECT_EQ(again->GetInt("Coins"), 250);
            EXPECT_EQ(again->GetInt("Hearts"), 2);
        } else {
            ASSERT_TRUE(store->LastSaveError());
            EXPECT_NE(store->LastSaveError()->find("replaced by another file"), std::string::npos)
                << *store->LastSaveError();
            store->Save();
            EXPECT_TRUE(store->LastSaveError()) << "nor is it written over at the next save";
            // Closed before the comparison, so that a write made on closing would show as well.
            store.reset();
            EXPECT_EQ(ReadBytes(file), replaced);
        }
    }
}

TEST_F(SqliteStoreTest, SecondOpenerIsRefusedWhileTheFirstLives) {
    auto first = Open();
    first->SetInt("Coins", 9);
    first->Save();
    try {
        // The constructor is expected to throw; the message has to name the file in quotes for the
        // player.
        SqliteStore second(file, log, clock);
        FAIL() << "a second store opened the same file";
    } catch (const StoreLockedError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("Another copy of Doubloon Bay is running"), std::string::npos) << message;
        EXPECT_NE(message.find("\"" + file.string() + "\""), std::string::npos) << message;
    }
    // The refused attempt must not have disturbed the first store or, as checked after the reset,
    // its file.
    EXPECT_EQ(first->GetInt("Coins"), 9);
    first.reset();
    EXPECT_EQ(Open()->GetInt("Coins"), 9);
}

// A full disk at start, where SQLite says only "disk I/O error" (its shared-memory file cannot
// be made), is told as a full disk. Needs a small file system of its own: root mounts one.
TEST(SqliteFailures, AFullDiskAtStartIsToldAsOne) {
    std::string pattern = (fs::temp_directory_path() / "bay-full-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path disk = pattern;
    // The order matters: mount is tried only as root. Elsewhere, or if mounting fails, the empty
    // folder is removed and the test skipped.
    if (geteuid() != 0 ||
        std::system(("mount -t tmpfs -o size=200k tmpfs '" + pattern + "' 2>/dev/null").c_str()) != 0) {
        fs::remove_all(disk);
        GTEST_SKIP() << "no small file system can be mounted here";
    }
    MemoryLog log;
    FakeClock clock{sys_days{2026y / December / 23}};
    const fs::path file = disk / "data" / "progress.db";
    {
        // Made while there is room, so that the later opening meets an existing store on a full
        // disk.
        SqliteStore store(file, log, clock);
        store.SetInt("Level", 13);
        store.Save();
    }
    {
        std::ofstream filler(disk / "filler", std::ios::binary);
        // 200k is 204,800 bytes, room for at most 50 blocks of this size, so the loop soon ends
        // with a failed write.
        const std::string block(4096, '\0');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {
        }
    }
    // Kept outside the try so that the disk is unmounted and removed before the check, whatever
    // its outcome. If the store opens after all, the message stays empty and the check fails.
    std::string message;
    try {
        SqliteStore store(file, log, clock);
    } catch (const StoreOpenError& e) {
        message = e.what();
    }
    // Unmounting comes before remove_all, which cannot remove a folder that is still a mount
    // point.
    std::system(("umount '" + pattern + "'").c_str());
    fs::remove_all(disk);
    EXPECT_NE(message.find("the disk is full"), std::string::npos) << message;
}

TEST(SqliteFailures, AreToldInThePlayersWordsWhereTheyAreKnown) {
    struct Case {
        int code;
        const char* expected;
    };
    // A full disk and an unwritable file get plain words, with SQLite's own text in brackets; the
    // other two pass through unchanged. Extended codes carry the basic code in their low byte:
    // SQLITE_IOERR_WRITE is 778, and 778 modulo 256 is 10, SQLITE_IOERR.
    for (const Case& c :
         {Case{SQLITE_FULL, "the disk is full (database or disk is full)"},
          Case{SQLITE_IOERR_WRITE, "disk I/O error"},
          Case{SQLITE_READONLY_DBMOVED, "the file cannot be written (attempt to write a readonly database)"},
          Case{SQLITE_BUSY, "database is locked"}}) {
        EXPECT_EQ(engine::DescribeSqliteFailure(c.code, sqlite3_errstr(c.code)), c.expected) << c.code;
    }
}

// Blocks the file with a second connection's write lock, lets two saves fail, then releases it.
// The values must stay in memory and pending until a save gets through.
TEST_F(SqliteStoreTest, FailedSaveIsLoggedAndRetriedLater) {
    auto store = Open();
    store->SetInt("Coins", 10);
    store->Save();
    {
        RawDb other(file);
        other.Exec("BEGIN IMMEDIATE");  // holds the write lock, as a busy disk or a shell could
        store->Save();                  // nothing pending: must not touch the file at all
        EXPECT_TRUE(log.errors.empty());

        store->SetInt("Coins", 25);
        store->Save();
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find("Could not save progress to \"" + file.string() + "\""),
                  std::string::npos)
            << log.errors[0];
        EXPECT_EQ(store->GetInt("Coins"), 25);
        EXPECT_TRUE(store->HasUnsavedChanges());
        EXPECT_EQ(store->LastSaveError(), "database is locked");
        // A newer value while the earlier one is still unsaved: the save that finally works has to
        // write 26, not 25.
        store->SetInt("Coins", 26);
        store->Save();
        EXPECT_EQ(log.errors.size(), 1u) << "the same failure again is not told again";
        // Releases the write lock; without this the save below would fail like the two before it.
        other.Exec("ROLLBACK");
    }
    store->Save();
    EXPECT_FALSE(store->HasUnsavedChanges());
    EXPECT_EQ(store->LastSaveError(), std::nullopt);
    EXPECT_EQ(log.errors.size(), 1u);
    ASSERT_FALSE(log.lines.empty());
    // The two counted are the saves of 25 and 26. The earlier save with nothing pending was no
    // failure.
    EXPECT_NE(log.lines.back().find("again, after 2 failed saves"), std::string::npos) << log.lines.back();
    store.reset();
    EXPECT_EQ(Open()->GetInt("Coins"), 26);
}

using bay::testing::ScopedVariable;

// Each case sets all three variables, so the result does not depend on the environment the tests
// run in.
TEST(StorePath, OptionBeatsVariableBeatsXdgBeatsHome) {
    struct Case {
        std::optional<fs::path> option;
        std::optional<std::string> dataDir, xdg, home;
        fs::path expected;
    };
    // An empty option or variable counts as not given and falls through to the next source. A
    // relative XDG_DATA_HOME is passed over too, whereas a relative option is taken from the
    // current folder. Only the XDG and home locations get the "doubloon-bay" folder added.
    const std::vector<Case> cases = {
        {"/opt/saves", "/env/saves", "/xdg", "/home/jack", "/opt/saves/progress.db"},
        {std::nullopt, "/env/saves", "/xdg", "/home/jack", "/env/saves/progress.db"},
        {fs::path(), "/env/saves", "/xdg", "/home/jack", "/env/saves/progress.db"},
        {std::nullopt, std::nullopt, "/xdg", "/home/jack", "/xdg/doubloon-bay/progress.db"},
        {std::nullopt, "", "/xdg", "/home/jack", "/xdg/doubloon-bay/progress.db"},
        {std::nullopt, std::nullopt, std::nullopt, "/home/jack",
         "/home/jack/.local/share/doubloon-bay/progress.db"},
        {std::nullopt, std::nullopt, "", "/home/jack", "/home/jack/.local/share/doubloon-bay/progress.db"},
        {std::nullopt, std::nullopt, "relative", "/home/jack",
         "/home/jack/.local/share/doubloon-bay/progress.db"},
        {"saves", std::nullopt, "/xdg", "/home/jack", fs::current_path() / "saves" / "progress.db"},
    };
    for (const Case& c : cases) {
        ScopedVariable dataDir("DOUBLOON_BAY_DATA_DIR", c.dataDir);
        ScopedVariable xdg("XDG_DATA_HOME", c.xdg);
        ScopedVariable home("HOME", c.home);
        EXPECT_EQ(ResolveStorePath(c.option), c.expected) << "expected " << c.expected;
    }
    // With both variables set, the default path follows XDG_DATA_HOME and pays no heed to
    // DOUBLOON_BAY_DATA_DIR, unlike ResolveStorePath.
    ScopedVariable dataDir("DOUBLOON_BAY_DATA_DIR", "/env/saves");
    ScopedVariable xdg("XDG_DATA_HOME", "/xdg");
    EXPECT_EQ(DefaultStorePath(), "/xdg/doubloon-bay/progress.db");
}

}  // namespace
}  // namespace engine
