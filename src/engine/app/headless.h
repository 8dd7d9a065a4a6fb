// The headless run: fixed time step, scripted input, no window. Deterministic for a given seed,
// script and content: nothing in it reads the wall clock.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/script.h"

namespace engine {

class App;
class Bot;
class InputRecorder;

struct HeadlessOptions {
    double dt = 1.0 / 60.0;
    // The run ends at whichever comes first: `quit`, these limits, a fatal content error. With
    // neither limit it ends once the script's last command has run (10 s without a script).
    std::optional<int64_t> frames;
    std::optional<double> seconds;
    const Script* script = nullptr;
    // A player bot: asked for input before every frame (after the script's). Without a limit
    // the run lasts until the bot is done, at most kMaxBotSeconds.
    Bot* bot = nullptr;
    // Records the input given to every frame (and the script's pause and print commands).
    InputRecorder* recorder = nullptr;
    // Called after every frame (screenshots, frame statistics).
    std::function<void(App&)> afterFrame;
    // Asked after every frame (and its afterFrame); true ends the run there, as a limit would.
    // The command line answers it from SIGINT / SIGTERM.
    std::function<bool()> stopRequested;
};

struct HeadlessResult {
    int64_t frames = 0;
    double time = 0;
    bool quit = false;                  // ended by the script's `quit`
    bool stopped = false;               // ended because stopRequested said so
    std::vector<std::string> failures;  // script commands that failed ("FILE:LINE: ...")
    std::vector<std::string> unreached; // script commands the run ended before
    std::vector<std::string> fatal;     // content problems that stopped the run
    std::string botError;               // the bot got stuck, or did not finish in kMaxBotSeconds
    // Writes to the preference store that failed during the run (the player's progress was not
    // kept), and the message of the last one.
    int64_t failedSaves = 0;
    std::string saveError;
};

// Seconds a run lasts when neither a limit nor a script is given.
constexpr double kDefaultHeadlessSeconds = 10.0;
// Game seconds a bot run without a limit may take: twelve levels of long battles take well under
// an hour of game time, so a bot still playing then is stuck.
constexpr double kMaxBotSeconds = 3600.0;
// The longest run, in game seconds, for --seconds, script `at` times and screenshot times
// (115 days). The clock is a double summed once a frame: up to here even the smallest step
// (1e-6 s) still moves it, so a run that asks for this much ends; past it a typo such as 1e308
// would be a run that never ends.
constexpr double kMaxHeadlessSeconds = 1e7;
// The most frames --frames takes: half a year of game time at 60 frames a second. Past it a
// count is a typo, not a run anyone waits for.
constexpr int64_t kMaxHeadlessFrames = 1'000'000'000;

HeadlessResult RunHeadless(App& app, const HeadlessOptions& options);

}  // namespace engine
