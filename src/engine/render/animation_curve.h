// Easing curves authored as key lists (or a named preset): value over time with cubic Hermite
// segments between keys and the end values held outside the keys' time range.
//
// Content: {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 0}, ...]} or
// {"preset": "easeInOut"}. Keys take precedence over the preset.
#pragma once

#include <string>
#include <vector>

#include "engine/core/reflect.h"

namespace engine {

struct Keyframe {
    KF_RECORD(Keyframe)
    float time = 0;
    float value = 0;
    // Slopes (value per second) arriving at and leaving the key. A non-finite slope holds the
    // segment at its left key's value (a step).
    float inTangent = 0;
    float outTangent = 0;
};
BOOST_DESCRIBE_STRUCT(Keyframe, (), (time, value, inTangent, outTangent))

struct AnimationCurve {
    KF_RECORD(AnimationCurve)
    // "linear", "easeIn", "easeOut", "easeInOut" (each from (0, 0) to (1, 1)), "constant" (1);
    // used when there are no keys. Empty: the curve reads 0.
    std::string preset;
    std::vector<Keyframe> keys;

    // Keys need not be sorted; NaN time reads the first key's value.
    float Evaluate(float time) const;

    static AnimationCurve Linear(float t0 = 0, float v0 = 0, float t1 = 1, float v1 = 1);
    static AnimationCurve EaseInOut(float t0 = 0, float v0 = 0, float t1 = 1, float v1 = 1);
    static AnimationCurve Constant(float t0, float t1, float value);
    // Keys of a preset (empty for an unknown name).
    static std::vector<Keyframe> PresetKeys(const std::string& name);
    // "" when the curve can be evaluated as authored, else what is wrong with it.
    std::string Problem() const;
};
BOOST_DESCRIBE_STRUCT(AnimationCurve, (), (preset, keys))

}  // namespace engine
