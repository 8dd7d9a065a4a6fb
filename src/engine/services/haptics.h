// Haptics: light, medium or heavy impact.
//
// Every request is a `haptic` trace line (request "light"/"medium"/"heavy", played) whether or
// not a device is attached, so headless runs show what a phone would have felt. A device
// callback (a game-controller rumble, installed by the window backend) is optional.
#pragma once

#include <functional>
#include <string_view>
#include <utility>

namespace engine {

enum class HapticImpact { Light, Medium, Heavy };

// "light", "medium", "heavy"; "unknown" for a value outside the enumeration.
std::string_view HapticImpactName(HapticImpact impact);

class Haptics {
public:
    using Device = std::function<void(HapticImpact)>;

    // Returns whether the impact was played: false while disabled or for an unknown value.
    bool Play(HapticImpact impact);
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool Enabled() const { return enabled_; }
    void SetDevice(Device device) { device_ = std::move(device); }

private:
    bool enabled_ = true;
    Device device_;
};

}  // namespace engine
