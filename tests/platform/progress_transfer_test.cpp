// Progress carried between machines: an export taken while the game runs, an import that checks
// the file is this game's before anything changes, and the lock that keeps an import off a
// progress file a running game holds.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "core/keys.h"
#include "game/progress_check.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/sqlite_store.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes exact for the comparisons. A file that cannot be opened reads as an
// empty string instead of failing, and the export test relies on that where no ".part" file
// exists.
std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs one or more statements through a plain SQLite connection that takes no notice of the
// store's lock; callers hand it copies that no store has open. The result is checked with EXPECT,
// not ASSERT, so that the message is freed and the connection closed after a failure too.
void Sql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    char* error = nullptr;
    int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    EXPECT_EQ(code, SQLITE_OK) << sql << ": " << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// Every key of the game, each with a value it can hold.
void SetEveryKey(engine::ProgressStore& store) {
    using namespace bay::keys;
    // These eleven keys share the value 1. Together with the lines below they must cover kAllKeys:
    // the first test asserts that as many values are stored as there are keys, so a key added to
    // the game needs a value here that CheckProgressValues accepts.
    for (auto key : {kBoatswain, kCutthroat, kLookout, kParrot, kQuartermaster, kThug, kShowMessage5,
                     kShowMessage6, kShowMessage7, kMusicEnabled, kSoundsEnabled})
        store.SetInt(key, 1);
    store.SetInt(kAdventures, 2);
    store.SetInt(kCoins, 1234);
    store.SetInt(kDamage, 17);
    store.SetInt(kExtraHearts, 2);
    store.SetInt(kExtraHints, 3);
    store.SetInt(kExtraLevel, 4);
    store.SetInt(kHearts, 5);
    store.SetInt(kHints, 6);
    store.SetInt(kLevel, 21);
    store.SetInt(kLevelMessages, 15);
    store.SetInt(kLoot, 40);
    // A zero that was set still counts as a stored key, so the number of values can match
    // kAllKeys.
    store.SetInt(kScore, 0);
    // Ten is the upper end of this key's range; the "out of range" case below writes 11 and is
    // refused.
    store.SetInt(kShipImprovements, 10);
    store.SetInt(kTeam, 6);
    // 0.1f has no exact binary form, so comparing it for equality after the trip shows whether any
    // rounding crept in.
    store.SetFloat(kMusicVolume, 0.1f);
    store.SetFloat(kSoundsVolume, 0.75f);
    store.SetString(kLanguage, "ru_RU");
    store.SetString(kRaidDate, "23.12.2026 14:15:03");
    store.SetString(kAdventureDate, "24.12.2026 9:00:00");
}

