/*
 * Turns plays, volume changes and stops into trace entries, checking first that tracing is on.
 */
#include "services/sound_trace.h"

#include <cmath>

#include "engine/core/json.h"
#include "engine/core/trace.h"

namespace game {

void TraceSound(const std::string& preset, std::string_view action, float volume) {
    if (!engine::Trace::Enabled()) return;
    // Three decimals: a float written whole would read 0.6000000238418579.
    const double shown = std::round(static_cast<double>(volume) * 1000) / 1000;
    // A float volume of 0.6 scales to about 600.00002, rounds to 600 and is shown as 0.6.
    engine::Trace::Emit("sound", engine::Json{{"preset", preset}, {"action", action}, {"volume", shown}});
}

void TraceSoundStop(const std::string& preset) {
    if (!engine::Trace::Enabled()) return;
    engine::Trace::Emit("sound", engine::Json{{"preset", preset}, {"action", "stop"}});
}

}  // namespace game
