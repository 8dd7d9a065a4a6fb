#include "engine/core/trace.h"
#include "engine/core/json.h"

#include <cmath>

namespace engine {
namespace {
Trace::Sink g_sink;
bool g_events = false;
int64_t g_frame = 0;
double g_time = 0;
}  // namespace

void Trace::SetSink(Sink sink) { g_sink = std::move(sink); }
bool Trace::Enabled() { return static_cast<bool>(g_sink); }
void Trace::SetEventsEnabled(bool on) { g_events = on; }
bool Trace::EventsEnabled() { return g_events && g_sink; }
void Trace::SetClock(int64_t frame, double time) {
    g_frame = frame;
    g_time = time;
}
int64_t Trace::Frame() { return g_frame; }
double Trace::Time() { return g_time; }

void Trace::Emit(const std::string& kind) { Emit(kind, Json::object()); }

void Trace::Emit(const std::string& kind, const Json& fields) {
    if (!g_sink) return;
    Json line = Json::object();
    line["frame"] = g_frame;
    // Rounded to microseconds so that traces compare byte for byte across runs.
    line["time"] = std::round(g_time * 1e6) / 1e6;
    line["kind"] = kind;
    if (fields.is_object())
        for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
    // Fields carry content strings, file names and stored values, which may hold any bytes:
    // a byte that is not UTF-8 becomes U+FFFD instead of making the dump throw.
    g_sink(line.dump(-1, ' ', false, Json::error_handler_t::replace));
}

}  // namespace engine
