/*
 * Routes lines from the engine's trace sink to a stdio stream, a file or stdout. Open gets the
 * stream first and only then installs the sink, so a failed open leaves tracing untouched. Write
 * merely remembers a failure; Close detaches the sink, flushes, and reports all failures at once.
 */
#include "engine/app/trace_output.h"

#include <cerrno>
#include <cstring>

#include "engine/core/trace.h"

namespace engine {

std::unique_ptr<TraceOutput> TraceOutput::Open(const std::string& target, bool events, Status& status) {
    std::FILE* f = nullptr;
    if (target == "-") {
        f = stdout;
    } else {
        f = std::fopen(target.c_str(), "wb");
        if (!f) {
            status = Status::Error("--trace: cannot open '" + target + "' for writing: " + std::strerror(errno));
            return nullptr;
        }
    }
    std::unique_ptr<TraceOutput> out(new TraceOutput(f, target == "-" ? "standard output" : target));
    TraceOutput* raw = out.get();
    // The sink holds a bare pointer to this object, so Close, which the destructor also calls,
    // must clear it first.
    Trace::SetSink([raw](const std::string& line) { raw->Write(line); });
    Trace::SetEventsEnabled(events);
    status = Status::Ok();
    return out;
}

void TraceOutput::Write(const std::string& line) {
    if (closed_) return;
    if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() || std::fputc('\n', file_) == EOF)
        failed_ = true;
}

Status TraceOutput::Close() {
    if (closed_) return Status::Ok();
    closed_ = true;
    Trace::SetSink(nullptr);
    Trace::SetEventsEnabled(false);
    bool bad = failed_ || std::fflush(file_) != 0 || std::ferror(file_);
    if (file_ != stdout && std::fclose(file_) != 0) bad = true;
    if (bad) return Status::Error("--trace: writing to " + name_ + " failed");
    return Status::Ok();
}

TraceOutput::~TraceOutput() { (void)Close(); }

}  // namespace engine
