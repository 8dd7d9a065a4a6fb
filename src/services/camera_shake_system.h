// The camera shake feature: hits and blasts kick the game camera (CameraShakeEvents.Shake with a
// strength from 0 to 1, tuned in the content that raises it) and CameraShakeLogic moves the
// camera about its place for the moment the kick lasts.
#pragma once

#include "core/feature.h"
#include "engine/core/slot.h"

namespace game {

class CameraShakeSettings : public engine::Asset {
    KF_ASSET(CameraShakeSettings)
    // World units the camera moves at full trauma (a blast); a bolt's kick of 0.4 moves it
    // 0.16 of this. The view is about 20 units high, so 0.4 is 2 percent of the screen.
    float MaxOffset = 0.4f;
    // Wobbles per second: fast enough to read as a jolt, not a sway.
    float Frequency = 18;
    // Trauma lost per second: a full blast settles in half a second.
    float Decay = 2;
};
BOOST_DESCRIBE_STRUCT(CameraShakeSettings, (), (MaxOffset, Frequency, Decay))

struct CameraShakeData {
    KF_RECORD(CameraShakeData)
    float Trauma = 0;  // current shake level, 0 (still) to 1 (a full blast)
};
BOOST_DESCRIBE_STRUCT(CameraShakeData, (), (Trauma))

struct CameraShakeEvents {
    // A kick of the given strength (0 to 1) added to the current shake.
    engine::Slot<void(float)> Shake{"CameraShakeEvents.Shake"};
};

KF_FEATURE_SYSTEM(CameraShake)

}  // namespace game
