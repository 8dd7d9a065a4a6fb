/*
 * Turns the level feature's start, complete and fail signals into analytics events. Each handler
 * reads the shared LevelsData at the moment of the signal, writes a debug line, builds the
 * parameters and hands them to Send, which reports and flushes in one go. No level facts are kept
 * between signals, so LevelsData must be up to date before a signal is raised.
 */
#include "services/analytics_system.h"

#include <string>

#include "engine/core/log.h"
#include "engine/services/services.h"
#include "levels/levels_system.h"
#include "services/analytics_events.h"

namespace game {

namespace {

// Copies the counters, so the debug line and the parameters of one event show the same numbers.
LevelFacts Facts() {
    const LevelsData& d = LevelsSystem::Data();
    return {d.LevelNumber, d.LevelCount, d.LevelLoop};
}

std::string Describe(const LevelFacts& f) {
    return "level " + std::to_string(f.LevelNumber) + ", count " + std::to_string(f.LevelCount) + ", loop " +
           std::to_string(f.LevelLoop);
}

// Reports the event and asks for it to be sent now. Without an analytics service (a tool that
// installed none) the event is only logged.
void Send(const char* name, const engine::AnalyticsParams& params) {
    engine::Services* services = engine::Services::Current();
    engine::Analytics* analytics = services ? services->analytics.get() : nullptr;
    if (!analytics) {
        engine::Log::Warn(std::string("AnalyticsSystem: no analytics service; ") + name + " not reported");
        return;
    }
    // A rejected event is logged by the service with the reason.
    (void)analytics->Report(name, params);
    // The flush runs even after a rejected report. A failure ends here in the log: callers get no
    // result and nothing is retried.
    if (engine::Status s = analytics->Flush(); !s) engine::Log::Error(s.error);
}

}  // namespace

void AnalyticsSystem::Awake() {
    auto& ev = LevelsSystem::Events();
    subs_ += ev.LevelStart.Subscribe([this] { LevelStart(); });
    subs_ += ev.LevelComplete.Subscribe([this] { LevelComplete(); });
    subs_ += ev.LevelFail.Subscribe([this] { LevelFail(); });
}

void AnalyticsSystem::LevelStart() {
    const LevelFacts f = Facts();
    engine::Log::Debug("Analytics LevelStart: " + Describe(f));
    Send(kLevelStartEvent, LevelStartParams(f));
}

void AnalyticsSystem::LevelEnd(bool result) {
    const LevelFacts f = Facts();
    const LevelsData& d = LevelsSystem::Data();
    const double now = world() ? world()->time() : 0.0;
    // TimeStart has to be on the world's clock for this difference to be elapsed time.
    const int seconds = ElapsedSeconds(now, d.TimeStart);
    engine::Log::Debug("Analytics LevelEnd: " + Describe(f) + ", result " + (result ? "win" : "lose") + ", " +
                       std::to_string(seconds) + " s, progress " + std::to_string(static_cast<int>(d.Progress)));
    Send(kLevelFinishEvent, LevelFinishParams(f, result, seconds, d.Progress));
}

}  // namespace game
