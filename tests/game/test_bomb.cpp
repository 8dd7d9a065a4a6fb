// A bomb's explosion in a room: once only; the effect left in the world where the bomb was and
// gone 5 s later; the active bricks pushed away and gone 10 s later; the active units killed,
// their first hit point freed and pushed (a unit without hit points still dies); and the content
// rule on the bomb's values.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "castle/bomb.h"
#include "castle/castle_system.h"
#include "engine/content/errors.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_module.h"
#include "engine/physics/rigidbody.h"
#include "services/vibration_system.h"
#include "support/trace_capture.h"

using namespace game;
using engine::GameObject;
using engine::Vec3;

namespace {

// Fixture with one bomb at (0, 1, 0), an empty room and a unit point under it. The bomb starts
// with its effect and preset but with no Bricks or Units, so each test points it at what it should
// reach. Helpers put bricks and units at the bomb's own height, which makes the push run along x
// and lets a test read its direction from the sign of velocity().x.
class BombBoom : public ::testing::Test {
protected:
    static constexpr double kDt = 1.0 / 60;

    engine::World world;
    // Each vibration raised, in order, so a test can check both which one was played and how
    // often.
    std::vector<VibrationEnum> haptics;
    GameObject* fxTemplate = nullptr;
    GameObject* room = nullptr;
    GameObject* unitPoint = nullptr;
    Bomb* bomb = nullptr;

    BombBoom() {
        // Comes first, so that this world is the current one while the modules, systems and
        // objects below are set up.
        world.MakeCurrent();
        world.Module<engine::PhysicsModule>();
        world.CreateObject("Systems")->AddComponent<VibrationSystem>();
        VibrationSystem::Events().VibrationPlay += [this](VibrationEnum v) { haptics.push_back(v); };
        GameObject* templates = world.CreateObject("Templates");
        // The inactive parent keeps the template out of play while its own active flag stays set,
        // so a copy placed at the root is active at once.
        templates->SetActive(false);
        fxTemplate = world.CreateObject("FX_Explosion", &templates->transform());
        fxTemplate->transform().SetLocalPosition({50, 50, 50});  // the copy starts at the bomb all the same
        room = world.CreateObject("Room");
        unitPoint = world.CreateObject("UnitPoint", &room->transform());
        GameObject* b = world.CreateObject("Bomb");
        b->transform().SetLocalPosition({0, 1, 0});
        bomb = b->AddComponent<Bomb>();
        bomb->FX_Explosion = fxTemplate;
        auto blast = std::make_shared<BombPreset>();
        // With radius 5, the bricks and units placed 0.5 to 2 from the bomb all lie inside the
        // blast; one that is spared is spared for another reason than distance.
        blast->Force = 600;
        blast->Radius = 5;
        bomb->Preset = blast;
    }

