/*
 * Turns the command line into a single call of Play, RunHeadless, a Prefs function or
 * CheckContent, and returns the process exit code. RunCli declares the options, parses them, sets
 * the log level, resolves the content folder for the commands that use one, and then hands over a
 * filled options struct. Numbers that need a strict reading are bound as text: a validator turns
 * down bad text during the parse, and the conversion afterwards relies on that check. CLI11 writes
 * into the bound variables by reference, so they must stay alive until the parse is over.
 */
#include "cli.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "engine/app/content_location.h"
#include "engine/app/headless.h"
#include "engine/core/log.h"
#include "engine/core/log_level.h"
#include "engine/core/bot.h"
#include "engine/core/utf8.h"

namespace cli {
namespace {

// Decimal digits that fit 64 bits: CLI11's unsigned conversion alone lets "-1" wrap around.
std::string SeedText(const std::string& text) {
    uint64_t v = 0;
    // from_chars takes no sign for an unsigned type, so "-1" stops at its first character, and a
    // value past 2^64-1 sets ec. Comparing p with the end turns down trailing characters: "12x"
    // parses 12 but leaves p at the x.
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || p != text.data() + text.size())
        return "'" + engine::ForDisplay(text, 64) + "' is not a whole number from 0 to 18446744073709551615";
    // To CLI11 an empty string from a check means the value is accepted; any other string is the
    // error message.
    return {};
}

// "1e+07" would hide the bound; "%.15g" gives 10000000 and 1e-06 alike.
std::string Shown(double v) {
    // The longest result, such as -1.23456789012345e+308, has 22 characters and so fits with its
    // terminator.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    return buf;
}

// Serves both the validators and the conversions after the parse, so a text that passed its check
// gives a value again later.
std::optional<double> FiniteNumber(const std::string& text) {
    double v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
    // from_chars reads "inf" and "nan" as numbers, hence the isfinite test. A text like "1e999"
    // sets ec instead, and "1s" fails because p stops before the end.
    if (text.empty() || ec != std::errc() || p != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// A number of seconds in (min, max] when `aboveMin`, else [min, max]. CLI11's own range checks
// let "nan" through and print the largest double as the bound.
std::function<std::string(const std::string&)> SecondsIn(double min, double max, bool aboveMin, const char* what) {
    // The lambda outlives this call inside the option, so it captures by value. Of `what` only the
    // pointer is copied, so pass a string literal.
    return [=](const std::string& text) -> std::string {
        auto v = FiniteNumber(text);
        // With min 0 and aboveMin set, "0" is refused since 0 > 0 is false. With 1e-6 to 1 and
        // aboveMin clear, "1" passes and "1.5" gives "expected a time step in seconds from 1e-06
        // to 1, got '1.5'".
        if (v && (aboveMin ? *v > min : *v >= min) && *v <= max) return {};
        return "expected " + std::string(what) + (aboveMin ? " above " : " from ") + Shown(min) +
               (aboveMin ? " and at most " : " to ") + Shown(max) + ", got '" + engine::ForDisplay(text, 64) + "'";
    };
}

// Parses as signed, so "-5" reads as a number and then fails the range test, while "1e3" fails
// because parsing stops at the e. Both get the same message.
std::string FramesText(const std::string& text) {
    int64_t v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (!text.empty() && ec == std::errc() && p == text.data() + text.size() && v >= 1 && v <= engine::kMaxHeadlessFrames)
        return {};
    return "expected a whole number of frames from 1 to " + std::to_string(engine::kMaxHeadlessFrames) + ", got '" +
           engine::ForDisplay(text, 64) + "'";
}

constexpr const char* kContentHelp =
    "Content pack folder (default: ../share/keepfire/content beside the program, else the build tree's, "
    "else the source tree's)";

// Without a folder given, `dir` becomes the content pack found beside the program
// (content_location.h); a folder given, even '', is used as it is. The choice is logged at info
// level (--log-level info shows which pack a run uses).
int ResolveContent(std::string& dir, const CLI::Option* option, const char* argv0) {
    // count() tells an option left out from one given as '': the first leaves `given` empty and
    // lets the search run, the second passes the empty string on as the user's choice.
    const std::optional<std::string> given = option->count() ? std::optional<std::string>(dir) : std::nullopt;
    const auto candidates = engine::ContentCandidates(given, engine::ExecutableDir(argv0), KF_CONTENT_DIR);
    const engine::ContentChoice c = engine::ChooseContent(candidates, engine::LooksLikeContentPack);
    // On failure `dir` keeps its old value, and the caller must return the code instead of
    // starting the command.
    if (!c.error.empty()) return Fail(kExitUsage, c.error);
    dir = c.chosen.dir.string();
    engine::Log::Info("content pack: " + dir + " (" + c.chosen.source + ")");
    return kExitOk;
}

// "novice, casual or expert": the skills the game's bots accept.
std::string BotSkillList() {
    const auto& skills = engine::BotSkills();
    std::string out;
    // With three skills, i = 1 is preceded by ", " and i = 2, the last, by " or ". With two skills
    // only the " or " appears.
    for (size_t i = 0; i < skills.size(); ++i)
        out += (i == 0 ? "" : (i + 1 == skills.size() ? " or " : ", ")) + skills[i];
    return out.empty() ? "none in this build" : out;
}

// Binds the options to the fields of `o`, so `o` must outlive the parse. The help of --data-dir is
// a parameter because the commands differ in what they do without it.
void AddCommon(CLI::App* cmd, CommonOptions& o, const char* dataDirHelp) {
    cmd->add_option("--data-dir", o.dataDir, dataDirHelp);
    cmd->add_option("--content", o.contentDir, kContentHelp);
    cmd->add_option("--seed", o.seed, "Seed of the random streams (0 to 2^64-1)")
        ->check(SeedText)
        ->capture_default_str();
    // Each occurrence takes exactly one value and repeats add up, so `--screenshot 1:a.png
    // --screenshot 2:b.png` fills two entries. The T:FILE form is not checked here; the command
    // parses the texts before it opens a window or starts the game.
    cmd->add_option("--screenshot", o.screenshots,
                    "T:FILE: save a PNG of the first frame whose clock reaches T seconds (repeatable)")
        ->expected(1)
        ->allow_extra_args(false)
        ->take_all();
    cmd->add_flag("--stats", o.stats, "Print frame-time statistics on standard error at the end");
    cmd->add_option("--scene", o.scene, "Start at this scene instead of Loading / Game (developer option)");
    // The optional stays empty unless the option is given, and the commands then leave the store's
    // wait time in their configuration alone.
    cmd->add_option("--prefs-wait", o.prefsWaitMs,
                    "Milliseconds a save waits for another program holding the preference store "
                    "(default 2000; developer option)")
        ->check(CLI::Range(0, 60000));
}

}  // namespace

void PrintError(const std::string& line) { std::cerr << engine::ForDisplay(line) << "\n"; }

// Returning the code lets a caller report and leave in one statement, or record a failure with
// `code = Fail(...)` and go on to report the next.
int Fail(int code, const std::string& msg) {
    PrintError("keepfire: " + msg);
    return code;
}

std::optional<Screenshot> ParseScreenshot(const std::string& text, std::string& error) {
    // The first colon splits the text, so the file name may contain more of them: "2.5:a:b.png"
    // gives time 2.5 and file "a:b.png".
    const size_t colon = text.find(':');
    // Refuses a missing colon, an empty time (":a.png") and an empty file name ("2.5:").
    if (colon == std::string::npos || colon == 0 || colon + 1 >= text.size()) {
        error = "--screenshot: expected T:FILE (game seconds, a colon, a PNG file name), got '" + text + "'";
        return std::nullopt;
    }
    double t = 0;
    const char* b = text.data();
    const char* e = text.data() + colon;
    auto [p, ec] = std::from_chars(b, e, t, std::chars_format::general);
    // A NaN would slip past both range comparisons, since each is false for it, so isfinite must
    // be tested as well. Parsing ends at the colon, and p != e catches "2x:a.png".
    if (ec != std::errc() || p != e || !std::isfinite(t) || t < 0 || t > engine::kMaxHeadlessSeconds) {
        error = "--screenshot: bad time '" + text.substr(0, colon) + "' in '" + text +
                "' (expected game seconds, 0 to " + Shown(engine::kMaxHeadlessSeconds) + ")";
        return std::nullopt;
    }
    return Screenshot{t, text.substr(colon + 1)};
}

int RunCli(int argc, char** argv) {
    CLI::App app{"Keepfire: a castle-battle game for touch screens, and its tools.", "keepfire"};
    app.set_version_flag("--version", std::string("keepfire ") + KF_VERSION, "Print the version and exit");
    // Exactly one command must be given; none at all is a parse error, reported below with the
    // usage exit code.
    app.require_subcommand(1);
    // Options of the program as a whole may follow the command: `keepfire run ... --log-level info`.
    app.fallthrough();
    std::string logLevel;
    app.add_option("--log-level", logLevel,
                   "Console log level: trace, debug, info, warn, error, critical, off (default: $SPDLOG_LEVEL, "
                   "else warn)")
        ->check(engine::LogLevelProblem);
    app.footer("Exit codes: 0 success, 1 run-time failure, 2 usage, content or script error.");

    PlayOptions play;
    CLI::App* playCmd = app.add_subcommand("play", "Play in a desktop window (mouse = finger)");
    AddCommon(playCmd, play, "Folder of the preference store (default: $XDG_DATA_HOME/keepfire)");
    playCmd->add_option("--window", play.window, "Window size WxH")->capture_default_str();
    playCmd->add_option("--script", play.script, "Input script file, run by the game clock beside the mouse");
    playCmd->add_option("--record", play.record, "Write the mouse input as a script to FILE when the game ends");
    std::string playDtText;
    // The text goes to its own string because play.dt must stay empty when --dt is absent: an
    // empty value means that the game follows the wall clock.
    CLI::Option* playDtOpt =
        playCmd->add_option("--dt", playDtText, "Fixed game step per frame in seconds (a headless run's replay)")
            ->check(SecondsIn(1e-6, 1.0, false, "a time step in seconds"));
    playCmd->add_option("--stats-from", play.statsFrom, "With --stats: count only frames from game second T on")
        ->check(SecondsIn(0, engine::kMaxHeadlessSeconds, false, "game seconds"));

    RunOptions run;
    CLI::App* runCmd = app.add_subcommand("run", "Run without a window: fixed time step, scripted input, a JSON-lines trace");
    runCmd->add_flag("--headless", run.headless, "Run with no window (required)");
    // Taken as text and checked here: a NaN, an infinity or a count past 64 bits is refused
    // instead of becoming a run that never ends.
    std::string secondsText, framesText, dtText;
    CLI::Option* secOpt = runCmd->add_option("--seconds", secondsText, "Stop after S game seconds")
                              ->check(SecondsIn(0, engine::kMaxHeadlessSeconds, true, "game seconds"));
    CLI::Option* framesOpt = runCmd->add_option("--frames", framesText, "Stop after N frames")->check(FramesText);
    // The exclusion works in both directions, so giving the two limits together is a parse error
    // whatever their order.
    secOpt->excludes(framesOpt);
    CLI::Option* dtOpt = runCmd->add_option("--dt", dtText, "Fixed frame time step in seconds (default 1/60)")
                             ->check(SecondsIn(1e-6, 1.0, false, "a time step in seconds"));
    runCmd->add_option("--script", run.script, "Input script file");
    std::string traceText;
    CLI::Option* traceOpt =
        runCmd->add_option("--trace", traceText, "Write the trace as JSON lines to FILE, or '-' for standard output");
    runCmd->add_flag("--trace-events", run.traceEvents, "Also trace every event slot raised");
    runCmd->add_option("--screen", run.screen, "Screen size WxH")->capture_default_str();
    CLI::Option* botOpt = runCmd->add_option("--bot", run.bot, "A player bot of this skill plays: " + BotSkillList());
    // `needs` makes --bot-levels without --bot a parse error instead of a setting with no effect.
    runCmd->add_option("--bot-levels", run.botLevels, "Levels the bot plays to a result (default 1)")
        ->check(CLI::Range(1, 1000))
        ->needs(botOpt);
    runCmd->add_option("--record", run.record, "Write the run's input as a script to FILE at the end");
    AddCommon(runCmd, run, "Folder of the preference store (default: none, the run keeps prefs in memory)");

    std::string prefsDir;
    // get, set and delete share `key`; only one of them can be parsed in a run, so they never
    // overwrite each other's value.
    std::string key, value;
    CLI::App* prefsCmd = app.add_subcommand("prefs", "Read and write the preference store");
    prefsCmd->add_option("--data-dir", prefsDir, "Folder of the preference store (default: $XDG_DATA_HOME/keepfire)");
    prefsCmd->require_subcommand(1);
    // The inner commands take this setting over when they are created, so `prefs get KEY
    // --data-dir D` still reaches the option declared on `prefs`.
    prefsCmd->fallthrough();
    CLI::App* listCmd = prefsCmd->add_subcommand("list", "Print every key, one a line");
    CLI::App* getCmd = prefsCmd->add_subcommand("get", "Print the value stored under KEY");
    getCmd->add_option("KEY", key, "Key")->required();
    CLI::App* setCmd = prefsCmd->add_subcommand("set", "Store VALUE under KEY");
    setCmd->add_option("KEY", key, "Key")->required();
    setCmd->add_option("VALUE", value, "Value")->required();
    CLI::App* delCmd = prefsCmd->add_subcommand("delete", "Remove KEY (removing an absent key succeeds)");
    delCmd->add_option("KEY", key, "Key")->required();

    std::string checkDir;
    CLI::App* checkCmd = app.add_subcommand("check-content", "Validate every content file; list every problem");
    checkCmd->add_option("DIR", checkDir, kContentHelp);

    // CLI11 would only say that a command is required.
    const std::string first = argc > 1 ? argv[1] : "";
    // A new command must be added to this list and to the message as well as through
    // add_subcommand, or it is refused here before CLI11 sees it. Only argv[1] is looked at: when
    // an option comes first, a wrong command is left to CLI11.
    if (!first.empty() && first[0] != '-' && first != "play" && first != "run" && first != "prefs" &&
        first != "check-content") {
        PrintError("keepfire: unknown command '" + first + "' (commands: play, run, prefs, check-content)");
        std::cerr << "Run 'keepfire --help' for usage.\n";
        return kExitUsage;
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 reports --help and --version by throwing too, with a success code; app.exit prints
        // their text and returns 0.
        if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) return app.exit(e);  // --help, --version
        PrintError(std::string("keepfire: ") + e.what());
        std::cerr << "Run 'keepfire --help' for usage.\n";
        // CLI11's own error codes are replaced by the usage code, which keeps the exit codes to
        // those the footer promises.
        return kExitUsage;
    }

    // Before anything logs: the option wins over the environment.
    const engine::LogLevelChoice level = engine::ChooseLogLevel(logLevel, std::getenv("SPDLOG_LEVEL"));
    if (!level.error.empty()) return Fail(kExitUsage, level.error);
    engine::Log::SetConsoleLevel(level.level);

    if (playCmd->parsed()) {
        // get_option throws for a name it does not know, so "--content" must match the name used
        // in AddCommon.
        const int code = ResolveContent(play.contentDir, playCmd->get_option("--content"), argv[0]);
        if (code != kExitOk) return code;
        // The dereference relies on the option's check, which accepted this same text through
        // FiniteNumber.
        if (playDtOpt->count()) play.dt = *FiniteNumber(playDtText);
        return Play(play);
    }
    if (runCmd->parsed()) {
        // Tested before the content is looked for, so a missing flag is reported as such even when
        // no content pack can be found.
        if (!run.headless)
            return Fail(kExitUsage, "run: --headless is required (use 'keepfire play' for a window)");
        const int code = ResolveContent(run.contentDir, runCmd->get_option("--content"), argv[0]);
        if (code != kExitOk) return code;
        if (secOpt->count()) run.seconds = FiniteNumber(secondsText);
        // stoll cannot throw here: FramesText let through only whole numbers from 1 to
        // kMaxHeadlessFrames.
        if (framesOpt->count()) run.frames = std::stoll(framesText);
        if (dtOpt->count()) run.dt = *FiniteNumber(dtText);
        // Given but empty is a file name that cannot be opened, not "no trace".
        if (traceOpt->count()) run.trace = traceText;
        // Tests count() and not the text, because RunHeadless plays without a bot when the name is
        // empty: `--bot ''` is thus looked up in the skill list instead of being taken for no bot.
        if (botOpt->count()) {
            const auto& skills = engine::BotSkills();
            if (std::find(skills.begin(), skills.end(), run.bot) == skills.end())
                return Fail(kExitUsage, "--bot: unknown skill '" + engine::ForDisplay(run.bot, 64) + "' (choose " +
                                            BotSkillList() + ")");
        }
        return RunHeadless(run);
    }
    // These commands need no content pack, so none is resolved. An empty prefsDir makes them use
    // the default data folder.
    if (prefsCmd->parsed()) {
        if (listCmd->parsed()) return PrefsList(prefsDir);
        if (getCmd->parsed()) return PrefsGet(prefsDir, key);
        if (setCmd->parsed()) return PrefsSet(prefsDir, key, value);
        if (delCmd->parsed()) return PrefsDelete(prefsDir, key);
    }
    if (checkCmd->parsed()) {
        // DIR plays the part of --content: left out, the same search picks the pack to check.
        const int code = ResolveContent(checkDir, checkCmd->get_option("DIR"), argv[0]);
        if (code != kExitOk) return code;
        return CheckContent(checkDir);
    }
    // Reached only if no branch above returned, which the required subcommands already turn into
    // parse errors.
    return Fail(kExitUsage, "no command given");
}

}  // namespace cli
