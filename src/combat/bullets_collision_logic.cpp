/*
 * Carries projectile hits from a sphere cast to their effect on units, bricks, rooms, balloons and
 * bonuses. LateUpdate walks the shared projectile list, Sweep gathers one projectile's hits, and
 * CheckCollision reduces each hit to plain facts, lets DecideHit choose and calls the matching
 * handler. The CollisionTo handlers clear the projectile's IsActive, which ends its sweep.
 * Projectiles released by popped balloons wait in _addBullets until the walk is over; that list
 * and the record of popped balloons are emptied on LevelClear.
 */
#include "combat/bullets_collision_logic.h"

#include "army/units_system.h"
#include "castle/castle_system.h"
#include "combat/bullets_fly_logic.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "levels/levels_system.h"
#include "services/sound_system.h"

namespace game {

namespace {
// Seconds a projectile stuck in a brick stays there.
constexpr double kStuckLifetime = 5.0;
// Seconds before the parts a popped balloon and a taken bonus lose disappear, so the burst
// shows them breaking first.
constexpr double kBalloonRemoveDelay = 0.2;
constexpr double kBonusRemoveDelay = 0.1;
// Where an arrow sits on a brick it knocked loose, and where the brick is thrown from: the
// brick is pushed back along -x (away from a blue volley) from a point below and in front of it.
constexpr engine::Vec3 kArrowOnBrick{0, 0.2f, 0};
constexpr engine::Vec3 kBrickShift{-0.5f, 0, 0};
constexpr engine::Vec3 kBrickPushFrom{0.5f, -0.5f, 0};
constexpr engine::Vec3 kTestMarkerOffset{0.5f, 0.3f, 0};

// Turns t about its own x axis by a whole number of degrees drawn from [lo, hi).
void TiltAboutX(engine::Transform& t, int lo, int hi) {
    const float deg = static_cast<float>(engine::Random::Cosmetic().Range(lo, hi));
    // On the right of the product the tilt applies in the transform's own frame; on the left it
    // would turn about the parent's x axis.
    t.SetLocalRotation(t.localRotation() * engine::Quat::Euler(deg, 0, 0));
}

// Clearing IsActive ends the sweep in progress; the object is only deactivated, so its entry stays
// in the projectile list and later walks pass over it.
void Hide(BulletObject& bullet) {
    bullet.IsActive = false;
    bullet.gameObject().SetActive(false);
}

void DestroyAll(engine::World& w, const std::vector<engine::Ref<engine::GameObject>>& objects, double delay) {
    for (const auto& ref : objects)
        if (engine::GameObject* g = ref.get()) w.Destroy(g, delay);
}
}  // namespace

void BulletsCollisionLogic::Awake() {
    subs_ += LevelsSystem::Events().LevelClear.Subscribe([this] {
        popped_.clear();
        _addBullets.clear();
    });
}

void BulletsCollisionLogic::LateUpdate() {
    auto& list = BulletsSystem::Data().Bullets;
    // By index: a handler's subscriber (the bonus claim, the explosion) may list a projectile.
    for (size_t i = 0; i < list.size(); ++i) {
        BulletObject* b = list[i].get();
        if (!b || !b->IsActive || !b->gameObject().activeInHierarchy()) continue;
        Sweep(b);
    }
    // Appended after the walk, so a projectile freed by a popped balloon is swept from the next
    // frame on at the earliest.
    list.insert(list.end(), _addBullets.begin(), _addBullets.end());
    _addBullets.clear();
}

void BulletsCollisionLogic::Sweep(BulletObject* bullet) {
    engine::World* w = world();
    if (!w) return;
    const engine::Transform& t = bullet->gameObject().transform();
    const float d = SweepLength(bullet->ForwardStep);
    const engine::Vec3 forward = t.forward();
    // The cast starts d behind the projectile and ends at its present position, so it covers
    // ground already flown: at x = 10, heading along +x with d = 0.5, it runs from 9.5 to 10.
    w->Module<engine::PhysicsModule>().SphereCastAll(t.position() - forward * d, bullet->ProjectileRadius, forward, d,
                                                     hits_);
    for (const engine::RaycastHit& hit : hits_) {
        // An earlier hit in this loop may have spent the projectile; the remaining hits are then
        // dropped.
        if (!bullet->IsActive) break;
        if (!hit.collider) continue;  // destroyed by an earlier hit of this pass
        bullet->Hit = hit;
        bullet->HitCollider = hit.collider;
        CheckCollision(bullet);
    }
}

// Expects a balloon that is not null, since a null argument would match an entry that resolves to
// null.
bool BulletsCollisionLogic::Popped(const BalloonRef* balloon) const {
    for (const auto& r : popped_)
        if (r.get() == balloon) return true;
    return false;
}

void BulletsCollisionLogic::CheckCollision(BulletObject* bullet) {
    engine::Collider* c = bullet ? bullet->HitCollider.get() : nullptr;
    if (!c) return;
    const BulletHitTargets targets = targets_.Find(*c);
    HitFacts f;
    f.damage = bullet->ProjectileDamage;
    f.side = bullet->Side;
    Bomb* bomb = nullptr;
    // A room already blown up counts as no room at all, so the same collider can still act as a
    // unit, brick or other target.
    if (targets.room && targets.room->IsActive) {
        f.room = true;
        f.roomSide = targets.room->Side;
        // CollisionToRoom uses the bomb without a check, so the Room action is valid only when
        // carriesBomb is set.
        bomb = bullet->gameObject().GetComponentInChildren<Bomb>(true);
        f.carriesBomb = bomb != nullptr;
    }
    if (targets.unit) {
        f.unit = true;
        f.unitSide = targets.unit->Side;
    }
    if (targets.brick) {
        f.brick = true;
        f.brickDead = targets.brick->IsDead;
        f.brickSide = targets.brick->Side;
    }
    f.balloon = targets.balloon != nullptr;
    f.balloonPopped = targets.balloon && Popped(targets.balloon);
    f.bonus = targets.bonus != nullptr;

    const HitDecision decision = DecideHit(f);
    // Knocking a brick is separate from the action: the switch below still runs afterwards, even
    // though CollisionToBrick has already cleared IsActive.
    if (decision.knockBrick) CollisionToBrick(bullet, targets.brick);
    switch (decision.action) {
        case HitAction::Ignore: break;
        case HitAction::Room: CollisionToRoom(bullet, targets.room, bomb); break;
        case HitAction::Unit: CollisionToUnit(bullet, targets.unit); break;
        case HitAction::Balloon: CollisionToBalloon(bullet, targets.balloon); break;
        case HitAction::Bonus: CollisionToBonus(bullet, targets.bonus); break;
        case HitAction::Stop: BulletsFlyLogic::StopBullet(*bullet); break;
    }
}

void BulletsCollisionLogic::CollisionToUnit(BulletObject* bullet, UnitObject* unit) {
    bullet->IsActive = false;
    // The arrow sticks in a body part picked at random (the death push lands there), or in the
    // unit itself when it has none.
    engine::Transform* anchor = &unit->gameObject().transform();
    if (const UnitRef* ref = unit->Ref.get(); ref && !ref->HitPoints.empty()) {
        const auto& pick =
            ref->HitPoints[static_cast<size_t>(engine::Random::Gameplay().Range(0, static_cast<int>(ref->HitPoints.size())))];
        if (engine::Rigidbody* part = pick.get()) {
            unit->LastHitPoint = pick;
            anchor = &part->gameObject().transform();
        }
    }
    engine::Transform& t = bullet->gameObject().transform();
    // Reparenting keeps the world pose, so the arrow keeps its flight direction; its position is
    // then reset to the anchor's origin and a small tilt is added.
    t.SetParent(anchor, true);
    t.SetLocalPosition({});
    TiltAboutX(t, -20, 20);
    // Health drops before the event, so subscribers see the reduced value. It is not clamped and
    // may go below 0.
    unit->Health -= bullet->ProjectileDamage;
    BulletsSystem::Events().DamageUnit.Raise(bullet, unit);
}

void BulletsCollisionLogic::CollisionToBrick(BulletObject* bullet, BrickObject* brick) {
    bullet->IsActive = false;
    engine::Transform& bt = brick->gameObject().transform();
    engine::Transform& t = bullet->gameObject().transform();
    // The arrow is placed and parented before the brick is shifted, so it moves along with it. For
    // a brick at (3, 1, 0) the arrow sits at (3, 1.2, 0), the brick then moves to (2.5, 1, 0)
    // carrying the arrow, and the push comes from (3, 0.5, 0).
    t.SetPosition(bt.position() + kArrowOnBrick);
    TiltAboutX(t, -10, 10);
    t.SetParent(&bt, true);
    if (engine::World* w = world()) w->Destroy(&bullet->gameObject(), kStuckLifetime);
    // A brick already knocked loose still takes the arrow, but gets no second shift or push and
    // raises no BulletDamage.
    if (brick->IsDead) return;
    brick->IsDead = true;
    bt.SetPosition(bt.position() + kBrickShift);
    engine::Rigidbody* body = brick->gameObject().GetComponent<engine::Rigidbody>();
    if (!body) body = brick->gameObject().AddComponent<engine::Rigidbody>();
    const engine::Vec3 at = bt.position();
    body->AddExplosionForce(Force, at + kBrickPushFrom, Radius, 0, engine::ForceMode::Force);
    if (engine::GameObject* marker = Test.get()) marker->transform().SetPosition(at + kTestMarkerOffset);
    BulletsSystem::Events().BulletDamage.Raise(bullet);
}

void BulletsCollisionLogic::CollisionToRoom(BulletObject* bullet, RoomRef* room, Bomb* bomb) {
    bullet->IsActive = false;
    // Room and collider are switched off before the bomb goes off, so a later hit cannot set off
    // the same room again.
    room->IsActive = false;
    if (engine::Collider* c = room->gameObject().GetComponent<engine::Collider>()) c->enabled = false;
    bomb->Bricks = &room->gameObject();
    bomb->Units = room->UnitPoint;
    // Must come after bomb->Units is set, because the riders are moved under that object, and
    // before Boom, so that they are already there when the bomb goes off.
    if (bullet->ProjectileSpeed <= 0) DestroyBalloonBasket(bullet, bomb);
    bomb->Boom();
    if (engine::World* w = world()) w->Destroy(&bullet->gameObject());
}

void BulletsCollisionLogic::CollisionToBalloon(BulletObject* bullet, BalloonRef* balloon) {
    Hide(*bullet);
    // The balloon's parts outlive the pop by a short delay, so this record is what tells
    // CheckCollision that a further hit is on a popped balloon.
    popped_.emplace_back(balloon);
    PlaySoundCue(SoundCue::BalloonPop);
    if (engine::Collider* c = balloon->BalloonCollider.get()) c->enabled = false;
    if (engine::GameObject* fx = balloon->FX_Explosion.get()) fx->SetActive(true);
    if (engine::World* w = world()) DestroyAll(*w, balloon->RemoveObjects, kBalloonRemoveDelay);
    // No longer kinematic, the body is moved by the physics from here on.
    if (engine::Rigidbody* body = balloon->Body.get()) body->isKinematic = false;
    if (balloon->Bullet) _addBullets.push_back(balloon->Bullet);
}

void BulletsCollisionLogic::CollisionToBonus(BulletObject* bullet, BonusRef* bonus) {
    Hide(*bullet);
    if (engine::Collider* c = bonus->BonusCollider.get()) c->enabled = false;
    if (engine::GameObject* fx = bonus->FX_Explosion.get()) fx->SetActive(true);
    if (engine::World* w = world()) DestroyAll(*w, bonus->RemoveObjects, kBonusRemoveDelay);
    // The bonus is claimed once: a repeated hit still hides the projectile but raises nothing.
    // IsActive is cleared after the event, so subscribers still see the bonus as active.
    if (bonus->IsActive) CastleSystem::Events().TakeBonus.Raise(bonus);
    bonus->IsActive = false;
}

void BulletsCollisionLogic::DestroyBalloonBasket(BulletObject* bullet, Bomb* bomb) {
    BalloonRef* balloon = bullet->gameObject().GetComponentInParent<BalloonRef>();
    if (!balloon) return;  // a bomb thrown by a weapon, not dropped
    engine::GameObject* riders = balloon->UnitPoint.get();
    engine::GameObject* into = bomb->Units.get();
    if (riders && into) {
        // Collected first: moving a unit changes the tree being walked.
        for (UnitObject* u : riders->GetComponentsInChildren<UnitObject>())
            u->gameObject().transform().SetParent(&into->transform(), true);
    }
    // Done last, because riders still under the balloon would be destroyed with it. The balloon
    // goes even when there is no place to move riders from or to.
    if (engine::World* w = world()) w->Destroy(&balloon->gameObject());
}

}  // namespace game
