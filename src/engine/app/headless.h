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

struct HeadlessOptions {
    double dt = 1.0 / 60.0;
    // The run ends at whichever comes first: `quit`, these limits, a fatal content error. With
    // neither limit it ends once the script's last command has run (10 s without a script).
    std::optional<int64_t> frames;
    std::optional<double> seconds;
    const Script* script = nullptr;
    // Called after every frame (screenshots, frame statistics).
    std::function<void(App&)> afterFrame;
};

struct HeadlessResult {
    int64_t frames = 0;
    double time = 0;
    bool quit = false;                  // ended by the script's `quit`
    std::vector<std::string> failures;  // script commands that failed ("FILE:LINE: ...")
    std::vector<std::string> unreached; // script commands the run ended before
    std::vector<std::string> fatal;     // content problems that stopped the run
};

// Seconds a run lasts when neither a limit nor a script is given.
constexpr double kDefaultHeadlessSeconds = 10.0;

HeadlessResult RunHeadless(App& app, const HeadlessOptions& options);

}  // namespace engine
