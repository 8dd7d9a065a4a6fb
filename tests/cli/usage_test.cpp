// The command line itself: help, version, and what a wrong command line gets.
#include <gtest/gtest.h>

#include "cli_support.h"

using namespace cli_test;

// Runs the keepfire command line through Keepfire and judges each run by its exit code, its output
// and its error text. Requests for help or the version must exit 0, while a table of wrong command
// lines must exit 2 with a message on the error stream and nothing on the output. The last test
// combines the log option with an environment setting and looks for one info line to tell which of
// the two took effect. The tests share no variables, so none depends on another having run first.
TEST(CliUsage, HelpAndVersion) {
    Result help = Keepfire({"--help"});
    EXPECT_EQ(help.code, 0) << help.err;
    // Only the names are searched for, so the help can be reworded freely, but a renamed or
    // dropped subcommand fails here.
    for (const char* cmd : {"play", "run", "prefs", "check-content"}) EXPECT_NE(help.out.find(cmd), std::string::npos) << cmd;

    Result runHelp = Keepfire({"run", "--help"});
    EXPECT_EQ(runHelp.code, 0);
    for (const char* opt : {"--headless", "--seconds", "--frames", "--dt", "--seed", "--script", "--trace",
                            "--trace-events", "--data-dir", "--content", "--screen", "--screenshot"})
        EXPECT_NE(runHelp.out.find(opt), std::string::npos) << opt;

    Result version = Keepfire({"--version"});
    EXPECT_EQ(version.code, 0);
    // Searching backwards from position 0 can match only at the very start, so the output must
    // begin with the name and a space; the version after it is left open.
    EXPECT_EQ(version.out.rfind("keepfire ", 0), 0u) << version.out;
    EXPECT_TRUE(version.err.empty());
}

// Each row pairs the arguments with a fragment of the expected message, so one row can pin an
// option's full wording and its other rows only the beginning.
TEST(CliUsage, AWrongCommandLineIsExitTwoWithAMessage) {
    // The number rows sit at the edges. Frames run from 1 to 1000000000, so 0 and 1000000001 are
    // the nearest values outside, and 99999999999999999999 does not fit in 64 bits, so it must be
    // refused and not wrapped. The nan rows matter because every ordered comparison with NaN is
    // false: a check that only rejects values below or above the limits would let it through.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{}, "subcommand is required"},
        {{"jump"}, "jump"},
        {{"run", "--headless", "--bogus"}, "--bogus"},
        {{"run", "--frames", "5"}, "--headless is required"},
        {{"run", "--headless", "--seconds", "1", "--frames", "2"}, "excludes"},
        {{"run", "--headless", "--frames", "0"}, "--frames: expected a whole number of frames from 1 to 1000000000, got '0'"},
        {{"run", "--headless", "--frames", "99999999999999999999"}, "--frames: expected a whole number"},
        {{"run", "--headless", "--frames", "1000000001"}, "--frames: expected a whole number"},
        {{"run", "--headless", "--frames", "2.5"}, "--frames: expected a whole number"},
        {{"run", "--headless", "--dt", "0"}, "--dt: expected a time step in seconds from 1e-06 to 1, got '0'"},
        {{"run", "--headless", "--dt", "nan"}, "--dt: expected a time step"},
        {{"run", "--headless", "--dt", "2"}, "--dt: expected a time step"},
        {{"run", "--headless", "--seconds", "nan"}, "--seconds: expected game seconds above 0 and at most 10000000, got 'nan'"},
        {{"run", "--headless", "--seconds", "inf"}, "--seconds: expected game seconds"},
        {{"run", "--headless", "--seconds", "1e308"}, "--seconds: expected game seconds"},
        {{"run", "--headless", "--seconds", "-1"}, "--seconds: expected game seconds"},
        {{"run", "--headless", "--screenshot", "1e308:a.png"}, "--screenshot: bad time '1e308'"},
        {{"run", "--headless", "--seed", "-1"}, "--seed: '-1'"},
        {{"run", "--headless", "--screen", "1080"}, "--screen"},
        {{"run", "--headless", "--screenshot", "soon:a.png"}, "--screenshot: bad time 'soon'"},
        {{"run", "--headless", "--script", "/nonexistent/script.txt"}, "/nonexistent/script.txt: cannot read"},
        {{"run", "--headless", "--script", "/tmp"}, "/tmp: cannot read the script file (it is a directory)"},
        {{"run", "--headless", "--bot", "pro"}, "--bot: unknown skill 'pro' (choose novice, casual or expert)"},
        {{"run", "--headless", "--bot", "casual", "--bot-levels", "0"}, "--bot-levels"},
        {{"run", "--headless", "--bot-levels", "2"}, "--bot-levels requires --bot"},
        {{"play", "--window", "big"}, "--window"},
        {{"play", "--dt", "nan"}, "--dt: expected a time step in seconds"},
        // Checked before any window opens: a bad script runs nothing in play either.
        {{"play", "--script", "/tmp"}, "/tmp: cannot read the script file (it is a directory)"},
        {{"prefs"}, "subcommand is required"},
        {{"prefs", "get"}, "KEY"},
        {{"prefs", "set", "", "v", "--data-dir", "/nonexistent/data"}, "KEY must not be empty"},
        {{"run", "--headless", "--log-level", "loud"},
         "--log-level: expected one of trace, debug, info, warn, error, critical, off, got 'loud'"},
        {{"prefs", "list", "--log-level", ""}, "--log-level: expected one of"},
    };
    for (const auto& [args, msg] : cases) {
        std::string line;
        for (const auto& a : args) line += a + " ";
        // Puts the command line into any failure message of this row. The checks below are
        // non-fatal, so the remaining rows still run after one fails.
        SCOPED_TRACE(line);
        Result r = Keepfire(args);
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find(msg), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_LT(r.err.size(), 400u) << r.err;  // one short message, never a 309-digit range
    }
}

