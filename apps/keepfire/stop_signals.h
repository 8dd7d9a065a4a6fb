// SIGINT and SIGTERM as a request to stop at the end of the current frame, so the scene is torn
// down in order and the trace is flushed whole. Installed first thing by `play` and `run`.
#pragma once

namespace cli {

// Also ignores SIGXFSZ, so a file-size limit is a failed write (reported, exit 1), not a kill.
// Idempotent. After the first signal the default action is back: a second Ctrl+C ends a run
// stuck inside a frame at once.
void InstallStopSignals();
// 0 while no stop was asked for, else the signal that asked (SIGINT or SIGTERM).
int StopSignal();
// "SIGINT", "SIGTERM".
const char* StopSignalName(int signal);

}  // namespace cli
