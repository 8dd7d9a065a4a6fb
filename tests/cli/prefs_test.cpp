// `keepfire prefs`: the preference store from the command line.
#include <gtest/gtest.h>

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
