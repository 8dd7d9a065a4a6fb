// The pop of a blue group that appears on the merge board (bought, merged, or built with the
// castle): each new unit swells from small past its size and settles, with a burst where it
// stands. Units met outside the merge phase (the red army, the bomb carriers) appear as they are.
#pragma once

#include <vector>

#include "army/units_system.h"

namespace game {

class UnitsAppearLogic : public engine::Component {
    KF_COMPONENT(UnitsAppearLogic)
    float Seconds = 0.35f;   // length of the pop
    float Overshoot = 0.3f;  // share past full size at the top of the swell
    engine::Ref<engine::GameObject> FX_Appear;  // burst template at a new unit's feet; none for no burst
    float EffectSeconds = 2;  // seconds a burst stays before it is removed

    // Every frame (paused or not): new units of UnitsData.Units start their pop (blue ones in
    // BlueMerge), and the popping ones are scaled for this frame; a finished pop leaves the unit
    // at exactly its own scale.
    void LateUpdate() override;

    bool Popping(const UnitObject& unit) const;

private:
    struct Pop {
        engine::Ref<UnitObject> unit;
        engine::Vec3 own;  // the unit's local scale before the pop
        double start = 0;
    };
    std::vector<engine::Ref<UnitObject>> _known;  // every unit already seen, in registry order
    std::vector<Pop> _pops;
    void BeginPop(UnitObject& unit, double now);
};
BOOST_DESCRIBE_STRUCT(UnitsAppearLogic, (), (Seconds, Overshoot, FX_Appear, EffectSeconds))

}  // namespace game
