// Script parsing on arbitrary bytes: every line is either a command or an error, never a crash.
// What parses is then run for a few frames on a world with one object, the trace on: every
// `print` and `error` line must dump as valid JSON whatever bytes the script held.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/app/script.h"
#include "engine/app/script_runner.h"
#include "engine/core/json.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"

namespace {
// Enough frames to reach commands in the first second of a script.
constexpr int kFrames = 64;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Trace::SetSink([](const std::string& line) {
        if (!engine::Json::accept(line)) __builtin_trap();
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::ScriptParse p = engine::ParseScript(text, "fuzz.txt");
    // Commands come out in file order.
    int last = 0;
    for (const auto& c : p.script.commands) {
        if (c.line < last) __builtin_trap();
        last = c.line;
    }
    // `dump` would write files wherever the input names.
    auto& cmds = p.script.commands;
    cmds.erase(std::remove_if(cmds.begin(), cmds.end(),
                              [](const engine::ScriptCommand& c) { return c.kind == engine::ScriptCommand::Kind::Dump; }),
               cmds.end());
    engine::World world;
    world.CreateObject("Probe");
    engine::ScriptRunner runner(p.script, world);
    const double dt = 1.0 / 60.0;
    for (int i = 0; i < kFrames && !runner.quitRequested(); ++i) {
        runner.BeforeFrame(world.time() + dt);
        world.Step(dt);
        runner.AfterFrame();
    }
    return 0;
}
