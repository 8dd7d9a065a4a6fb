// A small battle world for the projectile tests: the castle world's singletons plus the
// bullets and aim features, a ground, and helpers that make shooters, projectiles and the
// things they hit. Projectiles placed by hand are given a facing and a last step, so the
// collision pass sweeps exactly where a test wants it to.
#pragma once

#include <map>
#include <string>

#include "castle/bomb.h"
#include "combat/aim_system.h"
#include "combat/bullets_collision_logic.h"
#include "combat/bullets_create_logic.h"
#include "combat/bullets_fly_logic.h"
#include "combat/bullets_system.h"
#include "combat/bullets_vibration.h"
#include "engine/physics/physics.h"
#include "test_castle_world.h"

namespace kf_bullets_test {

using engine::AssetPtr;
using engine::GameObject;
using engine::Vec3;
using game::UnitSide;
using kf_castle_test::ErrorCapture;

class BulletsWorld : public kf_castle_test::CastleWorld {
protected:
    AssetPtr<game::AimPreset> aimPreset = std::make_shared<game::AimPreset>();
    game::AimObject* aim = nullptr;

    BulletsWorld() {
        systems->AddComponent<game::BulletsSystem>();
        systems->AddComponent<game::AimSystem>();
        aimPreset->Gravity = 10;
        aim = world.CreateObject("Aim")->AddComponent<game::AimObject>();
        aim->Preset = aimPreset;
        game::AimSystem::Data().Aim = aim;
    }

    std::vector<engine::Ref<game::BulletObject>>& Bullets() { return game::BulletsSystem::Data().Bullets; }

    static AssetPtr<game::BulletPreset> BulletKind(float radius, float speed, float damage = 20) {
        auto p = std::make_shared<game::BulletPreset>();
        p->Radius = radius;
        p->FlySpeed = speed;
        p->Damage = damage;
        return p;
    }

    // A unit at `pos` whose weapon (fire point 1 above the unit, facing +x) shoots `bullet`
    // (and `bomb` when its Bomb flag is set), registered and with its launch vector set.
    game::WeaponObject* Shooter(Vec3 pos, UnitSide side, AssetPtr<game::BulletPreset> bullet,
                                AssetPtr<game::BulletPreset> bomb = nullptr, float damage = 35) {
        GameObject* g = world.CreateObject("Shooter");
        g->transform().SetPosition(pos);
        auto* u = g->AddComponent<game::UnitObject>();
        u->Side = side;
        u->IsActive = true;
        u->Damage = damage;
        u->BallisticVector = {10, 10, 0};
        GameObject* wg = Child(g, "Weapon");
        auto* w = wg->AddComponent<game::WeaponObject>();
        auto* ref = wg->AddComponent<game::WeaponRef>();
        GameObject* fire = Child(wg, "FirePoint", {0, 1, 0});
        fire->transform().SetLocalEulerAngles({0, 90, 0});
        ref->FirePoint = fire;
        auto kind = std::make_shared<game::WeaponPreset>();
        kind->Bullet = std::move(bullet);
        kind->BulletBomb = std::move(bomb);
        kind->AttackRange = 50;
        w->Preset = kind;
        w->Ref = ref;
        w->unitOwner = u;
        u->Weapon = w;
        game::WeaponsSystem::Data().Weapons.emplace_back(w);
        return w;
    }

    // A projectile at `pos` facing `dir`, last step `step`, listed and active.
    game::BulletObject* Shot(Vec3 pos, Vec3 dir, UnitSide side, float damage, float step = 0.5f,
                             float radius = 0.2f) {
        GameObject* g = world.CreateObject("Shot");
        g->transform().SetPosition(pos);
        g->transform().SetRotation(engine::Quat::LookRotation(dir));
        auto* b = g->AddComponent<game::BulletObject>();
        b->IsActive = true;
        b->Side = side;
        b->ProjectileDamage = damage;
        b->ProjectileRadius = radius;
        b->ForwardStep = step;
        Bullets().emplace_back(b);
        return b;
    }

    // A bomb projectile: a shot carrying a Bomb on a child, as the bomb templates do.
    game::BulletObject* BombShot(Vec3 pos, Vec3 dir, UnitSide side, float speed = 20) {
        game::BulletObject* b = Shot(pos, dir, side, 500);
        b->ProjectileSpeed = speed;
        bombOf[b] = Child(&b->gameObject(), "Model")->AddComponent<game::Bomb>();
        return b;
    }
    std::map<game::BulletObject*, game::Bomb*> bombOf;

    GameObject* Box(GameObject* parent, const std::string& name, Vec3 pos, Vec3 size, bool trigger = false) {
        GameObject* g = parent ? Child(parent, name) : world.CreateObject(name);
        g->transform().SetPosition(pos);
        auto* c = g->AddComponent<engine::BoxCollider>();
        c->size = size;
        c->isTrigger = trigger;
        return g;
    }

