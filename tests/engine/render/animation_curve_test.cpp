/*
 * Evaluates animation curves built from presets, from keys and from JSON, and compares them with
 * values worked out by hand. The helpers build the curves, the table pairs each with a time and an
 * expected value, and one parameterised test runs all the rows. A last test reads a curve through
 * the field reader and checks what Problem() says about bad ones.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/type_record.h"
#include "engine/render/animation_curve.h"

namespace engine {
namespace {

struct CurveCase {
    const char* name;
    AnimationCurve curve;
    float t;
    float expected;
};
// gtest finds this overload by argument lookup and prints the case's name instead of the raw bytes
// of the struct.
void PrintTo(const CurveCase& c, std::ostream* os) { *os << c.name; }


// The name is stored unchecked, so an unknown preset can be built too; it shows up in Evaluate as
// 0 and in Problem() as a message.
AnimationCurve Preset(const char* p) {
    AnimationCurve c;
    c.preset = p;
    return c;
}

// Overshoot: 0 -> 1 leaving with slope 4 and arriving flat.
AnimationCurve Overshoot() {
    AnimationCurve c;
    c.keys = {{0, 0, 0, 4}, {1, 1, 0, 0}};
    return c;
}

// Three keys given out of order; the middle one at (0.5, 2) with zero slopes.
AnimationCurve Hill() {
    AnimationCurve c;
    c.keys = {{1, 0, 0, 0}, {0, 0, 0, 0}, {0.5f, 2, 0, 0}};
    return c;
}

// An infinite outgoing slope turns the segment into a step: it holds 3 until the time reaches the
// next key, then reads 7.
AnimationCurve Step() {
    AnimationCurve c;
    c.keys = {{0, 3, 0, INFINITY}, {1, 7, 0, 0}};
    return c;
}

class CurveTable : public ::testing::TestWithParam<CurveCase> {};

TEST_P(CurveTable, Evaluates) {
    const auto& c = GetParam();
    EXPECT_NEAR(c.curve.Evaluate(c.t), c.expected, 1e-5f) << c.name << " at " << c.t;
}

// Scaled curves map the time to s first: at 2.5 between 1 and 3, s = 0.75, giving 10 + 0.75 * 10 =
// 17.5. The ease at 1.5 of 2 also has s = 0.75, and 3s^2 - 2s^3 = 0.84375. Case names become test
// names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, CurveTable,
    ::testing::Values(
        CurveCase{"linear_mid", Preset("linear"), 0.25f, 0.25f},
        CurveCase{"linear_clamped_low", Preset("linear"), -3, 0},
        CurveCase{"linear_clamped_high", Preset("linear"), 7, 1},
        CurveCase{"easeInOut_mid", Preset("easeInOut"), 0.5f, 0.5f},
        CurveCase{"easeInOut_quarter", Preset("easeInOut"), 0.25f, 0.15625f},  // 3t^2 - 2t^3
        CurveCase{"easeIn_quarter", Preset("easeIn"), 0.25f, 0.0625f},         // t^2
        CurveCase{"easeOut_quarter", Preset("easeOut"), 0.25f, 0.4375f},       // 1 - (1-t)^2
        CurveCase{"constant", Preset("constant"), 0.3f, 1},
        CurveCase{"unknown_preset_reads_zero", Preset("bouncy"), 0.5f, 0},
        CurveCase{"no_keys_reads_zero", AnimationCurve{}, 0.5f, 0},
        CurveCase{"scaled_linear", AnimationCurve::Linear(1, 10, 3, 20), 2.5f, 17.5f},
        CurveCase{"scaled_ease", AnimationCurve::EaseInOut(0, 0, 2, 4), 1.5f, 4 * 0.84375f},
        // h10(s) * 4 + h01(s) at s = 0.5: 0.125 * 4 + 0.5
        CurveCase{"tangent_overshoot", Overshoot(), 0.5f, 1.0f},
        CurveCase{"unsorted_keys_peak", Hill(), 0.5f, 2},
        CurveCase{"unsorted_keys_flank", Hill(), 0.75f, 1},
        CurveCase{"step_holds_left_value", Step(), 0.99f, 3},
        CurveCase{"step_reaches_right_key", Step(), 1, 7},
        CurveCase{"nan_time_reads_first_key", Preset("linear"), NAN, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AnimationCurve, AuthoredAsKeysOrPresetAndChecked) {
    AnimationCurve c;
    JsonReader r;
    // The JSON leaves the slopes out, so they keep their defaults; halfway between 1 and 3 the
    // curve then reads 2.
    ReadFields(c, Json::parse(R"({"keys": [{"time": 0, "value": 1}, {"time": 2, "value": 3}]})"), r);
    ASSERT_TRUE(r.errors.empty()) << r.errors[0];
    EXPECT_FLOAT_EQ(c.Evaluate(1), 2.0f) << "flat tangents: symmetric ease";
    EXPECT_EQ(c.Problem(), "");
    EXPECT_NE(Preset("bouncy").Problem().find("unknown curve preset 'bouncy'"), std::string::npos);
    c.keys[1].value = NAN;
    EXPECT_NE(c.Problem(), "");
}

}  // namespace
}  // namespace engine
