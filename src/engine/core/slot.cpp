/*
 * Emits an "event" trace line naming the raised slot, when event lines are enabled.
 */
#include "engine/core/slot.h"
#include "engine/core/json.h"

#include "engine/core/trace.h"

namespace engine::slot_detail {

void TraceRaise(const char* name) {
    if (Trace::EventsEnabled()) Trace::Emit("event", Json{{"name", name}});
}

}  // namespace engine::slot_detail
