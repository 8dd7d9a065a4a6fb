// The command-line front end: `play`, `run --headless`, `prefs`, `check-content`.
//
// Exit codes: 0 success; 1 run-time failure; 2 usage, content or script error. Every failure
// prints what went wrong and where on standard error; standard output carries only what was
// asked for (prefs values, a trace sent to "-").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/script.h"
#include "engine/services/status.h"

namespace engine {
class App;
}

namespace cli {

constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

// One `--screenshot T:FILE`: at the first frame whose clock reaches T, save a PNG.
struct Screenshot {
    double time = 0;
    std::string file;
};
// "2.5:shot.png" -> {2.5, "shot.png"}; nothing (and a message) for anything else.
std::optional<Screenshot> ParseScreenshot(const std::string& text, std::string& error);

struct CommonOptions {
    std::string contentDir;   // --content
    std::string dataDir;      // --data-dir; empty: see each command
    uint64_t seed = 1;        // --seed
    std::string scene;        // --scene (developer option): start at this scene
    std::vector<std::string> screenshots;  // --screenshot T:FILE, any number
    bool stats = false;       // --stats
    // --prefs-wait (developer option): milliseconds a save waits for another program's lock on
    // the preference store (SqlitePrefsStore::kBusyTimeoutMs, 2000, unless given).
    std::optional<int> prefsWaitMs;
};

struct PlayOptions : CommonOptions {
    std::string window = "540x960";
    // Input script run by the game clock beside the mouse (a demo, or a story played in a real
    // window); its `quit` closes the window.
    std::string script;
    std::string record;  // --record FILE: the mouse input as a script, by the game clock
    // --dt SEC: every frame advances the game clock by this step, whatever the wall time, and
    // scene loads wait as in a headless run: a headless run's recording replays frame for frame.
    std::optional<double> dt;
    // --stats-from T: the statistics count only frames whose game clock has reached T (a phase
    // of the game, not its start-up); 0 counts every frame.
    double statsFrom = 0;
};

struct RunOptions : CommonOptions {
    bool headless = false;
    std::optional<double> seconds;
    std::optional<int64_t> frames;
    double dt = 1.0 / 60.0;
    std::string script;
    std::optional<std::string> trace;  // "-" = standard output; none = no trace
    bool traceEvents = false;
    std::string screen = "1080x1920";
    std::string bot;     // --bot SKILL: a player bot plays
    int botLevels = 1;   // --bot-levels K
    std::string record;  // --record FILE: the run's input as a script
};

int RunCli(int argc, char** argv);

int Play(const PlayOptions& o);
int RunHeadless(const RunOptions& o);
int PrefsList(const std::string& dataDir);
int PrefsGet(const std::string& dataDir, const std::string& key);
int PrefsSet(const std::string& dataDir, const std::string& key, const std::string& value);
int PrefsDelete(const std::string& dataDir, const std::string& key);
int CheckContent(const std::string& dir);

// Reads the script of --script into `out`: kExitOk, or kExitUsage with its bad lines printed
// (nothing is run then).
int LoadScriptOption(const std::string& file, engine::ScriptParse& out);
// Sends the trace's `print` and `bot` lines to standard output and drops the rest (a run
// without --trace).
void PrintLinesToStdout();
// Flushes standard output after PrintLinesToStdout: a failed write (a full disk, /dev/full) is an
// error naming it, not a run that passes.
engine::Status FlushPrintLines();
// Ends the app's analytics (the last events written); the error says what was lost.
engine::Status CloseAnalytics(engine::App& app);

// Prints "keepfire: <msg>" on standard error and returns `code`.
int Fail(int code, const std::string& msg);
// One line on standard error, with control characters and bytes that are not UTF-8 shown as
// \xNN and a huge line cut in the middle (file names and script words are echoed verbatim).
void PrintError(const std::string& line);

}  // namespace cli
