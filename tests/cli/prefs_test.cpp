// `keepfire prefs`: the preference store from the command line.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "cli_support.h"

using namespace cli_test;

TEST(CliPrefs, SetGetListDeleteRoundTrip) {
    TempDir data;
    const std::string d = data.path().string();
    const std::string record = R"({"Money":120,"Name":"blue castle"})";
    ASSERT_EQ(Keepfire({"prefs", "set", "wallet_data", record, "--data-dir", d}).code, 0);
    ASSERT_EQ(Keepfire({"prefs", "--data-dir", d, "set", "level_data", "{}"}).code, 0);

    Result get = Keepfire({"prefs", "get", "wallet_data", "--data-dir", d});
    EXPECT_EQ(get.code, 0) << get.err;
    EXPECT_EQ(get.out, record + "\n");

    Result list = Keepfire({"prefs", "list", "--data-dir", d});
    EXPECT_EQ(list.code, 0) << list.err;
    EXPECT_EQ(list.out, "level_data\nwallet_data\n");

    EXPECT_EQ(Keepfire({"prefs", "delete", "wallet_data", "--data-dir", d}).code, 0);
    EXPECT_EQ(Keepfire({"prefs", "delete", "wallet_data", "--data-dir", d}).code, 0);  // absent: fine
    Result gone = Keepfire({"prefs", "get", "wallet_data", "--data-dir", d});
    EXPECT_EQ(gone.code, 1);
    EXPECT_NE(gone.err.find("no key \"wallet_data\""), std::string::npos) << gone.err;
    EXPECT_EQ(Keepfire({"prefs", "list", "--data-dir", d}).out, "level_data\n");
}

TEST(CliPrefs, ACorruptDatabaseIsReportedAndLeftAsItWas) {
    TempDir data;
    const auto db = data.path() / "prefs.db";
    std::string garbage = "this is not a database, but it may be the only copy of someone's progress\n";
    for (int i = 0; i < 64; ++i) garbage += static_cast<char>(i * 37);
    WriteFile(db, garbage);
    const std::vector<std::vector<std::string>> commands = {
        {"prefs", "list", "--data-dir", data.path().string()},
        {"prefs", "set", "k", "v", "--data-dir", data.path().string()},
        {"run", "--headless", "--frames", "3", "--scene", "Sample", "--data-dir", data.path().string()},
    };
    for (const auto& args : commands) {
        SCOPED_TRACE(args[0] + " " + args[1]);
        Result r = Keepfire(args);
        EXPECT_NE(r.code, 0);
        EXPECT_NE(r.err.find(db.string()), std::string::npos) << r.err;
        EXPECT_EQ(ReadFile(db), garbage);
    }
}

// Another process holds the database's write lock for the whole run: every save of the headless
// run waits out the busy timeout and fails, and the run says so and exits 1 instead of 0.
TEST(CliPrefs, AHeadlessRunWhoseSavesFailExitsOneAndSaysProgressWasNotKept) {
    TempDir data;
    const std::string d = data.path().string();
    ASSERT_EQ(Keepfire({"prefs", "set", "probe", "1", "--data-dir", d}).code, 0);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((data.path() / "prefs.db").c_str(), &db), SQLITE_OK);
    // WAL: the run still reads its records; only writers wait for this transaction.
    ASSERT_EQ(sqlite3_exec(db, "BEGIN IMMEDIATE; UPDATE prefs SET value = value;", nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(db);
    // A few ms of waiting for the lock instead of the game's 2 s per save.
    Result r = Keepfire({"run", "--headless", "--frames", "30", "--data-dir", d, "--prefs-wait", "5"});
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_NE(r.err.find("failed, progress was not kept"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("locked"), std::string::npos) << r.err;
    // Nothing the store held before is lost.
    EXPECT_EQ(Keepfire({"prefs", "get", "probe", "--data-dir", d}).out, "1\n");
}
