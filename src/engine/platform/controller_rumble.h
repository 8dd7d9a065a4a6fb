// Haptics on the desktop: a game-controller rumble where SDL finds a controller that can rumble.
// Installed as the device of the services' Haptics, so every played impact is also felt.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/services/haptics.h"

namespace engine {

// Motor strengths (0..65535) and length of one impact's rumble.
struct RumblePattern {
    uint16_t lowFrequency = 0;
    uint16_t highFrequency = 0;
    uint32_t durationMs = 0;
    constexpr bool operator==(const RumblePattern&) const = default;
};

// Light, medium and heavy impacts: short and soft up to longer and full strength. An unknown
// value gives an empty pattern.
RumblePattern RumbleFor(HapticImpact impact);

class ControllerRumble : public std::enable_shared_from_this<ControllerRumble> {
public:
    // Starts SDL's game-controller support. Never fails: without a controller `available()` is
    // false and impacts do nothing; a controller plugged in later is picked up on the next
    // impact.
    static std::shared_ptr<ControllerRumble> Open();
    ~ControllerRumble();
    ControllerRumble(const ControllerRumble&) = delete;
    ControllerRumble& operator=(const ControllerRumble&) = delete;

    // Whether a controller that can rumble is open now.
    bool available();
    std::string controllerName() const;
    // Returns whether a controller took the rumble.
    bool Play(HapticImpact impact);

    // Makes this the haptics' device. The haptics keep only a weak reference, so the rumble may
    // go first: impacts are then traced and not felt.
    void InstallInto(Haptics& haptics);

    // A software controller that reports its rumbles to `onRumble` (motor strengths), for
    // machines without one and for tests. Returns false when SDL cannot create it.
    bool AttachVirtualController(std::function<void(uint16_t low, uint16_t high)> onRumble);

private:
    struct Native;
    ControllerRumble();
    bool FindController();

    std::unique_ptr<Native> native_;
};

}  // namespace engine