// The console log level: --log-level, else SPDLOG_LEVEL, else warnings only. A run at info says
// which content pack it uses.
TEST(CliUsage, TheLogLevelComesFromTheOptionThenSpdlogLevel) {
    // The level tag is part of the text searched for, so the line has to be logged at info; the
    // folder that follows is left out because it differs between machines.
    const std::string packLine = "[info] content pack: ";
    const std::vector<std::string> run = {"run", "--headless", "--frames", "1"};
    // Works on a copy of the base command, so no row sees another row's extra arguments: four base
    // arguments plus a level option and its value make six.
    auto with = [&](std::vector<std::string> extra) {
        std::vector<std::string> a = run;
        a.insert(a.end(), extra.begin(), extra.end());
        return a;
    };
    struct Case {
        std::vector<std::string> args;
        const char* env;
        bool infoShown;
    } cases[] = {
        {run, "", false},
        {run, "SPDLOG_LEVEL=info", true},
        {run, "SPDLOG_LEVEL=warn,keepfire=debug", true},
        {with({"--log-level", "info"}), "", true},
        {with({"--log-level", "warn"}), "SPDLOG_LEVEL=trace", false},
        {with({"--log-level", "info"}), "SPDLOG_LEVEL=bogus", true},  // the option wins; the variable is not read
        {{"--log-level", "info", "check-content"}, "", true},
    };
    for (const auto& c : cases) {
        Result r = Keepfire(c.args, {}, c.env);
        // Set after the run, so it labels only the checks below, and with the environment setting
        // alone; rows that differ just in their arguments get the same label.
        SCOPED_TRACE(c.env);
        EXPECT_EQ(r.code, 0) << r.err;
        // Compares presence with expectation, so a row fails both when the line is missing and
        // when it appears unasked. With the option at warn and SPDLOG_LEVEL=trace, a shown line
        // would mean the variable had beaten the option.
        EXPECT_EQ(r.err.find(packLine) != std::string::npos, c.infoShown) << r.err;
    }
    // An unknown level in the variable is an error here because no option is given; the table's
    // bogus value passes only because the option keeps it from being read.
    Result bad = Keepfire(run, {}, "SPDLOG_LEVEL=chatty");
    EXPECT_EQ(bad.code, 2);
    EXPECT_NE(bad.err.find("SPDLOG_LEVEL='chatty'"), std::string::npos) << bad.err;
    EXPECT_NE(bad.err.find("trace, debug, info, warn, error, critical, off"), std::string::npos) << bad.err;
}
