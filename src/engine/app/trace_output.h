// Where the run's trace goes: a file, or standard output for "-". Installs itself as the
// engine trace sink for its lifetime; every line is written whole and flushed at the end.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "engine/services/status.h"

namespace engine {

class TraceOutput {
public:
    // "-" is standard output; anything else a file, created or truncated.
    static std::unique_ptr<TraceOutput> Open(const std::string& target, bool events, Status& status);
    ~TraceOutput();
    TraceOutput(const TraceOutput&) = delete;
    TraceOutput& operator=(const TraceOutput&) = delete;

    // Flushes and reports a write failure (a full disk must not pass for a complete trace).
    Status Close();

private:
    TraceOutput(std::FILE* f, std::string name) : file_(f), name_(std::move(name)) {}
    void Write(const std::string& line);

    std::FILE* file_;
    std::string name_;
    bool failed_ = false;
    bool closed_ = false;
};

}  // namespace engine