    // A unit with a box body; `hitPoints` body parts above its root.
    game::UnitObject* Target(Vec3 pos, UnitSide side, float health, int hitPoints) {
        GameObject* g = Box(nullptr, "Target", pos, {0.6f, 1.6f, 0.6f});
        auto* u = g->AddComponent<game::UnitObject>();
        u->Side = side;
        u->IsActive = true;
        u->Health = health;
        if (hitPoints > 0) {
            auto* ref = g->AddComponent<game::UnitRef>();
            for (int i = 0; i < hitPoints; ++i) {
                auto* body = Child(g, "Part" + std::to_string(i), {0, 0.3f * i, 0})->AddComponent<engine::Rigidbody>();
                body->isKinematic = true;
                ref->HitPoints.emplace_back(body);
            }
            u->Ref = ref;
        }
        return u;
    }

    game::BrickObject* Brick(Vec3 pos, UnitSide side) {
        GameObject* g = Box(nullptr, "Brick", pos, {0.3f, 0.4f, 0.6f});
        auto* b = g->AddComponent<game::BrickObject>();
        b->Side = side;
        return b;
    }

    // An active room: a trigger box with a unit point and one brick inside.
    game::RoomRef* Room(Vec3 pos, UnitSide side) {
        GameObject* g = Box(nullptr, "Room", pos, {2.9f, 2.2f, 2.9f}, true);
        auto* r = g->AddComponent<game::RoomRef>();
        r->Side = side;
        r->IsActive = true;
        r->UnitPoint = Child(g, "UnitPoint");
        return r;
    }

    game::BonusRef* Bonus(Vec3 pos) {
        GameObject* g = Box(nullptr, "Bonus", pos, {1, 1, 1}, true);
        auto* b = g->AddComponent<game::BonusRef>();
        b->IsActive = true;
        b->BonusCollider = g->GetComponent<engine::BoxCollider>();
        b->ID = 1;
        GameObject* fx = Child(g, "FX");
        fx->SetActive(false);
        b->FX_Explosion = fx;
        b->RemoveObjects = {Child(g, "Crate")};
        return b;
    }

    // A balloon: a trigger envelope, a basket with a rider on its unit point and a bomb that
    // hangs below the basket (not listed until the balloon pops).
    struct BalloonParts {
        game::BalloonRef* ref;
        game::UnitObject* rider;
        game::BulletObject* bomb;
    };
    BalloonParts Balloon(Vec3 pos) {
        GameObject* g = world.CreateObject("Balloon");
        g->transform().SetPosition(pos);
        auto* ref = g->AddComponent<game::BalloonRef>();
        auto* body = g->AddComponent<engine::Rigidbody>();
        body->isKinematic = true;
        ref->Body = body;
        GameObject* envelope = Box(g, "Envelope", pos + Vec3{0, 3, 0}, {2, 2, 2}, true);
        ref->BalloonCollider = envelope->GetComponent<engine::BoxCollider>();
        ref->RemoveObjects = {envelope};
        Box(g, "Basket", pos, {1.5f, 0.6f, 1.5f});
        GameObject* fx = Child(g, "FX");
        fx->SetActive(false);
        ref->FX_Explosion = fx;
        GameObject* point = Child(g, "UnitPoint", {0, 0.3f, 0});
        ref->UnitPoint = point;
        auto* rider = Child(point, "Rider")->AddComponent<game::UnitObject>();
        rider->IsActive = true;
        rider->Side = UnitSide::Red;
        GameObject* bombNode = Child(g, "Bomb", {0, -0.55f, 0});
        auto* bomb = bombNode->AddComponent<game::BulletObject>();
        bomb->IsActive = true;
        bomb->Side = UnitSide::Blue;
        bomb->ProjectileDamage = 500;
        bomb->ProjectileRadius = 0.6f;
        bombOf[bomb] = Child(bombNode, "Model")->AddComponent<game::Bomb>();
        ref->Bullet = bomb;
        return {ref, rider, bomb};
    }

    // The projectile feature's creation and flight, on one object as in the game scene.
    struct Flight {
        game::BulletsCreateLogic* create;
        game::BulletsFlyLogic* fly;
    };
    Flight AddFlight() {
        GameObject* g = world.CreateObject("Bullets");
        return {g->AddComponent<game::BulletsCreateLogic>(), g->AddComponent<game::BulletsFlyLogic>()};
    }

    game::BulletsCollisionLogic* AddCollisions() {
        return world.CreateObject("Collisions")->AddComponent<game::BulletsCollisionLogic>();
    }
};

}  // namespace kf_bullets_test
