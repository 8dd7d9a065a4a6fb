#include "engine/core/trace.h"
#include "engine/core/json.h"
#include "levels/levels_system.h"

namespace game {

LevelStateField& LevelStateField::operator=(LevelState s) {
    if (s != value_)
        engine::Trace::Emit("state", engine::Json{{"from", static_cast<int>(value_)}, {"to", static_cast<int>(s)}});
    value_ = s;
    return *this;
}

}  // namespace game