    // A brick at x beside the bomb; with a free body of its own or none.
    GameObject* Brick(const std::string& name, float x, bool withBody, bool active = true) {
        GameObject* g = world.CreateObject(name, &room->transform());
        g->transform().SetLocalPosition({x, 1, 0});
        g->AddComponent<BrickObject>();
        g->AddComponent<engine::BoxCollider>();
        // Without gravity the body rests until it is pushed, so a test can expect a velocity of
        // exactly 0 where no push is due.
        if (withBody) g->AddComponent<engine::Rigidbody>()->useGravity = false;
        g->SetActive(active);
        return g;
    }
    // A unit at x whose first hit point is a kinematic body part, or one with no hit points.
    UnitObject* Unit(const std::string& name, float x, bool withHitPoint, bool active = true) {
        GameObject* g = world.CreateObject(name, &unitPoint->transform());
        g->transform().SetLocalPosition({x, 1, 0});
        auto* u = g->AddComponent<UnitObject>();
        u->Health = 100;
        u->IsActive = true;
        // Without a hit point the unit gets no UnitRef at all and its Ref stays unset, which is
        // the barest unit the explosion has to cope with.
        if (withHitPoint) {
            auto* ref = g->AddComponent<UnitRef>();
            GameObject* part = world.CreateObject("Body", &g->transform());
            part->AddComponent<engine::BoxCollider>();
            auto* body = part->AddComponent<engine::Rigidbody>();
            // Kinematic as on a living unit: the explosion has to clear this flag before a push
            // can move the part.
            body->isKinematic = true;
            body->useGravity = false;
            ref->HitPoints.emplace_back(body);
            u->Ref = ref;
        }
        g->SetActive(active);
        return u;
    }
    // Looks only among the root objects. The template has the same name but sits under Templates,
    // so it is never mistaken for the copy.
    GameObject* LooseEffect() const {
        for (const auto& r : world.roots())
            if (r->name == "FX_Explosion") return r.get();
        return nullptr;
    }
    // Steps whole frames; the added half rounds to the nearest count, so 4.9 s gives 294 steps
    // even if the division lands just below that.
    void Seconds(double s) {
        for (int i = 0, n = static_cast<int>(s / kDt + 0.5); i < n; ++i) world.Step(kDt);
    }
    static int Count(const std::vector<std::string>& lines, const std::string& text) {
        int n = 0;
        for (const auto& l : lines) n += l == text;
        return n;
    }
};

TEST_F(BombBoom, ExplodesOnceWithTheEffectTheVibrationAndTheLine) {
    world.Step(kDt);
    kf_support::TraceCapture trace;
    bomb->Boom();
    bomb->Boom();
    EXPECT_TRUE(bomb->HasBoomed());
    // Comparing the whole list also proves that the second Boom() raised no vibration.
    EXPECT_EQ(haptics, std::vector<VibrationEnum>{VibrationEnum::HighLong});
    EXPECT_EQ(Count(trace.Logs(), "Boom"), 1);
    GameObject* fx = LooseEffect();
    ASSERT_NE(fx, nullptr) << "the effect is left in the world, not under the bomb";
    EXPECT_EQ(bomb->transform().childCount(), 0);
    EXPECT_TRUE(fx->activeInHierarchy());
    // The template stands at (50, 50, 50), so reading (0, 1) here shows that the copy was placed
    // at the bomb.
    const Vec3 at = fx->transform().position();
    EXPECT_NEAR(at.x, 0, 1e-5);
    EXPECT_NEAR(at.y, 1, 1e-5);

    // The projectile may go at once; the effect plays on and leaves after 5 s.
    world.Destroy(&bomb->gameObject());
    // 294 steps end at 4.9 s and the 12 that follow at 5.1 s, one check on each side of the 5 s
    // limit.
    Seconds(4.9);
    EXPECT_NE(LooseEffect(), nullptr);
    Seconds(0.2);
    EXPECT_EQ(LooseEffect(), nullptr);
}

TEST_F(BombBoom, ActiveBricksArePushedAwayAndGoTenSecondsLater) {
    GameObject* right = Brick("Right", 1.5f, true);
    GameObject* left = Brick("Left", -1.5f, false);  // given a body
    GameObject* idle = Brick("Idle", 2.0f, true, false);
    // These references turn false once their object is destroyed, so the end of the test can ask
    // about bricks whose raw pointers would dangle.
    engine::Ref<GameObject> rightRef, leftRef, idleRef;
    rightRef.Reset(right);
    leftRef.Reset(left);
    idleRef.Reset(idle);
    bomb->Bricks = room;
    world.Step(kDt);
    bomb->Boom();
    // Left was built without a body, so finding one here means the explosion added it.
    ASSERT_NE(left->GetComponent<engine::Rigidbody>(), nullptr);
    world.Step(kDt);
    EXPECT_GT(right->GetComponent<engine::Rigidbody>()->velocity().x, 0.1f);
    EXPECT_LT(left->GetComponent<engine::Rigidbody>()->velocity().x, -0.1f);
    EXPECT_EQ(idle->GetComponent<engine::Rigidbody>()->velocity().x, 0) << "an inactive brick is left alone";

    // With the one step already run since the explosion, this makes 589 steps, about 9.82 s; the
    // next 18 bring it to about 10.12 s, past the 10 s limit.
    Seconds(9.8);
    EXPECT_TRUE(rightRef && leftRef);
    Seconds(0.3);
    EXPECT_FALSE(rightRef);
    EXPECT_FALSE(leftRef);
    EXPECT_TRUE(idleRef);
}

TEST_F(BombBoom, ActiveUnitsDieAndTheirFirstHitPointIsThrown) {
    UnitObject* near = Unit("Near", 1.0f, true);
    UnitObject* bare = Unit("Bare", -1.0f, false);
    // Nearer to the bomb than the other two, so only its being inactive can spare it.
    UnitObject* away = Unit("Away", 0.5f, true, false);
    bomb->Units = unitPoint;
    world.Step(kDt);
    bomb->Boom();
    EXPECT_EQ(near->Health, 0);
    EXPECT_EQ(bare->Health, 0) << "no hit point to throw, but the unit still dies";
    EXPECT_EQ(away->Health, 100);
    engine::Rigidbody* hit = near->Ref->HitPoints[0].get();
    EXPECT_FALSE(hit->isKinematic);
    EXPECT_TRUE(away->Ref->HitPoints[0]->isKinematic);
    // The push shows in the velocity only after a physics step, while death and the cleared
    // kinematic flag are checked right after Boom().
    world.Step(kDt);
    EXPECT_GT(hit->velocity().x, 0.1f);
}

TEST_F(BombBoom, WithNeitherBricksNorUnitsOnlyTheEffectPlays) {
    Brick("Brick", 1, true);
    UnitObject* u = Unit("Unit", 1, true);
    world.Step(kDt);
    // With the template cleared as well, the vibration is the one outcome left to see. The unit
    // stands within the radius and keeps its health because Units was never set.
    bomb->FX_Explosion.Reset();
    bomb->Boom();
    EXPECT_EQ(haptics.size(), 1u);
    EXPECT_EQ(LooseEffect(), nullptr);
    EXPECT_EQ(u->Health, 100);
}

TEST_F(BombBoom, WithoutAPresetTheUnitsStillDieButNothingIsThrownAndTheBombIsNamed) {
    kf_support::TraceCapture trace;
    GameObject* brick = Brick("Brick", 1.5f, true);
    UnitObject* u = Unit("Unit", 1.0f, true);
    bomb->Bricks = room;
    bomb->Units = unitPoint;
    // Bricks and units are both set, so each of them would need the missing force and radius.
    bomb->Preset.reset();
    world.Step(kDt);
    bomb->Boom();
    world.Step(kDt);
    EXPECT_EQ(u->Health, 0);
    EXPECT_EQ(brick->GetComponent<engine::Rigidbody>()->velocity().x, 0);
    EXPECT_EQ(u->Ref->HitPoints[0]->velocity().x, 0);
    int named = 0;
    // Matches part of the line, so other text around it does not matter; the count must be 1
    // although both a brick and a unit were due a push.
    for (const auto& l : trace.Logs()) named += l.find("Bomb on 'Bomb' has no Preset") != std::string::npos;
    EXPECT_EQ(named, 1);
}

TEST(BombContent, ABombNamesItsPreset) {
    engine::World w;
    w.MakeCurrent();
    Bomb* b = w.CreateObject("Bomb")->AddComponent<Bomb>();
    engine::ErrorSink errors;
    // The scope supplies the file and the base pointer; the message is expected to join them with
    // the field's name, ending in fields/Preset.
    errors.SetScope("prefabs/bullets/Bomb.json", "/prefab/components/1/fields");
    ValidateBomb(*b, errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors.messages()[0].find("Bomb.json:/prefab/components/1/fields/Preset"), std::string::npos)
        << errors.messages()[0];
    // A default preset is enough, since this check only asks that there is one; its values are
    // covered by ValidateBombPreset.
    b->Preset = std::make_shared<BombPreset>();
    engine::ErrorSink none;
    ValidateBomb(*b, none);
    EXPECT_EQ(none.size(), 0u);
}

TEST(BombContent, ForceAndRadiusMustBeUsable) {
    struct Case {
        float force, radius;
        std::vector<std::string> at;  // pointers reported
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Zero is allowed for the force but not for the radius. The NaN rows matter because a plain
    // "less than zero" test is false for NaN and would let it through; the last row expects both
    // fields reported, force first.
    const Case cases[] = {
        {800, 4, {}},
        {0, 4, {}},
        {-1, 4, {"/Force"}},
        {nan, 4, {"/Force"}},
        {800, 0, {"/Radius"}},
        {800, -2, {"/Radius"}},
        {std::numeric_limits<float>::infinity(), nan, {"/Force", "/Radius"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.force) + ", " + std::to_string(c.radius));
        engine::World w;
        w.MakeCurrent();
        BombPreset p;
        p.Force = c.force;
        p.Radius = c.radius;
        engine::ErrorSink errors;
        errors.SetScope("presets/bombs/Bomb.json", "/fields");
        ValidateBombPreset(p, errors);
        // Stops the test on a wrong count, because the loop below indexes the messages by the
        // expected pointers.
        ASSERT_EQ(errors.size(), c.at.size());
        for (size_t i = 0; i < c.at.size(); ++i) {
            EXPECT_NE(errors.messages()[i].find("Bomb.json:/fields" + c.at[i]), std::string::npos)
                << errors.messages()[i];
        }
    }
}

}  // namespace
