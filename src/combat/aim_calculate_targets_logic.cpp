/*
 * Searches for what the current shot would pass near and turns the result into a launch vector per
 * shooter. When the whole-number angle or force changes, a search samples the arc, stores in each
 * unit, red room and red bonus its closest approach, and marks those near enough. Marked units are
 * then dealt out to the attackers; after a blue search, bomb carriers may be aimed at rooms and
 * one spare attacker at a bonus. The steps hand results on through the units' own fields and the
 * member lists, so their order matters.
 */
#include "combat/aim_calculate_targets_logic.h"

#include <algorithm>

#include "combat/aim_math.h"
#include "combat/weapons_system.h"
#include "core/tools.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "levels/levels_system.h"

namespace game {

namespace {
// The aim point above a unit's, room's or bonus's origin.
constexpr engine::Vec3 kAimLift{0, kAimPointLift, 0};

// False when no level is current, so no state-driven search runs then.
bool In(LevelState s) {
    const LevelObject* level = LevelsSystem::Data().CurrentLevel.get();
    return level && level->State == s;
}

// Distances are measured in the XY plane; depth is dropped, so units standing at different z
// compare alike.
engine::Vec2 Flat(engine::Vec3 p) { return {p.x, p.y}; }
engine::Vec2 AimPointOf(const engine::Component& c) { return Flat(c.transform().position() + kAimLift); }

// A missing weapon, preset or bullet counts as damage 0, which keeps the damage list the same
// length as the attacker list.
float BulletDamage(const UnitObject& unit) {
    const WeaponObject* w = unit.Weapon.get();
    if (!w || !w->Preset || !w->Preset->Bullet) return 0;
    return w->Preset->Bullet->Damage;
}

template <class T>
int CompareDist(const T* a, const T* b) {
    return a->FireLineDist > b->FireLineDist ? 1 : (a->FireLineDist < b->FireLineDist ? -1 : 0);
}
// Entries must not be null, since the comparison reads them directly; the callers filter first.
// The sort is not stable, so equal distances may come out in either order.
template <class T>
void SortNearestFirst(std::vector<engine::Ref<T>>& list) {
    std::sort(list.begin(), list.end(), [](const engine::Ref<T>& a, const engine::Ref<T>& b) {
        return CompareDist(a.get(), b.get()) < 0;
    });
}

CastleObject* RedCastle() { return CastleSystem::Data().RedCastle.get(); }

// Rooms and bonuses: every active one that comes within the radius (distance(aim point) below
// it) takes the nearer distance and is marked.
template <class List, class Distance>
void MarkNear(List& list, float radius, Distance distance) {
    for (auto& ref : list) {
        auto* x = ref.get();
        if (!x || !x->IsActive) continue;
        const float d = distance(AimPointOf(*x));
        // The second test keeps the minimum over repeated calls. With radius 2, distances 1.5 and
        // then 1.8 leave 1.5; a distance of exactly 2 marks nothing.
        if (d < radius && d < x->FireLineDist) {
            x->FireLineDist = d;
            x->IsTarget = true;
        }
    }
}
}  // namespace

void AimCalculateTargetsLogic::Awake() { _aim = AimSystem::Data().Aim; }

// Null when either the aim or its preset is missing; the methods that need the preset test this
// one result.
const AimPreset* AimCalculateTargetsLogic::Preset() const {
    const AimObject* aim = _aim.get();
    return aim ? aim->Preset.get() : nullptr;
}

// Compares whole numbers, so a drag from 45.2 to 45.9 starts no search while reaching 46.0 does.
// It also stores the new values, so a second call in the same frame returns false; call it only
// when a search will follow.
bool AimCalculateTargetsLogic::Changed() {
    const AimObject* aim = _aim.get();
    const int a = engine::TruncToInt(aim->Angle);
    const int f = engine::TruncToInt(aim->Force);
    if (a == _angle && f == _force) return false;
    _angle = a;
    _force = f;
    return true;
}

void AimCalculateTargetsLogic::LateUpdate() {
    if (!_aim || !Preset()) return;
    if (In(LevelState::BlueAimReady)) return;
    if (In(LevelState::BlueAimProgress) && Changed()) {
        if (Search(UnitSide::Blue, UnitSide::Red, _aim->CastleBlue)) {
            const CastleObject* blue = CastleSystem::Data().BlueCastle.get();
            // The first carrier decides for all of them: if it is missing or inactive, no carrier
            // is aimed at a room in this search.
            if (blue && !blue->UnitsWithBomb.empty() && blue->UnitsWithBomb[0] && blue->UnitsWithBomb[0]->IsActive) {
                SetRoomTarget();
                SetAimToRoom();
            }
            // Has to follow the search, because it picks from the attacker list and looks for one
            // that was dealt no unit.
            SetBonusTarget();
            SetAimToBonus();
        }
    }
    // Forgets the blue shot, so a red shot with the same whole angle and force, say 45 and 20
    // after 45 and 20, still counts as changed.
    if (In(LevelState::BlueFire)) {
        _angle = 0;
        _force = 0;
    }
    if (In(LevelState::RedFire) && Changed()) Search(UnitSide::Red, UnitSide::Blue, _aim->CastleRed);
}

// Runs one full search from the attacker's castle and returns false if a castle is missing, which
// also skips the room and bonus steps. The error is logged once, not at each change of the aim.
bool AimCalculateTargetsLogic::Search(UnitSide attackSide, UnitSide targetSide,
                                      const engine::Ref<engine::GameObject>& castle) {
    if (!castle || !_aim->CastleBlue || !_aim->CastleRed) {
        if (!_reportedMissingCastle)
            engine::Log::Error("target search: the aim's CastleBlue or CastleRed is not set; no targets are searched");
        _reportedMissingCastle = true;
        return false;
    }
    const engine::Vec3 start = castle->transform().position();
    // Set before targets are dealt, because attackers left without one aim at their own position
    // shifted by this distance.
    _aim->Distance = GetDistanceToTarget(start);
    FindTargets(targetSide, start);
    SetTargetsToUnits(attackSide, targetSide);
    return true;
}

// Uses the height of the start position as well as the launch vector; 0 without an aim or preset.
float AimCalculateTargetsLogic::GetDistanceToTarget(engine::Vec3 startPosition) {
    const AimPreset* p = Preset();
    if (!_aim || !p) return 0;
    return RangeToGround(_aim->BallisticVector, p->Gravity, startPosition.y);
}

// Fills in closest approaches and target marks for one side. The reset covers the units of both
// sides, so marks, dealt targets and booked damage of the previous search cannot leak into this
// one.
void AimCalculateTargetsLogic::FindTargets(UnitSide targetSide, engine::Vec3 startPos, float /*maxDistance*/) {
    const AimPreset* p = Preset();
    if (!_aim || !p || !_aim->CastleBlue || !_aim->CastleRed) return;
    const float radius = p->RadiusAiming;
    _checkPoints.clear();
    for (auto& ref : UnitsSystem::Data().Units) {
        UnitObject* u = ref.get();
        if (!u) continue;
        // The radius itself stands for "not reached": later tests ask for a strictly smaller
        // value, so a unit the arc never comes near fails them.
        u->FireLineDist = radius;
        u->TargetPoint = {};
        u->TargetUnit.Reset();
        u->IsTarget = false;
        u->InputDamage = 0;
    }
    CastleObject* red = RedCastle();
    if (red) {
        for (auto& r : red->Rooms)
            if (RoomRef* room = r.get()) room->FireLineDist = radius, room->IsTarget = false;
        for (auto& b : red->Bonuses)
            if (BonusRef* bonus = b.get()) bonus->FireLineDist = radius, bonus->IsTarget = false;
    }

    // The sampling value is a quarter of the aiming radius, so it scales with the preset instead
    // of being fixed.
    SampleArc(startPos, _aim->BallisticVector, p->Gravity, p->StartTimeStamp, radius * 0.25f,
              _aim->CastleBlue->transform().position().y, _aim->CastleRed->transform().position().y, _arc);
    for (const engine::Vec2& c : _arc.points) _checkPoints.push_back({c.x, c.y, 0});

    // Each one's closest approach over the whole arc: the same minimum as walking the check
    // points one by one (SetFireLineDistance), from the few within reach of it.
    for (auto& ref : UnitsSystem::Data().Units) {
        UnitObject* u = ref.get();
        if (u && u->Side == targetSide && u->IsActive)
            u->FireLineDist = std::min(u->FireLineDist, FireLineDistance(_arc, AimPointOf(*u), radius));
    }
    // Rooms and bonuses are targets on the red castle only; a red attack searches units alone.
    if (targetSide == UnitSide::Red && red) {
        MarkNear(red->Rooms, radius, [&](engine::Vec2 p) { return FireLineDistance(_arc, p, radius); });
        MarkNear(red->Bonuses, radius, [&](engine::Vec2 p) { return FireLineDistance(_arc, p, radius); });
    }
    SetTargetMarker(targetSide);
}

// Folds a single check point into the stored distances, keeping the smaller one. It relies on the
// distances having been reset to the radius beforehand.
void AimCalculateTargetsLogic::SetFireLineDistance(engine::Vec3 checkPoint, UnitSide side) {
    const AimPreset* p = Preset();
    if (!p) return;
    for (auto& ref : UnitsSystem::Data().Units) {
        UnitObject* u = ref.get();
        if (!u || u->Side != side || !u->IsActive) continue;
        const float d = (AimPointOf(*u) - Flat(checkPoint)).Length();
        if (d < p->RadiusAiming && d < u->FireLineDist) u->FireLineDist = d;
    }
}

void AimCalculateTargetsLogic::SetRoomDistance(engine::Vec3 checkPoint) {
    if (const AimPreset* p = Preset())
        if (CastleObject* red = RedCastle())
            MarkNear(red->Rooms, p->RadiusAiming, [&](engine::Vec2 a) { return (a - Flat(checkPoint)).Length(); });
}

void AimCalculateTargetsLogic::SetBonusDistance(engine::Vec3 checkPoint) {
    if (const AimPreset* p = Preset())
        if (CastleObject* red = RedCastle())
            MarkNear(red->Bonuses, p->RadiusAiming, [&](engine::Vec2 a) { return (a - Flat(checkPoint)).Length(); });
}

int AimCalculateTargetsLogic::SortByFireLineDist(const UnitObject* u1, const UnitObject* u2) {
    return CompareDist(u1, u2);
}
int AimCalculateTargetsLogic::SortRooms(const RoomRef* u1, const RoomRef* u2) { return CompareDist(u1, u2); }
int AimCalculateTargetsLogic::SortBonuses(const BonusRef* u1, const BonusRef* u2) { return CompareDist(u1, u2); }

// Marks the nearest candidates, their number lowered or not by the random draws given to the count
// rule. Inactive units drop out because their distance still equals the radius.
void AimCalculateTargetsLogic::SetTargetMarker(UnitSide side) {
    const AimPreset* p = Preset();
    if (!p) return;
    _targetUnits.clear();
    for (auto& ref : UnitsSystem::Data().Units) {
        const UnitObject* u = ref.get();
        if (u && u->Side == side && u->FireLineDist < p->RadiusAiming && u->Health > 0) _targetUnits.push_back(ref);
    }
    SortNearestFirst(_targetUnits);
    const int n = static_cast<int>(_targetUnits.size());
    engine::RandomStream& random = engine::Random::Gameplay();
    // Separate statements fix the order of the draws. A blue attack takes two and a red attack one
    // from the shared gameplay stream, so changing that shifts the later draws.
    const float r1 = random.Range(0.0f, p->RandomMiss);
    const float r2 = side == UnitSide::Red ? random.Range(0.0f, p->RandomMiss) : 0.0f;
    const int k = MarkedCount(n, side, r1, r2);
    // The count must not exceed the list length, as the index is not checked here.
    for (int i = 0; i < k; ++i) _targetUnits[i]->IsTarget = true;
}

// Moves the unit's own position along x by the range of the shared shot, so untargeted shooters
// keep their spacing.
engine::Vec3 AimCalculateTargetsLogic::RangePoint(const UnitObject& unit) const {
    return unit.transform().position() + engine::Vec3{_aim ? _aim->Distance : 0, 0, 0};
}

// Deals the marked targets to the attackers. Both lists are shuffled first, so the pairing does
// not follow registry order; the damage, health and booking lists run parallel to them by index
// and must be filled after the shuffles.
void AimCalculateTargetsLogic::SetTargetsToUnits(UnitSide attackSide, UnitSide targetSide) {
    const auto& units = UnitsSystem::Data().Units;
    _targets.clear();
    _attackUnits.clear();
    for (auto& ref : units) {
        const UnitObject* u = ref.get();
        if (u && u->Side == targetSide && u->IsTarget && u->Health > 0) _targets.push_back(ref);
    }
    Tools::RandomizeList(_targets);
    // Dead attackers still listed are dealt targets like the others; the volley trigger does
    // not arm their weapons.
    for (auto& ref : units)
        if (const UnitObject* u = ref.get(); u && u->Side == attackSide) _attackUnits.push_back(ref);
    Tools::RandomizeList(_attackUnits);

    _attackerDamage.clear();
    for (auto& a : _attackUnits) _attackerDamage.push_back(BulletDamage(*a));
    _targetHealth.clear();
    _booked.clear();
    for (auto& t : _targets) {
        _targetHealth.push_back(t->Health);
        _booked.push_back(t->InputDamage);
    }
    // -1 means no target; other values index the shuffled target list.
    _targetOf.assign(_attackUnits.size(), -1);
    AssignTargets(_attackerDamage, _targetHealth, _booked, _targetOf, engine::Random::Gameplay());

    for (size_t i = 0; i < _targets.size(); ++i) _targets[i]->InputDamage = _booked[i];
    for (size_t a = 0; a < _attackUnits.size(); ++a) {
        UnitObject* attacker = _attackUnits[a].get();
        attacker->TargetUnit.Reset();
        // The fallback is written first and replaced below when a target was dealt, so each
        // attacker has a point before its line is computed.
        attacker->TargetPoint = RangePoint(*attacker);
        if (_targetOf[a] >= 0) {
            UnitObject* t = _targets[_targetOf[a]].get();
            attacker->TargetUnit.Reset(t);
            attacker->TargetPoint = t->transform().position() + kAimLift;
        }
        CalculateAimLine(attacker);
    }
}

namespace {
// The entries of `from` marked by the search, nearest first.
template <class T>
void MarkedNearestFirst(const std::vector<engine::Ref<T>>& from, std::vector<engine::Ref<T>>& out) {
    // Reads the marks left by the last target search, so it is meaningful only after one.
    out.clear();
    for (auto& x : from)
        if (x && x->IsTarget) out.push_back(x);
    SortNearestFirst(out);
}
}  // namespace

void AimCalculateTargetsLogic::SetRoomTarget() {
    _targetRooms.clear();
    if (CastleObject* red = RedCastle()) MarkedNearestFirst(red->Rooms, _targetRooms);
}

// Pairs carriers with rooms by index, nearest room first. With three carriers and two rooms, the
// first two get a room each and the third aims at its range point.
void AimCalculateTargetsLogic::SetAimToRoom() {
    CastleObject* blue = CastleSystem::Data().BlueCastle.get();
    if (!blue) return;
    auto& bombers = blue->UnitsWithBomb;
    // A zero vector marks a carrier as not yet aimed; without this clearing, the last loop would
    // take an old vector for a fresh one.
    for (auto& b : bombers)
        if (b) b->BallisticVector = {};
    for (size_t i = 0; i < _targetRooms.size() && i < bombers.size(); ++i) {
        UnitObject* bomber = bombers[i].get();
        if (!bomber) continue;
        bomber->TargetPoint = _targetRooms[i]->transform().position() + kAimLift;
        CalculateAimLine(bomber);
    }
    for (auto& b : bombers) {
        UnitObject* bomber = b.get();
        if (!bomber || !engine::Approx(bomber->BallisticVector, {})) continue;
        bomber->TargetPoint = RangePoint(*bomber);
        CalculateAimLine(bomber);
    }
}

void AimCalculateTargetsLogic::SetBonusTarget() {
    _targetBonuses.clear();
    if (CastleObject* red = RedCastle()) MarkedNearestFirst(red->Bonuses, _targetBonuses);
}

// Only the nearest bonus is used, and only the first attacker in shuffled order without a target
// unit is sent to it; when all have one, the bonus is left alone.
void AimCalculateTargetsLogic::SetAimToBonus() {
    if (_targetBonuses.empty()) return;
    for (auto& ref : _attackUnits) {
        UnitObject* u = ref.get();
        if (!u || u->TargetUnit) continue;
        u->TargetPoint = _targetBonuses[0]->transform().position() + kAimLift;
        CalculateAimLine(u);
        return;
    }
}

// Expects the target point to be set already. It computes the line from the weapon's fire point,
// then overwrites both the target point and the launch vector with the result.
void AimCalculateTargetsLogic::CalculateAimLine(UnitObject* unit) {
    const AimPreset* p = Preset();
    if (!unit || !p) return;
    const WeaponObject* w = unit->Weapon.get();
    const WeaponRef* ref = w ? w->Ref.get() : nullptr;
    const engine::GameObject* fire = ref ? ref->FirePoint.get() : nullptr;
    // Without a fire point the old vector stays; for a carrier just cleared that means zero. One
    // flag covers all units, so only the first such unit is named in the log.
    if (!fire) {
        if (!_reportedMissingFirePoint)
            engine::Log::Error("target assignment: unit " + unit->gameObject().name +
                               " has no weapon with a FirePoint; its launch vector is left as it was");
        _reportedMissingFirePoint = true;
        return;
    }
    const AimLine line = UnitAimLine(fire->transform().position(), unit->TargetPoint, _aim->BallisticVector, p->Gravity);
    unit->TargetPoint = line.target;
    // These four points describe the latest line only; each call replaces them.
    _point1 = line.fire;
    _point2 = line.target;
    _point3 = line.fireGround;
    _point4 = line.targetGround;
    unit->BallisticVector = line.vector;
}

// Derives a vector for a given distance and height from the shared shot; zero when the aim or its
// preset is missing.
engine::Vec3 AimCalculateTargetsLogic::UnitBallisticVector(float distance, float height) {
    const AimPreset* p = Preset();
    if (!_aim || !p) return {};
    return UnitLaunchVector(_aim->BallisticVector, p->Gravity, distance, height);
}

}  // namespace game
