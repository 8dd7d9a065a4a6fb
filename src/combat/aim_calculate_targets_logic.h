// Target search and assignment: samples the aim's arc, measures how close each enemy unit (and,
// on blue turns, each red room and bonus) comes to it, marks the nearest candidates less a
// random share of misses, deals the marked targets out to the attackers, and gives every
// attacker the launch vector that brings its projectile to its target at the aim's elevation.
//
// Blue turns search whenever the aim's whole-degree angle or whole-percent force changes while
// the player drags; the red turn searches once, on the first frame of RedFire.
#pragma once

#include <vector>

#include "castle/castle_system.h"
#include "combat/aim_system.h"
#include "combat/target_search.h"
#include "core/hook_order.h"

namespace game {

class AimCalculateTargetsLogic : public engine::Component {
    KF_COMPONENT(AimCalculateTargetsLogic)
    KF_HOOK_ORDER(AimCalculateTargetsLogic)
public:
    // Creation: takes the aim.
    void Awake() override;
    // Every frame after all per-frame work, paused or not, after the aim input and before the
    // volley trigger: searches in BlueAimProgress on a change, forgets the last angle and force
    // in BlueFire, searches for the red side in RedFire on a change. Idle in every other state.
    void LateUpdate() override;

    // ---- search ----
    // Horizontal range of the aim from the height of startPosition, signed like its x.
    float GetDistanceToTarget(engine::Vec3 startPosition);
    // Resets the search fields of every unit, room and bonus, samples the arc from startPos and
    // marks the targets of targetSide. maxDistance is not used.
    void FindTargets(UnitSide targetSide, engine::Vec3 startPos, float maxDistance = 0);
    // Units of `side` (active ones) for one check point.
    void SetFireLineDistance(engine::Vec3 checkPoint, UnitSide side);
    // The red castle's active rooms and bonuses for one check point.
    void SetRoomDistance(engine::Vec3 checkPoint);
    void SetBonusDistance(engine::Vec3 checkPoint);
    // Picks the living candidates of `side`, nearest first, and marks all but the misses.
    void SetTargetMarker(UnitSide side);
    static int SortByFireLineDist(const UnitObject* u1, const UnitObject* u2);

    // ---- assignment ----
    void SetTargetsToUnits(UnitSide attackSide, UnitSide targetSide);
    void SetRoomTarget();
    static int SortRooms(const RoomRef* u1, const RoomRef* u2);
    void SetAimToRoom();
    void SetBonusTarget();
    static int SortBonuses(const BonusRef* u1, const BonusRef* u2);
    void SetAimToBonus();
    // The unit's BallisticVector from its TargetPoint and its weapon's fire point.
    void CalculateAimLine(UnitObject* unit);
    engine::Vec3 UnitBallisticVector(float distance, float height);

    engine::Vec3 _lastDirect;  // not used
    int _angle = 0;            // whole degrees at the last search
    int _force = 0;            // whole percent at the last search
    std::vector<engine::Vec3> _checkPoints;
    engine::Vec3 _point1, _point2, _point3, _point4;  // the last unit aim line
    std::vector<engine::Ref<UnitObject>> _targetUnits;
    std::vector<engine::Ref<RoomRef>> _targetRooms;
    std::vector<engine::Ref<BonusRef>> _targetBonuses;
    std::vector<engine::Ref<UnitObject>> _attackUnits;

private:
    // The search of one side from the given castle reference point; false when it is missing.
    bool Search(UnitSide attackSide, UnitSide targetSide, const engine::Ref<engine::GameObject>& castle);
    bool Changed();
    const AimPreset* Preset() const;
    engine::Vec3 RangePoint(const UnitObject& unit) const;

    engine::Ref<AimObject> _aim;
    // Reused between searches so a search allocates nothing once warm.
    CheckPoints _arc;
    std::vector<engine::Ref<UnitObject>> _targets;
    std::vector<float> _attackerDamage, _targetHealth, _booked;
    std::vector<int> _targetOf;
    bool _reportedMissingCastle = false;
    bool _reportedMissingFirePoint = false;
};
BOOST_DESCRIBE_STRUCT(AimCalculateTargetsLogic, (), ())

}  // namespace game
