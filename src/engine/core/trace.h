// The JSON-lines trace of a run: one line per notable happening, each with frame, time and kind.
// The trace is the automation contract read by tests and tools, so lines are small and stable.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/json_fwd.h"

namespace engine {

class Trace {
public:
    using Sink = std::function<void(const std::string& line)>;

    // Installs the sink (nullptr disables the trace). The clock callback gives frame and time.
    static void SetSink(Sink sink);
    static bool Enabled();
    // Whether `event` lines (every slot raise) are wanted; they are many.
    static void SetEventsEnabled(bool on);
    static bool EventsEnabled();
    static void SetClock(int64_t frame, double time);
    // Writes {"frame":F,"time":T,"kind":kind, ...fields}. Fields must be a JSON object.
    static void Emit(const std::string& kind);  // no fields
    static void Emit(const std::string& kind, const Json& fields);
    static int64_t Frame();
    static double Time();
};

}  // namespace engine
