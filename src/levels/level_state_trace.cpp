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
        last_ = level->State;
        return;
    }
    if (level->State == last_) return;
    engine::Trace::Emit("state", engine::Json{{"from", static_cast<int>(last_)}, {"to", static_cast<int>(level->State)}});
    last_ = level->State;
}

}  // namespace game
