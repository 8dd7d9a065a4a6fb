/*
 * Compares the current level's state with the last one noted and writes a `state` line when they
 * differ. SetState brings tracedState_ level with State, so the check at the end of the frame
 * finds nothing left to report for that change.
 */
#include "levels/level_state_trace.h"

#include "engine/core/trace.h"

namespace game {

void LevelStateTrace::EndFrame() { Check(); }

void LevelStateTrace::Check() {
    LevelObject* level = LevelsSystem::CheckInstance() ? LevelsSystem::Data().CurrentLevel.get() : nullptr;
    if (!level) return;
    if (watched_.get() != level) {
        // A newly wired level object: its state as found is the starting point.
        watched_.Reset(level);
        level->tracedState_ = level->State;
        return;
    }
    // A state that has returned to the noted value by now counts as unchanged.
    if (level->State == level->tracedState_) return;
    engine::Trace::Emit("state", engine::Json{{"from", static_cast<int>(level->tracedState_)},
                                              {"to", static_cast<int>(level->State)}});
    level->tracedState_ = level->State;
}

void LevelObject::SetState(LevelState s) {
    if (s != State)
        engine::Trace::Emit("state", engine::Json{{"from", static_cast<int>(State)}, {"to", static_cast<int>(s)}});
    State = s;
    tracedState_ = s;
}

}  // namespace game
