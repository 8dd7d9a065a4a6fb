// The `sound` trace lines: every play, volume change and stop the sound feature carries out, by
// preset name, so a headless run shows what a player would have heard.
#pragma once

#include <string>
#include <string_view>

namespace game {

// {"kind":"sound","preset":P,"action":A,"volume":V}; the volume is left out for a stop.
// Nothing is built while the trace is off.
void TraceSound(const std::string& preset, std::string_view action, float volume);
void TraceSoundStop(const std::string& preset);

}  // namespace game
