// The script language: what each line means, and the message a bad line gets.
#include <gtest/gtest.h>

#include "engine/app/script.h"

using namespace engine;
using Kind = ScriptCommand::Kind;

namespace {

// Feeds script text to ParseScript and compares the commands or the messages that come back. One
// table holds lines that must give a single command, the other lines that must give a single error
// and no command. A longer text then shows that good lines are kept when others fail, and that
// both carry their line numbers. The last test goes through LoadScript with paths that cannot be
// read as a file.
struct Good {
    const char* line;
    Kind kind;
    double time;
    Vec2 point;
    // The path, view field or file name of commands that take one, and empty for the rest.
    const char* arg;
    bool flag;
};

TEST(ScriptParser, GoodLines) {
    // Besides the commands, the rows cover the spacing a line may have: leading blanks, a tab
    // between words, a comment after the arguments and a carriage return at the end. The time may
    // use an exponent, so 1e1 is 10 seconds.
    const Good cases[] = {
        {"at 0 press 10 20", Kind::Press, 0, {10, 20}, "", false},
        {"  at 1.5\tmove -3 4.25   # drag left", Kind::Move, 1.5, {-3, 4.25f}, "", false},
        {"at 2 release", Kind::Release, 2, {}, "", false},
        {"at 2 tap 540 960", Kind::Tap, 2, {540, 960}, "", false},
        {"at 3 press-at CastleData.BlueCastle.Rooms[0].UnitPoint", Kind::PressAt, 3, {},
         "CastleData.BlueCastle.Rooms[0].UnitPoint", false},
        {"at 3 move-at MergeView", Kind::MoveAt, 3, {}, "MergeView", false},
        {"at 4 click MergeView.ButtonAddUnit", Kind::Click, 4, {}, "MergeView.ButtonAddUnit", false},
        {"at 5 print LevelsData.CurrentLevel.State", Kind::Print, 5, {}, "LevelsData.CurrentLevel.State", false},
        {"at 6 pause true", Kind::Pause, 6, {}, "", true},
        {"at 6 pause false", Kind::Pause, 6, {}, "", false},
        {"at 7 dump out/scene.json", Kind::Dump, 7, {}, "out/scene.json", false},
        {"at 1e1 quit\r", Kind::Quit, 10, {}, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        ScriptParse p = ParseScript(c.line, "s.txt");
        // The streamed text is evaluated just when the assertion fails, so front() is not called
        // on the empty list of a good parse.
        ASSERT_TRUE(p.ok()) << p.errors.front();
        ASSERT_EQ(p.script.commands.size(), 1u);
        const ScriptCommand& cmd = p.script.commands[0];
        EXPECT_EQ(cmd.kind, c.kind);
        EXPECT_DOUBLE_EQ(cmd.time, c.time);
        // An exact compare works here because the table's coordinates, such as 4.25, have exact
        // float values.
        EXPECT_EQ(cmd.point.x, c.point.x);
        EXPECT_EQ(cmd.point.y, c.point.y);
        EXPECT_EQ(cmd.arg, c.arg);
        EXPECT_EQ(cmd.flag, c.flag);
        // Lines count from 1, and each case is a text of one line.
        EXPECT_EQ(cmd.line, 1);
    }
}

TEST(ScriptParser, BadLinesSayWhatIsWrong) {
    // The limits are tried from both sides of parsing. 1e308 is a valid double and fails on the
    // longest run, 10000001 is one second past that limit, and inf and nan are turned down as
    // numbers.
    const std::pair<const char*, const char*> cases[] = {
        {"jump 1 2", "s.txt:1: expected 'at T COMMAND', got 'jump'"},
        {"at", "s.txt:1: missing time after 'at'"},
        {"at soon quit", "s.txt:1: bad time 'soon'"},
        {"at inf quit", "s.txt:1: bad time 'inf'"},
        {"at -1 quit", "s.txt:1: time -1 is negative"},
        {"at 1e308 quit", "s.txt:1: time 1e308 is past the longest run (10000000 s)"},
        {"at 10000001 quit", "s.txt:1: time 10000001 is past the longest run"},
        {"at 1", "s.txt:1: missing command after 'at 1'"},
        {"at 1 jump", "s.txt:1: unknown command 'jump'"},
        {"at 1 press 1", "s.txt:1: press: expected X Y (screen pixels), got 1 argument"},
        {"at 1 tap 1 2 3", "s.txt:1: tap: expected X Y (screen pixels), got 3 arguments"},
        {"at 1 move 1 up", "s.txt:1: move: bad Y 'up'"},
        {"at 1 press nan 2", "s.txt:1: press: bad X 'nan'"},
        {"at 1 tap 1e39 2", "s.txt:1: tap: bad X '1e39'"},  // past the float range
        {"at 1 release now", "s.txt:1: release: expected no arguments, got 1 argument"},
        {"at 1 quit now", "s.txt:1: quit: expected no arguments"},
        {"at 1 pause maybe", "s.txt:1: pause: expected true or false, got 'maybe'"},
        {"at 1 pause", "s.txt:1: pause: expected true or false, got 0 arguments"},
        {"at 1 print", "s.txt:1: print: expected PATH, got 0 arguments"},
        {"at 1 print Wallet..Money", "s.txt:1: print: bad path 'Wallet..Money'"},
        {"at 1 print Rooms[x]", "s.txt:1: print: bad path 'Rooms[x]': bad index 'x'"},
        {"at 1 press-at [0]", "s.txt:1: press-at: bad path '[0]': must start with a name"},
        {"at 1 click MergeView", "s.txt:1: click: expected VIEW.FIELD"},
        {"at 1 dump", "s.txt:1: dump: expected FILE, got 0 arguments"},
    };
    for (const auto& [line, msg] : cases) {
        SCOPED_TRACE(line);
        ScriptParse p = ParseScript(line, "s.txt");
        // One message per line: the parser stops at the first thing wrong in a line, so a second
        // complaint about the same line would fail here.
        ASSERT_EQ(p.errors.size(), 1u);
        // Matches the start of the message, so the table may leave out how it ends.
        EXPECT_EQ(p.errors[0].rfind(msg, 0), 0u) << p.errors[0];
        EXPECT_TRUE(p.script.commands.empty());
    }
}

TEST(ScriptParser, EveryBadLineIsReportedWithItsLineNumber) {
    // Comment and blank lines give no command but still count, which puts the bad lines at 4 and 6
    // and the good ones at 3 and 5.
    const char* text =
        "# warm-up\n"
        "\n"
        "at 0.5 tap 10 10\n"
        "at 1 jump\r\n"
        "at 2 print WalletData.Money  # the money\n"
        "at x quit\n";
    ScriptParse p = ParseScript(text, "dir/play.txt");
    ASSERT_EQ(p.errors.size(), 2u);
    EXPECT_EQ(p.errors[0], "dir/play.txt:4: unknown command 'jump'");
    EXPECT_EQ(p.errors[1].rfind("dir/play.txt:6: bad time 'x'", 0), 0u);
    ASSERT_EQ(p.script.commands.size(), 2u);
    // Commands holds the good lines without gaps, so an index into it says nothing about the line;
    // the command has to carry its own number.
    EXPECT_EQ(p.script.commands[0].line, 3);
    EXPECT_EQ(p.script.commands[1].line, 5);
    // Where puts the file name given to ParseScript together with the command's line, in the same
    // form the error messages use.
    EXPECT_EQ(p.script.Where(p.script.commands[1]), "dir/play.txt:5");
}

TEST(ScriptParser, UnreadableFileNamesItAndSaysWhy) {
    // A directory reads as nothing: it must not pass for an empty script.
    const std::pair<const char*, const char*> cases[] = {
        {"/nonexistent/dir/script.txt", "/nonexistent/dir/script.txt: cannot read the script file (No such file or directory)"},
        {"/tmp", "/tmp: cannot read the script file (it is a directory)"},
    };
    for (const auto& [path, msg] : cases) {
        ScriptParse p = LoadScript(path);
        ASSERT_EQ(p.errors.size(), 1u);
        // The whole message is compared, including the system's wording for a missing file, and
        // /tmp must be a directory. The test therefore expects a Unix-like host.
        EXPECT_EQ(p.errors[0], msg);
    }
}

}  // namespace
