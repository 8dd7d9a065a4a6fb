/*
 * Checks that stronger impacts give stronger and longer rumble patterns, and that playing an
 * impact sends its pattern to a controller. The second test attaches a virtual controller whose
 * callback records both motor strengths, plays impacts through the haptics object, and compares
 * the record with what RumbleFor returns.
 */
#include <gtest/gtest.h>

#include "engine/platform/controller_rumble.h"

using engine::HapticImpact;
using engine::RumbleFor;

namespace {

TEST(RumblePatterns, GrowFromLightToHeavy) {
    const auto light = RumbleFor(HapticImpact::Light), medium = RumbleFor(HapticImpact::Medium),
               heavy = RumbleFor(HapticImpact::Heavy);
    EXPECT_LT(light.lowFrequency, medium.lowFrequency);
    EXPECT_LT(medium.lowFrequency, heavy.lowFrequency);
    EXPECT_LT(light.highFrequency, medium.highFrequency);
    EXPECT_LT(medium.highFrequency, heavy.highFrequency);
    EXPECT_LT(light.durationMs, medium.durationMs);
    EXPECT_LT(medium.durationMs, heavy.durationMs);
    EXPECT_GT(light.durationMs, 0u);
    // A value cast from outside the three impacts above must give the default-constructed pattern.
    EXPECT_EQ(RumbleFor(static_cast<HapticImpact>(42)), engine::RumblePattern{});
}

TEST(ControllerRumble, PlayedImpactsRumbleTheControllerAndDisabledOnesDoNot) {
    auto rumble = engine::ControllerRumble::Open();
    std::vector<std::pair<uint16_t, uint16_t>> felt;
    if (!rumble->AttachVirtualController([&](uint16_t lo, uint16_t hi) { felt.emplace_back(lo, hi); }))
        GTEST_SKIP() << "SDL cannot create a virtual game controller here";
    ASSERT_TRUE(rumble->available());

    engine::Haptics haptics;
    rumble->InstallInto(haptics);
    haptics.Play(HapticImpact::Heavy);
    haptics.Play(HapticImpact::Light);
    haptics.SetEnabled(false);
    haptics.Play(HapticImpact::Medium);

    const auto heavy = RumbleFor(HapticImpact::Heavy), light = RumbleFor(HapticImpact::Light);
    // The whole vector is compared, so order and count matter: Heavy, then Light, and no pair for
    // the Medium played while disabled.
    EXPECT_EQ(felt, (std::vector<std::pair<uint16_t, uint16_t>>{{heavy.lowFrequency, heavy.highFrequency},
                                                                 {light.lowFrequency, light.highFrequency}}));
    // With the rumble gone (closing the controller stops its motors) the haptics keep working,
    // traced and unfelt.
    rumble.reset();
    // Counted after the reset, so a callback made while closing cannot upset the comparison below.
    const size_t afterClose = felt.size();
    haptics.SetEnabled(true);
    EXPECT_TRUE(haptics.Play(HapticImpact::Heavy));
    EXPECT_EQ(felt.size(), afterClose);
}

}  // namespace