// Gives a test its own folder, a log in memory and a fake clock. A store holds a lock on its file
// while it lives, so the tests close it, mostly by ending a block, before they import over that
// file.
class ProgressTransfer : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test's name and the process id together keep tests apart when several processes run
        // at once from the same build folder.
        dir = fs::path(BAY_TEST_BINARY_DIR) / "test-output" / "transfer" /
              (std::string(info->name()) + "-" + std::to_string(getpid()));
        // Process ids are reused, so a folder kept by an earlier failed run may bear this very
        // name.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        // A failed test keeps its folder, so that the files can be looked at.
        if (!HasFailure()) fs::remove_all(dir);
    }
    // Returns the path under which the replaced progress was kept. The target must not be open in
    // a store, or the call throws StoreLockedError, as the last test shows.
    fs::path Import(const fs::path& store, const fs::path& source) {
        return engine::ImportStore(store, source, clock, bay::CheckProgressValues);
    }

    fs::path dir;
    engine::MemoryLog log;
    // 1,798,027,200 seconds are 20,810 days of 86,400 seconds and 43,200 seconds more: noon UTC.
    engine::FakeClock clock{engine::UtcTime(std::chrono::seconds(1'798'027'200))};
};

// Carries a full set of values from one file to another and compares both sets at the end.
// `running` lives to the last line, so its lock is held during the export and its values are still
// there to compare with.
TEST_F(ProgressTransfer, AnExportTakenWhileTheGameRunsImportsWithEveryKey) {
    fs::path home = dir / "home" / "progress.db";
    fs::path carried = dir / "carried.db";
    engine::SqliteStore running(home, log, clock);
    SetEveryKey(running);
    // ExportStore gets the path, not the store, so it can copy only what Save has put in the file.
    running.Save();
    ASSERT_EQ(running.Values().size(), bay::keys::kAllKeys.size());
    engine::ExportStore(home, carried);  // the game holds its lock all the while
    EXPECT_FALSE(fs::exists(carried.string() + "-wal")) << "the copy is one file";
    EXPECT_THROW(engine::ExportStore(home, carried), engine::StoreTransferError) << "never overwritten";

    // Another machine, with progress of its own: it is replaced, and kept aside.
    fs::path away = dir / "away" / "progress.db";
    {
        // The block closes this store before the import; its lock would otherwise make Import
        // throw.
        engine::SqliteStore other(away, log, clock);
        other.SetInt(bay::keys::kLevel, 3);
        other.Save();
    }
    // Read after the close, so these are the bytes the import finds and has to keep.
    std::string before = Bytes(away);
    fs::path aside = Import(away, carried);
    // rfind with position 0 is a prefix test: it returns 0 only when the name begins with this
    // text. The rest of the name is left open.
    EXPECT_EQ(aside.filename().string().rfind("progress.db.before-import-", 0), 0u) << aside;
    EXPECT_EQ(Bytes(aside), before);
    engine::SqliteStore imported(away, log, clock);
    EXPECT_EQ(imported.Values(), running.Values());
    EXPECT_EQ(imported.GetFloat(bay::keys::kMusicVolume), 0.1f);
}

// Offers one bad file after another to the same target. The target is closed, so a refusal comes
// from the check and not from the lock. It is not rebuilt between cases, so a change made by one
// would still show in the next.
TEST_F(ProgressTransfer, AFileThatFailsTheCheckChangesNothingAndSaysWhy) {
    fs::path good = dir / "good.db";
    {
        engine::SqliteStore store(dir / "source" / "progress.db", log, clock);
        SetEveryKey(store);
        store.Save();
        engine::ExportStore(store.File(), good);
    }
    fs::path target = dir / "target" / "progress.db";
    {
        engine::SqliteStore store(target, log, clock);
        store.SetInt(bay::keys::kCoins, 77);
        store.Save();
    }
    const std::string kept = Bytes(target);

    struct Case {
        const char* name;
        std::string sql;  // applied to a copy of the good export; empty: the bytes below
        std::string bytes;
        const char* why;
    };
    // The odd values still satisfy the table's own type check (the text '5' goes in under type
    // 'text', and -3 is a valid int), so the check of the game's keys has to refuse them. To
    // SQLite an empty file is a database with nothing in it, whose user_version is 0; that is why
    // its message speaks of the version.
    const Case cases[] = {
        {"junk", "", "not a database at all, just words", "not a database"},
        {"empty", "", "", "format version is 0"},
        {"version", "PRAGMA user_version = 2", "", "format version is 2"},
        {"extra table", "CREATE TABLE cheats(x)", "", "holds table \"cheats\""},
        {"unknown key", "INSERT INTO progress VALUES('Gold', 'int', 5)", "",
         "\"Gold\" is not one of the game's"},
        {"out of range", "UPDATE progress SET value = 11 WHERE key = 'Ship Improvements'", "",
         "\"Ship Improvements\" is 11, outside 0 to 10"},
        {"wrong type", "UPDATE progress SET type = 'text', value = '5' WHERE key = 'Coins'", "",
         "\"Coins\" is not a whole number"},
        {"negative", "UPDATE progress SET value = -3 WHERE key = 'Hearts'", "", "\"Hearts\" is -3"},
        {"language", "UPDATE progress SET value = '../../UI' WHERE key = 'Language'", "",
         "\"Language\" is \"../../UI\", not a language code such as en_US"},
        {"volume", "UPDATE progress SET value = 2.5 WHERE key = 'MusicVolume'", "", "\"MusicVolume\" is 2.5"},
    };
    for (const auto& c : cases) {
        fs::path bad = dir / (std::string(c.name) + ".db");
        if (c.sql.empty()) {
            std::ofstream(bad, std::ios::binary) << c.bytes;
        } else {
            // A new copy for each SQL case keeps one fault per file, so the message can be pinned
            // to that fault.
            fs::copy_file(good, bad);
            Sql(bad, c.sql);
        }
        // Only the transfer error is expected; an exception of another type leaves the loop and
        // fails the test. ADD_FAILURE does not return, so the target is still compared after a
        // file was wrongly imported.
        try {
            Import(target, bad);
            ADD_FAILURE() << c.name << " was imported";
        } catch (const engine::StoreTransferError& e) {
            std::string message = e.what();
            EXPECT_NE(message.find(c.why), std::string::npos) << c.name << ": " << message;
            EXPECT_NE(message.find("Nothing was changed"), std::string::npos) << message;
        }
        EXPECT_EQ(Bytes(target), kept) << c.name;
        std::vector<std::string> files;
        for (const auto& entry : fs::directory_iterator(target.parent_path()))
            files.push_back(entry.path().filename().string());
        // The lock file stays from the store that made the target. A temporary file or a log left
        // by the refused import would raise the count above 2.
        EXPECT_EQ(files.size(), 2u) << c.name << ": only progress.db and its lock";
    }
}

// The current table, as a store of this build makes it.
std::string TableText(const fs::path& file) {
    sqlite3* db = nullptr;
    // Opened only to read, so looking neither creates a missing file nor changes one.
    // sqlite_schema keeps the text of the CREATE TABLE statement, so equal strings mean equal
    // columns and checks.
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_schema WHERE name = 'progress'", -1, &statement, nullptr);
    std::string text;
    if (sqlite3_step(statement) == SQLITE_ROW)
        text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    // The text is copied before this call, which ends the life of the column's buffer. Without
    // such a table the result is an empty string.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return text;
}

// The names in a folder, sorted.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    // A directory iterator promises no order; sorting lets the result be compared with a written
    // list.
    std::sort(names.begin(), names.end());
    return names;
}

// What the game itself writes is imported: a player in repair debt, a file of an earlier build
// (its type check written as a list). What arrives is in the current layout.
TEST_F(ProgressTransfer, FilesTheGameItselfWroteAreImported) {
    fs::path good = dir / "good.db";
    fs::path current;
    {
        engine::SqliteStore store(dir / "source" / "progress.db", log, clock);
        SetEveryKey(store);
        store.Save();
        engine::ExportStore(store.File(), good);
        // The path outlives the store: the closed file serves below as the model of the current
        // table.
        current = store.File();
    }
    const std::string kEarlierTable =
        "CREATE TABLE progress(key TEXT PRIMARY KEY NOT NULL, "
        "type TEXT NOT NULL CHECK (type IN ('int', 'float', 'text')), "
        "value NOT NULL CHECK ("
        "(type = 'int' AND typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647) OR "
        "(type = 'float' AND typeof(value) = 'real') OR "
        "(type = 'text' AND typeof(value) = 'text')))";
    struct Case {
        const char* name;
        std::string sql;
        int coins;
    };
    // The second case sets the rows aside, makes the table again with the earlier text and copies
    // the rows back. The helper table must go before the import, which refuses tables it does not
    // know. The format version survives all this, since neither DROP nor VACUUM resets
    // user_version. Coins stays at the 1234 of SetEveryKey.
    const Case cases[] = {
        {"repair debt", "UPDATE progress SET value = -25 WHERE key = 'Coins'", -25},
        {"an earlier build's table",
         "CREATE TABLE kept AS SELECT * FROM progress; DROP TABLE progress; " + kEarlierTable +
             "; INSERT INTO progress SELECT * FROM kept; DROP TABLE kept; VACUUM",
         1234},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path source = dir / (std::string(c.name) + ".db");
        fs::copy_file(good, source);
        Sql(source, c.sql);
        // Neither this folder nor the file exists yet, so these imports go to a place without
        // progress.
        const fs::path target = dir / c.name / "progress.db";
        try {
            Import(target, source);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
            continue;
        }
        // Compared before a store opens the target: opening converts an earlier table by itself
        // and would hide an import that had not done so.
        EXPECT_EQ(TableText(target), TableText(current));
        engine::SqliteStore imported(target, log, clock);
        EXPECT_EQ(imported.GetInt(bay::keys::kCoins), c.coins);
        EXPECT_EQ(imported.Values().size(), bay::keys::kAllKeys.size());
    }
}

// An export puts a new file where nothing was: it never replaces a file, never writes through a
// link, and leaves alone whatever had the name of a temporary file.
TEST_F(ProgressTransfer, AnExportNeverReplacesNorFollowsWhatIsThere) {
    const fs::path home = dir / "home" / "progress.db";
    {
        engine::SqliteStore store(home, log, clock);
        store.SetInt(bay::keys::kLevel, 13);
        store.Save();
    }
    const fs::path out = dir / "out";
    const fs::path copy = out / "q.db";
    const fs::path victim = out / "victim.db";
    struct Case {
        const char* name;
        void (*prepare)(const fs::path& copy, const fs::path& victim);
        bool refused;
    };
    // In the first two cases the name FILE is free, so the export must succeed and leave the
    // ".part" entry alone. In the other three it must refuse. The dangling link matters because an
    // existence test that follows links reports nothing there.
    const Case cases[] = {
        {"a link named FILE.part", [](const fs::path& c, const fs::path& v) {
             fs::create_symlink(v, c.string() + ".part");
         }, false},
        {"a file named FILE.part", [](const fs::path& c, const fs::path&) {
             std::ofstream(c.string() + ".part") << "mine";
         }, false},
        {"a link named FILE", [](const fs::path& c, const fs::path& v) { fs::create_symlink(v, c); }, true},
        {"a dangling link named FILE",
         [](const fs::path& c, const fs::path&) { fs::create_symlink("nowhere.db", c); }, true},
        {"a journal beside FILE", [](const fs::path& c, const fs::path&) {
             // SQLite pairs a journal with a database by name alone, so a new q.db would be taken
             // for the owner of this one.
             std::ofstream(c.string() + "-journal") << "hot";
         }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(out);
        fs::create_directories(out);
        {
            // The link's target is a real store with other content, so writing through the link
            // would change the bytes compared below.
            engine::SqliteStore other(victim, log, clock);
            other.SetInt(bay::keys::kCoins, 5);
            other.Save();
        }
        const std::string victimBytes = Bytes(victim);
        c.prepare(copy, victim);
        const auto before = Names(out);
        // Taken after `prepare`, through a link if there is one; with no ".part" entry both
        // readings are empty.
        const std::string partBytes = Bytes(copy.string() + ".part");
        bool refused = false;
        try {
            engine::ExportStore(home, copy);
        } catch (const engine::StoreTransferError& e) {
            refused = true;
            EXPECT_NE(std::string(e.what()).find("exists already"), std::string::npos) << e.what();
        }
        EXPECT_EQ(refused, c.refused);
        EXPECT_EQ(Bytes(victim), victimBytes);
        EXPECT_EQ(Bytes(copy.string() + ".part"), partBytes);
        if (refused) {
            EXPECT_EQ(Names(out), before);
        } else {
            EXPECT_FALSE(fs::is_symlink(copy));
            EXPECT_EQ(engine::ReadStoreFile(copy).GetInt(bay::keys::kLevel), 13);
        }
    }
}

// At rest the progress file is one file, and an export or an import leaves it so: nothing beside
// it, nothing beside the kept copy, nothing beside the imported file. A log that a crash left is
// folded into the file it belongs to before that file is kept.
TEST_F(ProgressTransfer, ExportAndImportLeaveNoCompanionsBehind) {
    const fs::path home = dir / "home" / "progress.db";
    const fs::path carried = dir / "carried" / "carried.db";
    fs::create_directories(carried.parent_path());
    {
        engine::SqliteStore store(home, log, clock);
        store.SetInt(bay::keys::kLevel, 13);
        store.Save();
    }
    ASSERT_EQ(Names(home.parent_path()), (std::vector<std::string>{"progress.db", "progress.db.lock"}));
    engine::ExportStore(home, carried);
    EXPECT_EQ(Names(home.parent_path()), (std::vector<std::string>{"progress.db", "progress.db.lock"}));
    EXPECT_EQ(Names(carried.parent_path()), std::vector<std::string>{"carried.db"});

    // The progress replaced has a log a crash left: a save that only it holds.
    {
        sqlite3* db = nullptr;
        sqlite3_open(home.c_str(), &db);
        // Closing the last connection normally folds the log into the file and deletes it. With
        // this setting the log stays: the file still says level 13, and only "progress.db-wal"
        // says 14.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_exec(db, "PRAGMA journal_mode = WAL; UPDATE progress SET value = 14 WHERE key = 'Level'",
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    ASSERT_TRUE(fs::exists(home.string() + "-wal"));
    const fs::path aside = Import(home, carried);
    // In sorted order, as Names returns them: the bare name comes first, then ".before-import-",
    // then ".lock".
    const std::vector<std::string> expected{"progress.db", aside.filename().string(), "progress.db.lock"};
    EXPECT_EQ(Names(home.parent_path()), expected);
    EXPECT_EQ(Names(carried.parent_path()), std::vector<std::string>{"carried.db"});
    EXPECT_EQ(engine::ReadStoreFile(aside).GetInt(bay::keys::kLevel), 14) << "the log's save is kept";
    // Listed again because reading the kept copy must not leave companions either.
    EXPECT_EQ(Names(home.parent_path()), expected);
    // The export was taken before the level became 14, so the imported file brings back 13.
    EXPECT_EQ(engine::ReadStoreFile(home).GetInt(bay::keys::kLevel), 13);
}

TEST_F(ProgressTransfer, AnImportNeverReplacesTheFileOfARunningGame) {
    fs::path carried = dir / "carried.db";
    {
        engine::SqliteStore store(dir / "source" / "progress.db", log, clock);
        store.SetInt(bay::keys::kLevel, 9);
        store.Save();
        engine::ExportStore(store.File(), carried);
    }
    fs::path target = dir / "target" / "progress.db";
    // Stays open to the end of the test; its lock is what makes the import throw.
    engine::SqliteStore running(target, log, clock);
    running.SetInt(bay::keys::kLevel, 2);
    running.Save();
    const std::string kept = Bytes(target);
    EXPECT_THROW(Import(target, carried), engine::StoreLockedError);
    EXPECT_EQ(Bytes(target), kept);
    // The refusal must not leave a half-made import beside the progress either.
    EXPECT_FALSE(fs::exists(target.string() + ".import"));
}

}  // namespace
