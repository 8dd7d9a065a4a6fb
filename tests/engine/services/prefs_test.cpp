/*
 * Checks the preferences stores from outside: a shared contract runs against the in-memory and the
 * SQLite store, and further tests cover what only one of them can show. The SQLite tests work in
 * scratch directories and often open a second, raw connection to the same file, to look at it,
 * lock it or spoil it behind the store's back. Damaged files are built by a table of cases, and
 * opening each must fail with a telling message and leave the directory as it was. Stores are
 * closed by leaving a scope, so where a test reopens or edits a file, the braces set the order.
 * Tests that change the umask or the environment put the old values back, since both belong to the
 * whole process.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <random>

#include "engine/core/log.h"
#include "engine/services/prefs.h"
#include "support.h"

using engine::Json;
using engine::MemoryPrefsStore;
using engine::PrefsStore;
using engine::SqlitePrefsStore;
using svc_test::TempDir;
using svc_test::TraceCapture;

namespace {

// A test that locks the database waits only this long for the lock (the game waits 2 s).
constexpr int kTestBusyTimeoutMs = 5;

// Uses EXPECT because a gtest ASSERT cannot stand in a function that returns a value. A failed
// open is therefore recorded and the null store handed back, so callers check the pointer before
// they use it.
std::unique_ptr<SqlitePrefsStore> OpenOk(const std::filesystem::path& dir, int busyTimeoutMs = SqlitePrefsStore::kBusyTimeoutMs) {
    auto opened = SqlitePrefsStore::Open(dir, busyTimeoutMs);
    EXPECT_TRUE(opened.status.ok) << opened.status.error;
    return std::move(opened.store);
}

// Runs one or more statements over a plain connection, going round the store's own checks. The
// ASSERT leaves only this helper, so the calling test carries on after a failed open. SQLite
// leaves err null on success, and freeing null does nothing.
void SqliteExec(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
}

// The contract every store keeps, run against both implementations.
class PrefsContract : public testing::TestWithParam<std::string> {
protected:
    // The parameter picks the store. A fatal failure here makes gtest skip the test body, so the
    // tests can dereference store_ without checking it again.
    void SetUp() override {
        engine::Log::SetConsoleLevel("off");
        if (GetParam() == "memory") {
            store_ = std::make_unique<MemoryPrefsStore>();
        } else {
            store_ = OpenOk(dir_.path());
            ASSERT_TRUE(store_);
        }
    }
    // Declared before store_ so that it is destroyed after it: the store is gone before its
    // directory is.
    TempDir dir_;
    std::unique_ptr<PrefsStore> store_;
};

TEST_P(PrefsContract, SetGetDeleteAndSortedKeys) {
    PrefsStore& s = *store_;
    // A key that was never written gives nullopt, which stays distinct from a key holding the
    // empty string, checked below.
    EXPECT_EQ(s.Get("level_data"), std::nullopt);
    EXPECT_TRUE(s.Set("wallet_data", R"({"Money":10})").ok);
    EXPECT_TRUE(s.Set("level_data", R"({"LevelNumber":1})").ok);
    EXPECT_TRUE(s.Set("level_data", R"({"LevelNumber":2})").ok);  // overwrite keeps one row
    EXPECT_TRUE(s.Set("empty", "").ok);
    EXPECT_EQ(s.Get("level_data"), R"({"LevelNumber":2})");
    EXPECT_EQ(s.Get("empty"), "");
    // The keys were first written as wallet_data, level_data, empty, so this order can only come
    // from sorting.
    EXPECT_EQ(s.Keys(), (std::vector<std::string>{"empty", "level_data", "wallet_data"}));

    EXPECT_TRUE(s.Delete("wallet_data").ok);
    // Deleting an absent key counts as success, so callers need not look first.
    EXPECT_TRUE(s.Delete("never_written").ok);
    EXPECT_EQ(s.Get("wallet_data"), std::nullopt);
    EXPECT_EQ(s.Keys(), (std::vector<std::string>{"empty", "level_data"}));
}

TEST_P(PrefsContract, TextIsStoredVerbatim) {
    // Quotes, SQL syntax, a NUL byte and non-ASCII text all come back byte for byte.
    const std::string key = "k'); DROP TABLE prefs; --";
    // The length is given because the plain constructor would stop at the NUL after "a". It counts
    // bytes, not characters: 10 up to the space after the single quote, 2 for the first non-ASCII
    // character, a space, and 4 for the last one, 17 in all. Change the text and the count must
    // follow.
    const std::string value = std::string("a\0b \"q\" ' \xC3\xA9 \xF0\x9F\x8F\xB0", 17);
    ASSERT_TRUE(store_->Set(key, value).ok);
    EXPECT_EQ(store_->Get(key), value);
    // Had the key been run as SQL instead of stored, the table or this row would be missing here.
    EXPECT_EQ(store_->Keys(), std::vector<std::string>{key});
}

TEST_P(PrefsContract, EachSuccessfulSetIsTracedAndBadInputIsRejected) {
    // Capturing starts before the first write, so the count at the end covers all four Set calls.
    TraceCapture trace;
    ASSERT_TRUE(store_->Set("level_data", R"({"LevelNumber":3})").ok);
    const engine::Status emptyKey = store_->Set("", "x");
    // The byte FF cannot occur in UTF-8 at all, while the key below, C0 80, is an overlong form of
    // NUL that a lax decoder might let through.
    const engine::Status badValue = store_->Set("level_data", "\xFF\xFE");
    const engine::Status badKey = store_->Set("\xC0\x80", "x");
    EXPECT_FALSE(emptyKey.ok);
    EXPECT_NE(emptyKey.error.find("empty"), std::string::npos) << emptyKey.error;
    EXPECT_FALSE(badValue.ok);
    EXPECT_NE(badValue.error.find("value is not valid UTF-8"), std::string::npos) << badValue.error;
    EXPECT_FALSE(badKey.ok);

    // The rejected value was aimed at this same key, so the old text proves that the check comes
    // before any change.
    EXPECT_EQ(store_->Get("level_data"), R"({"LevelNumber":3})");
    const auto lines = trace.Of("prefs");
    // Four calls, one line: a refused write leaves no trace, and a reader of the trace can take
    // each line as a write that happened.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["key"], "level_data");
    EXPECT_EQ(lines[0]["value"], R"({"LevelNumber":3})");
}

// Runs every PrefsContract test once per store, including the one defined near the end of the
// file, because gtest expands the suite when the program starts.
INSTANTIATE_TEST_SUITE_P(Stores, PrefsContract, testing::Values("memory", "sqlite"));

TEST(SqlitePrefs, PersistsAcrossReopenInWalMode) {
    TempDir dir;
    const auto data = dir.path() / "nested" / "data";  // created on demand
    {
        auto store = OpenOk(data);
        ASSERT_TRUE(store);
        EXPECT_EQ(store->FilePath(), data / "prefs.db");
        ASSERT_TRUE(store->Set("wallet_data", R"({"Money":125})").ok);
        ASSERT_TRUE(store->Set("gone", "1").ok);
        // Deleted before the close, so that the reopened store shows that removals persist as well
        // as writes.
        ASSERT_TRUE(store->Delete("gone").ok);
    }
    auto store = OpenOk(data);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->Get("wallet_data"), R"({"Money":125})");
    EXPECT_EQ(store->Keys(), std::vector<std::string>{"wallet_data"});

    // WAL mode is recorded in the database file itself, so a fresh connection that sets nothing
    // still reports it.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((data / "prefs.db").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "wal");
    sqlite3_finalize(st);
    sqlite3_close(db);
}

TEST(SqlitePrefs, AWriteThatReturnedOkSurvivesAProcessThatDiesAtOnce) {
    TempDir dir;
    // Fork comes before this test opens a database, because an SQLite connection must not be
    // carried across a fork. The child opens its own, and the parent opens one only after the
    // child has ended.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child reports through its exit code alone. A gtest failure recorded here would be
        // lost with the process, and returning would let the child go on to run the remaining
        // tests.
        auto opened = SqlitePrefsStore::Open(dir.path());
        const bool ok = opened.store && opened.store->Set("level_data", "{\"LevelNumber\":7}").ok;
        _exit(ok ? 0 : 1);  // no destructors, no close: as if the process were killed
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // WEXITSTATUS means something only after a normal exit, so WIFEXITED is tested first; a child
    // killed by a signal fails here too.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    auto store = OpenOk(dir.path());
    ASSERT_TRUE(store);
    EXPECT_EQ(store->Get("level_data"), "{\"LevelNumber\":7}");
}

TEST(SqlitePrefs, WritesAreVisibleToAnotherConnectionAtOnce) {
    TempDir dir;
    auto game = OpenOk(dir.path());
    auto tool = OpenOk(dir.path());
    ASSERT_TRUE(game && tool);
    // Neither store is told of the other's writes, so a store that answered from values it had
    // kept in memory would fail one of the two reads.
    ASSERT_TRUE(game->Set("level_data", "a").ok);
    EXPECT_EQ(tool->Get("level_data"), "a");
    ASSERT_TRUE(tool->Set("level_data", "b").ok);
    EXPECT_EQ(game->Get("level_data"), "b");
}

// One way to spoil prefs.db. The name becomes part of the gtest test name, so it must be unique
// and hold only letters and digits.
struct BadFileCase {
    const char* name;
    std::function<void(const std::filesystem::path& file)> make;
    const char* expected;  // part of the error message
};

class SqlitePrefsBadFile : public testing::TestWithParam<BadFileCase> {};

TEST_P(SqlitePrefsBadFile, IsReportedAndLeftUntouched) {
    TempDir dir;
    const auto file = dir.path() / "prefs.db";
    GetParam().make(file);
    // Both snapshots are taken after the bad file is made and before the open. The bytes show a
    // changed file, and the listing shows side files, such as a write-ahead log, left next to it.
    const std::string before = svc_test::ReadFile(file);
    const auto listing = svc_test::Listing(dir.path());

    auto opened = SqlitePrefsStore::Open(dir.path());
    EXPECT_FALSE(opened.status.ok);
    EXPECT_EQ(opened.store, nullptr);
    EXPECT_NE(opened.status.error.find(file.string()), std::string::npos) << opened.status.error;
    EXPECT_NE(opened.status.error.find(GetParam().expected), std::string::npos) << opened.status.error;
    EXPECT_EQ(svc_test::ReadFile(file), before);
    EXPECT_EQ(svc_test::Listing(dir.path()), listing);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SqlitePrefsBadFile,
    testing::Values(
        BadFileCase{"RandomBytes",
                    [](const std::filesystem::path& f) {
                        // A fixed seed gives the same bytes on each run, so a failure can be
                        // repeated.
                        std::mt19937 rng(1234);
                        std::string bytes(8192, '\0');
                        for (char& c : bytes) c = static_cast<char>(rng());
                        svc_test::WriteFile(f, bytes);
                    },
                    "not a database"},
        BadFileCase{"Text", [](const std::filesystem::path& f) { svc_test::WriteFile(f, "level_data=1\n"); },
                    "not a database"},
        BadFileCase{"OtherSqliteDatabase",
                    [](const std::filesystem::path& f) {
                        SqliteExec(f, "CREATE TABLE scores(name TEXT, points INT); INSERT INTO scores VALUES('a', 1);");
                    },
                    "is not a preferences database"},
        BadFileCase{"TruncatedPrefsDatabase",
                    [](const std::filesystem::path& f) {
                        {
                            // The inner scope closes the store before the raw connection edits the
                            // file; changing the journal mode needs the database to itself.
                            auto s = OpenOk(f.parent_path());
                            ASSERT_TRUE(s && s->Set("level_data", R"({"LevelNumber":3})").ok);
                        }
                        // Leaving WAL mode moves all content into the main file and drops the log,
                        // so the cut below cannot be made good from a log.
                        SqliteExec(f, "PRAGMA journal_mode=DELETE;");
                        std::string bytes = svc_test::ReadFile(f);
                        ASSERT_GT(bytes.size(), 4096u);
                        bytes.resize(4096 + 100);  // the schema page intact, the rows' page cut short
                        svc_test::WriteFile(f, bytes);
                    },
                    "is damaged"},
        BadFileCase{"NewerFormat",
                    [](const std::filesystem::path& f) {
                        {
                            // Starts from a file the store wrote itself, so the version number is
                            // all that differs from a good one.
                            auto s = OpenOk(f.parent_path());
                            ASSERT_TRUE(s && s->Set("level_data", "{}").ok);
                        }
                        SqliteExec(f, "PRAGMA user_version=99;");
                    },
                    "newer version"},
        // Stamped as the store's own but not the table it writes: refused before the file is
        // switched to its write-ahead log, so it stays as it was.
        BadFileCase{"PrefsTableWithoutPrimaryKey",
                    [](const std::filesystem::path& f) {
                        SqliteExec(f, "CREATE TABLE prefs(key, value); INSERT INTO prefs VALUES('level_data', '{}');"
                                      "PRAGMA application_id=1262899282; PRAGMA user_version=1;");
                    },
                    "has no valid prefs table"},
        BadFileCase{"ViewNamedPrefs",
                    [](const std::filesystem::path& f) {
                        // A check for the name and columns alone would accept this view, and the
                        // INSTEAD OF trigger would let an insert succeed while storing nothing.
                        SqliteExec(f, "CREATE TABLE store(key TEXT PRIMARY KEY, value TEXT);"
                                      "CREATE VIEW prefs AS SELECT key, value FROM store;"
                                      "CREATE TRIGGER into_view INSTEAD OF INSERT ON prefs BEGIN SELECT 1; END;"
                                      "PRAGMA application_id=1262899282; PRAGMA user_version=1;");
                    },
                    "has no valid prefs table"},
        // A trigger could drop every write while the store reports it done.
        BadFileCase{"TriggerOnPrefs",
                    [](const std::filesystem::path& f) {
                        {
                            auto s = OpenOk(f.parent_path());
                            ASSERT_TRUE(s && s->Set("level_data", "{}").ok);
                        }
                        // The table is the store's own and only the trigger is foreign: each
                        // inserted row is deleted again under its own key, so the insert succeeds
                        // and a later read finds nothing.
                        SqliteExec(f, "CREATE TRIGGER drop_writes AFTER INSERT ON prefs BEGIN "
                                      "DELETE FROM prefs WHERE key = new.key; END;");
                    },
                    "has no valid prefs table"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SqlitePrefs, DirectoryThatCannotBeWrittenIsReported) {
    TempDir dir;
    svc_test::WriteFile(dir.path() / "file", "x");
    // Neither path depends on permission bits, so the test holds for the superuser too: one has a
    // regular file as its parent, the other lies in procfs, where directories cannot be made.
    for (const auto& bad : {dir.path() / "file" / "data", std::filesystem::path("/proc/self/keepfire")}) {
        auto opened = SqlitePrefsStore::Open(bad);
        EXPECT_FALSE(opened.status.ok) << bad;
        EXPECT_NE(opened.status.error.find(bad.string()), std::string::npos) << opened.status.error;
    }
    EXPECT_FALSE(SqlitePrefsStore::Open("").status.ok);
}

TEST(SqlitePrefs, ReadOnlyDirectoryIsReported) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    TempDir dir;
    const auto data = dir.path() / "data";
    std::filesystem::create_directory(data);
    // Read and execute without write: the directory can be listed and entered, but no file can be
    // created in it.
    std::filesystem::permissions(data, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    auto opened = SqlitePrefsStore::Open(data);
    EXPECT_FALSE(opened.status.ok);
    EXPECT_NE(opened.status.error.find("prefs.db"), std::string::npos) << opened.status.error;
}

TEST(MemoryPrefs, FailingWritesAreReportedAndChangeNothing) {
    TraceCapture trace;
    MemoryPrefsStore store;
    ASSERT_TRUE(store.Set("wallet_data", "old").ok);
    // The failure lasts until StopFailing, so the Set and the Delete below both meet it. Reads
    // still work in between.
    store.FailWrites("disk full");

    const engine::Status set = store.Set("wallet_data", "new");
    const engine::Status del = store.Delete("wallet_data");
    EXPECT_FALSE(set.ok);
    EXPECT_NE(set.error.find("disk full"), std::string::npos) << set.error;
    EXPECT_NE(set.error.find("wallet_data"), std::string::npos) << set.error;
    EXPECT_FALSE(del.ok);
    EXPECT_EQ(store.Get("wallet_data"), "old");
    EXPECT_EQ(trace.Of("prefs").size(), 1u);  // only the write that happened

    store.StopFailing();
    EXPECT_TRUE(store.Set("wallet_data", "new").ok);
    EXPECT_EQ(store.Get("wallet_data"), "new");
}

TEST(DefaultDataDir, FollowsTheXdgRules) {
    struct Case {
        const char* xdg;  // nullptr = unset
        const char* home;
        std::string expected;
    };
    const Case cases[] = {
        {"/x/data", "/home/p", "/x/data/keepfire"},
        {"", "/home/p", "/home/p/.local/share/keepfire"},
        {"relative/data", "/home/p", "/home/p/.local/share/keepfire"},
        {nullptr, "/home/p", "/home/p/.local/share/keepfire"},
        {nullptr, nullptr, ""},
    };
    // Copies the text, since the pointer from getenv may stop being valid once setenv changes the
    // variable. Unset and empty are kept apart so that each can be restored as it was.
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    auto put = [](const char* name, const char* value) {
        value ? setenv(name, value, 1) : unsetenv(name);
    };
    const auto xdg = saved("XDG_DATA_HOME"), home = saved("HOME");
    for (const Case& c : cases) {
        put("XDG_DATA_HOME", c.xdg);
        put("HOME", c.home);
        // EXPECT rather than ASSERT, so that a failing case still reaches the lines that restore
        // the environment.
        EXPECT_EQ(engine::DefaultDataDir(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
    put("XDG_DATA_HOME", xdg ? xdg->c_str() : nullptr);
    put("HOME", home ? home->c_str() : nullptr);
}

}  // namespace

namespace {

// Text of a damaged record kept aside must survive byte for byte; only the trace shows it
// repaired (the trace is JSON, which is UTF-8).
TEST_P(PrefsContract, SetRawKeepsEveryByteAndTracesValidText) {
    TraceCapture trace;
    const std::string bytes = std::string("{\"Name\":\"") + "\xff\xfe" + "x\"}";
    // Set refuses the same bytes that SetRaw takes, and the single trace line below belongs to
    // SetRaw alone.
    EXPECT_FALSE(store_->Set("level_data.corrupt", bytes).ok);
    ASSERT_TRUE(store_->SetRaw("level_data.corrupt", bytes).ok);
    EXPECT_EQ(store_->Get("level_data.corrupt"), bytes);
    auto lines = trace.Of("prefs");
    ASSERT_EQ(lines.size(), 1u);
    // Each of the two bad bytes becomes one U+FFFD, written EF BF BD, and the text around them is
    // unchanged.
    EXPECT_EQ(lines[0]["value"], "{\"Name\":\"\xEF\xBF\xBD\xEF\xBF\xBDx\"}");
    // SetRaw relaxes the rule for the value only; an empty key is still refused.
    EXPECT_FALSE(store_->SetRaw("", "x").ok);
}

TEST(SqlitePrefs, TheDataFolderAndDatabaseAreOwnerOnlyWhateverTheUmask) {
    TempDir dir;
    // A umask of 0 takes no bits away, so the modes below are what the store asked for itself. The
    // old mask returns before any ASSERT can leave the test.
    const mode_t old = ::umask(0);
    const auto data = dir.path() / "share" / "keepfire";
    auto store = OpenOk(data);
    ::umask(old);
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->Set("wallet_data", "{\"Money\":1}").ok);
    auto mode = [](const std::filesystem::path& p) {
        struct stat st {};
        EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
        return st.st_mode & 0777;
    };
    EXPECT_EQ(mode(data.parent_path()), 0700u);
    EXPECT_EQ(mode(data), 0700u);
    EXPECT_EQ(mode(data / "prefs.db"), 0600u);
    // Checked while the store is open, as SQLite normally removes the log on the last close. The
    // log holds saved values too, so it needs the same mode as the database.
    EXPECT_EQ(mode(data / "prefs.db-wal"), 0600u);
}

// Another program holding the write lock past the busy timeout: the save fails, is counted and
// the store says saves are failing until one goes through again.
TEST(SqlitePrefs, ALockedDatabaseMakesSavesFailUntilAWriteSucceeds) {
    TempDir dir;
    auto store = OpenOk(dir.path(), kTestBusyTimeoutMs);
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->savesFailing());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir.path() / "prefs.db").c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock at once; a plain BEGIN would wait for the first write and
    // block nobody.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    const engine::Status locked = store->Set("level_data", "{}");
    EXPECT_FALSE(locked.ok);
    EXPECT_EQ(store->writes(), 0) << "a failed save is not one to copy to lasting storage";
    EXPECT_TRUE(store->savesFailing());
    EXPECT_EQ(store->failedWrites(), 1);
    EXPECT_EQ(store->lastWriteError(), locked.error);
    EXPECT_NE(locked.error.find("locked"), std::string::npos) << locked.error;
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ASSERT_TRUE(store->Set("level_data", "{}").ok);
    EXPECT_FALSE(store->savesFailing());
    // The count is a running total, so it stays at 1 while savesFailing goes back to false.
    EXPECT_EQ(store->failedWrites(), 1);
    ASSERT_TRUE(store->Delete("level_data").ok);
    // The Set after the unlock and the Delete make 2: deletions count as writes, failed attempts
    // do not.
    EXPECT_EQ(store->writes(), 2);
}

}  // namespace
