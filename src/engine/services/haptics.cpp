/*
 * Names an impact, traces the request, and passes it to the device callback if one is set.
 */
#include "engine/services/haptics.h"

#include "engine/core/json.h"
#include "engine/core/trace.h"

namespace engine {

std::string_view HapticImpactName(HapticImpact impact) {
    switch (impact) {
        case HapticImpact::Light: return "light";
        case HapticImpact::Medium: return "medium";
        case HapticImpact::Heavy: return "heavy";
    }
    return "unknown";
}

bool Haptics::Play(HapticImpact impact) {
    const std::string_view name = HapticImpactName(impact);
    // The fallback name doubles as the validity test, so an enumerator without its own case would
    // be traced but never played.
    const bool played = enabled_ && name != "unknown";
    Trace::Emit("haptic", Json{{"request", name}, {"played", played}});
    if (played && device_) device_(impact);
    return played;
}

}  // namespace engine
