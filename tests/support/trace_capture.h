// Every trace line written while it lives (the log goes to the trace as `log` lines), parsed.
// Only one lives at a time: it takes the process's one trace sink.
#pragma once

#include <string>
#include <vector>

#include "engine/core/json.h"
#include "engine/core/trace.h"

namespace kf_support {

class TraceCapture {
public:
    std::vector<engine::Json> lines;

    TraceCapture() {
        engine::Trace::SetSink([this](const std::string& l) { lines.push_back(engine::Json::parse(l)); });
    }
    ~TraceCapture() { engine::Trace::SetSink(nullptr); }
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    // The lines of one kind, in order.
    std::vector<engine::Json> Of(const std::string& kind) const {
        std::vector<engine::Json> out;
        for (const auto& l : lines)
            if (l.value("kind", "") == kind) out.push_back(l);
        return out;
    }
    // The `msg` of every `log` line, in order.
    std::vector<std::string> Logs() const { return Messages(""); }
    // The `msg` of every error in the log, in order.
    std::vector<std::string> Errors() const { return Messages("error"); }

private:
    std::vector<std::string> Messages(const std::string& level) const {
        std::vector<std::string> out;
        for (const auto& l : lines)
            if (l.value("kind", "") == "log" && (level.empty() || l.value("level", "") == level))
                out.push_back(l.value("msg", ""));
        return out;
    }
};

}  // namespace kf_support
