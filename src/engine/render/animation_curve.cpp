/*
 * Evaluates a curve by finding the two keys around a time and joining them with a cubic Hermite
 * segment. `Evaluate` picks the authored or preset keys, puts them in time order if needed and
 * passes them to `EvaluateSorted`. The factory methods only fill in keys and slopes for that same
 * path. Nothing is cached, so edited keys count from the next call.
 */
#include "engine/render/animation_curve.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float EvaluateSorted(const std::vector<Keyframe>& k, float t) {
    if (k.empty()) return 0;
    // With keys in order, the two end checks leave only times strictly inside the range, so the
    // search below always has a key on both sides.
    if (std::isnan(t) || t <= k.front().time) return k.front().value;
    if (t >= k.back().time) return k.back().value;
    // First key strictly after t.
    auto it = std::upper_bound(k.begin(), k.end(), t, [](float v, const Keyframe& key) { return v < key.time; });
    const Keyframe& a = *(it - 1);
    const Keyframe& b = *it;
    float dt = b.time - a.time;
    if (!(dt > 0)) return b.value;
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    float s = (t - a.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    // Slopes are per unit of time, so dt scales them to the segment. Keys (0, 0) and (2, 4) with
    // slopes 2 give, at t = 1, s = 0.5 and 0 + 0.5 + 2 - 0.5 = 2.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

bool ByTime(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

}  // namespace

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) {
        if (preset.empty()) return 0;
        return EvaluateSorted(PresetKeys(preset), time);
    }
    if (std::is_sorted(keys.begin(), keys.end(), ByTime)) return EvaluateSorted(keys, time);
    std::vector<Keyframe> sorted = keys;
    // Stable, so keys sharing a time keep their authored order and the last of them starts the
    // next segment.
    std::stable_sort(sorted.begin(), sorted.end(), ByTime);
    return EvaluateSorted(sorted, time);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    AnimationCurve c;
    c.keys = {{t0, v0, slope, slope}, {t1, v1, slope, slope}};
    return c;
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    AnimationCurve c;
    c.keys = {{t0, v0, 0, 0}, {t1, v1, 0, 0}};
    return c;
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    AnimationCurve c;
    c.keys = {{t0, value, 0, 0}, {t1, value, 0, 0}};
    return c;
}

std::vector<Keyframe> AnimationCurve::PresetKeys(const std::string& name) {
    // Hermite end slopes: 0 and 2 give t^2 (ease in), 2 and 0 give 1 - (1 - t)^2 (ease out).
    if (name == "linear") return {{0, 0, 1, 1}, {1, 1, 1, 1}};
    if (name == "easeInOut") return {{0, 0, 0, 0}, {1, 1, 0, 0}};
    if (name == "easeIn") return {{0, 0, 0, 0}, {1, 1, 2, 2}};
    if (name == "easeOut") return {{0, 0, 2, 2}, {1, 1, 0, 0}};
    if (name == "constant") return {{0, 1, 0, 0}, {1, 1, 0, 0}};
    return {};
}

std::string AnimationCurve::Problem() const {
    if (keys.empty() && !preset.empty() && PresetKeys(preset).empty())
        return "unknown curve preset '" + preset + "' (expected linear, easeIn, easeOut, easeInOut or constant)";
    for (size_t i = 0; i < keys.size(); ++i)
        if (!std::isfinite(keys[i].time) || !std::isfinite(keys[i].value))
            return "keys[" + std::to_string(i) + "]: time and value must be finite";
    return "";
}

}  // namespace engine
