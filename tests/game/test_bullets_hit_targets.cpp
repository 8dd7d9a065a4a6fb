// The kept answers of what a collider is to a projectile: after each change to the tree, every
// collider's answer is the one walking the tree gives.
#include "combat/bullets_hit_targets.h"
#include "test_bullets_world.h"

using namespace game;
using namespace kf_bullets_test;

// One cache serves the whole test, so an answer kept before a change is still there to go stale
// when the collider is asked about again.
class BulletsHitTargets : public BulletsWorld {
protected:
    BulletHitTargetsCache cache;
    // Weak references: a destroyed collider's entry reads null and is skipped, so nothing has to
    // be taken out of the list.
    std::vector<engine::Ref<engine::Collider>> colliders;

    void Track(GameObject* g) { colliders.emplace_back(g->GetComponent<engine::Collider>()); }
    // Every live collider's kept answer against a fresh walk.
    void ExpectAnswersAsWalking(const char* after) {
        for (const auto& ref : colliders) {
            engine::Collider* c = ref.get();
            if (!c) continue;
            const BulletHitTargets& kept = cache.Find(*c);
            BulletHitTargets walked;
            // The room is read from the collider's own object alone, while the other four are
            // searched for up the tree. A brick hung under a room therefore has no room in its
            // answer.
            walked.room = c->gameObject().GetComponent<RoomRef>();
            c->gameObject().FindInParents(walked.unit, walked.brick, walked.balloon, walked.bonus);
            const std::string where = std::string(after) + ": " + c->gameObject().name;
            EXPECT_EQ(kept.room, walked.room) << where;
            EXPECT_EQ(kept.unit, walked.unit) << where;
            EXPECT_EQ(kept.brick, walked.brick) << where;
            EXPECT_EQ(kept.balloon, walked.balloon) << where;
            EXPECT_EQ(kept.bonus, walked.bonus) << where;
        }
    }
};

TEST_F(BulletsHitTargets, EveryKeptAnswerFollowsTheTree) {
    RoomRef* room = Room({0, 1, 0}, UnitSide::Red);
    BrickObject* brick = Brick({0, 1, 0}, UnitSide::Red);
    brick->gameObject().transform().SetParent(&room->gameObject().transform(), true);
    UnitObject* unit = Target({3, 1, 0}, UnitSide::Red, 100, 2);
    BonusRef* bonus = Bonus({6, 1, 0});
    // The limb has a collider but no record of its own, so its unit can only come from the parent.
    GameObject* limb = Box(&unit->gameObject(), "Limb", {0, 1, 0}, {0.2f, 0.2f, 0.2f});
    for (GameObject* g : {&room->gameObject(), &brick->gameObject(), &unit->gameObject(), &bonus->gameObject(), limb})
        Track(g);
    world.Step(kDt);
    ExpectAnswersAsWalking("built");
    ExpectAnswersAsWalking("asked again");  // now from the kept answers

    // The changes run in order on the same tree and build on each other: the brick is already
    // under the unit when the unit is hidden, and the limb carries a bonus record when it is
    // destroyed.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"the brick moved into the unit", [&] { brick->gameObject().transform().SetParent(&unit->gameObject().transform(), true); }},
        {"the unit hidden", [&] { unit->gameObject().SetActive(false); }},
        {"the unit shown", [&] { unit->gameObject().SetActive(true); }},
        {"the brick's record removed", [&] { world.DestroyImmediate(brick); }},
        {"a bonus record on the limb", [&] { limb->AddComponent<BonusRef>(); }},
        {"the room's record destroyed", [&] { world.Destroy(room); world.Step(kDt); }},
        {"the limb destroyed, a box made in its slot's place", [&] {
             // The limb must be gone before the box is made, or the box could not take its place.
             // An answer left over from the limb would name the unit, while the box hangs under
             // the bonus and has no unit.
             world.DestroyImmediate(limb);
             Track(Box(&bonus->gameObject(), "Crate2", {0, 1, 0}, {0.2f, 0.2f, 0.2f}));
         }},
    };
    for (const auto& [what, change] : changes) {
        change();
        ExpectAnswersAsWalking(what);
    }
}
