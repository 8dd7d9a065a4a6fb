/*
 * Drives an Animator through its bools and triggers and checks the pose it gives a named child
 * while the world steps. A bool holds its motion for as long as it is true, blending in and out; a
 * trigger plays its motion once and is used up by it. Setting a parameter only records it, and the
 * pose changes when the world steps, so the tests set, step and then look. The last test builds
 * the component from JSON through the type registry.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/core/json.h"
#include "engine/render/animator.h"
#include "engine/render/render_types.h"

namespace engine {
namespace {

class AnimatorTest : public ::testing::Test {
protected:
    // Three motions act on the same child: a 20 degree tilt that blends over 0.1 s, a half-unit
    // drop with no blend, and a one-unit hop lasting 0.5 s. The tilt and the drop hang on bools,
    // the hop on a trigger.
    void SetUp() override {
        unit = world.CreateObject("Unit");
        model = world.CreateObject("Model");
        model->transform().SetParent(&unit->transform(), false);
        // The rest position is not the origin, so a return to rest can be told apart from a reset
        // to zero.
        model->transform().SetLocalPosition({0, 1, 0});
        anim = unit->AddComponent<Animator>();
        anim->bools = {"Battle", "Falling"};
        anim->triggers = {"Idle 02"};
        AnimatorMotion lean;
        lean.parameter = "Battle";
        lean.target = "Model";
        lean.kind = "tilt";
        lean.axis = {1, 0, 0};
        lean.amount = 20;
        lean.blend = 0.1f;
        AnimatorMotion drop;
        drop.parameter = "Falling";
        drop.target = "Model";
        drop.kind = "shift";
        drop.axis = {0, -1, 0};
        drop.amount = 0.5f;
        drop.blend = 0;
        AnimatorMotion hop;
        hop.parameter = "Idle 02";
        hop.target = "Model";
        hop.kind = "shift";
        hop.axis = {0, 1, 0};
        hop.amount = 1;
        hop.duration = 0.5f;
        anim->motions = {lean, drop, hop};
    }
    // At the default step of 0.05 s, two frames cover the tilt's blend and ten cover the hop.
    void Frames(int n, double dt = 0.05) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }
    World world;
    GameObject* unit = nullptr;
    GameObject* model = nullptr;
    Animator* anim = nullptr;
};

TEST_F(AnimatorTest, UnknownParametersAreIgnored) {
    anim->SetBool("Running", true);
    EXPECT_FALSE(anim->GetBool("Running"));
    anim->SetTrigger("Jump");
    EXPECT_FALSE(anim->IsTriggerSet("Jump"));
    // Wrong kind: a bool is not a trigger and a trigger is not a bool.
    anim->SetTrigger("Battle");
    EXPECT_FALSE(anim->GetBool("Battle"));
    anim->SetBool("Idle 02", true);
    EXPECT_FALSE(anim->IsTriggerSet("Idle 02"));
    // Ignored calls must not show up later as a pose either, so the world runs before the child is
    // checked.
    Frames(3);
    EXPECT_EQ(model->transform().localPosition(), (Vec3{0, 1, 0}));
    EXPECT_EQ(model->transform().localRotation(), Quat::Identity());
    EXPECT_EQ(anim->Problem(), "");
}

TEST_F(AnimatorTest, BoolPosesBlendInAndRestoreTheRestPose) {
    anim->SetBool("Battle", true);
    EXPECT_TRUE(anim->GetBool("Battle"));
    Frames(1);  // half of the 0.1 s blend
    EXPECT_NEAR(Angle(model->transform().localRotation(), Quat::Identity()), 10.0f, 1e-3f);
    // That makes 0.15 s in all, past the 0.1 s blend: the tilt must stop at 20 degrees and not
    // grow further.
    Frames(2);
    EXPECT_NEAR(Angle(model->transform().localRotation(), Quat::Identity()), 20.0f, 1e-3f);
    EXPECT_EQ(unit->transform().rotation(), Quat::Identity()) << "only the named child is posed";

    anim->SetBool("Falling", true);
    // A blend of 0 applies the whole motion in one frame: 1 - 0.5 = 0.5. The tilt goes on
    // alongside it.
    Frames(1);
    EXPECT_TRUE(Approx(model->transform().localPosition(), {0, 0.5f, 0}));

    anim->SetBool("Battle", false);
    anim->SetBool("Falling", false);
    // 0.15 s again, long enough for the slower of the two motions to blend out completely.
    Frames(3);
    EXPECT_TRUE(Approx(model->transform().localPosition(), {0, 1, 0}));
    EXPECT_EQ(Angle(model->transform().localRotation(), Quat::Identity()), 0.0f);

    // Idle again: others may move the child, and the animator leaves it alone.
    model->transform().SetLocalPosition({0, 3, 0});
    // If the animator still wrote the rest pose, the child would jump back to y = 1 here.
    Frames(2);
    EXPECT_EQ(model->transform().localPosition(), (Vec3{0, 3, 0}));
}

TEST_F(AnimatorTest, TriggerPlaysOnceAndIsConsumed) {
    anim->SetTrigger("Idle 02");
    // Still set, since no frame has run yet; the next one starts the hop and clears the trigger.
    EXPECT_TRUE(anim->IsTriggerSet("Idle 02"));
    Frames(1);
    EXPECT_FALSE(anim->IsTriggerSet("Idle 02"));
    Frames(4);  // 0.2 s into the 0.5 s hop
    float h = model->transform().localPosition().y;
    // More than half of the one-unit hop above the rest height of 1.
    EXPECT_GT(h, 1.5f);
    // Another 0.5 s, a full hop length, so the motion is over whatever its exact start.
    Frames(10);
    EXPECT_TRUE(Approx(model->transform().localPosition(), {0, 1, 0}));

    // A trigger no motion uses waits until reset.
    anim->triggers.push_back("Wave");
    anim->SetTrigger("Wave");
    Frames(2);
    EXPECT_TRUE(anim->IsTriggerSet("Wave"));
    anim->ResetTrigger("Wave");
    EXPECT_FALSE(anim->IsTriggerSet("Wave"));
}

TEST_F(AnimatorTest, DisabledAnimatorLeavesThePoseAlone) {
    anim->SetBool("Falling", true);
    Frames(1);
    // Switched off while the drop is still applied. From here on neither the drop (y = 0.5) nor
    // the rest pose (y = 1) may overwrite the child, even once the bool goes false.
    anim->enabled = false;
    model->transform().SetLocalPosition({0, 7, 0});  // physics took over
    anim->SetBool("Falling", false);
    Frames(3);
    EXPECT_EQ(model->transform().localPosition(), (Vec3{0, 7, 0}));
}

TEST_F(AnimatorTest, CopiesStartWithFreshStateAndPoseTheirOwnChild) {
    anim->SetBool("Falling", true);
    Frames(1);
    // Copied while the original is posed and its bool is true, so any runtime state carried over
    // would show in the copy.
    GameObject* copy = world.Instantiate(*unit, nullptr);
    auto* a2 = copy->GetComponent<Animator>();
    EXPECT_FALSE(a2->GetBool("Falling"));
    a2->SetBool("Battle", true);
    Frames(3);
    ASSERT_EQ(copy->transform().childCount(), 1);
    GameObject* model2 = &copy->transform().GetChild(0)->gameObject();
    ASSERT_TRUE(model2);
    EXPECT_NEAR(Angle(model2->transform().localRotation(), Quat::Identity()), 20.0f, 1e-3f);
    // Both children are called Model. The original staying level shows that the target is looked
    // up under the animator's own object.
    EXPECT_EQ(Angle(model->transform().localRotation(), Quat::Identity()), 0.0f);
}

TEST_F(AnimatorTest, ProblemNamesBadContent) {
    anim->motions[0].kind = "dance";
    EXPECT_NE(anim->Problem().find("motions[0]: unknown kind 'dance'"), std::string::npos) << anim->Problem();
    // Put right again so that the next message has to come from the second motion.
    anim->motions[0].kind = "tilt";
    anim->motions[1].parameter = "Flying";
    EXPECT_NE(anim->Problem().find("'Flying' is not declared"), std::string::npos) << anim->Problem();
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(AnimatorContent, MotionsAreAuthoredInJson) {
    // The registry lookup below depends on this registration.
    RegisterRenderTypes();
    const TypeInfo* t = TypeRegistry::Get().Find("Animator");
    ASSERT_TRUE(t);
    World world;
    GameObject* g = world.CreateObject("Unit");
    auto* a = static_cast<Animator*>(t->addTo(*g));
    JsonReader r;
    // The file name is the prefix of the reader's error messages, as the last check shows.
    r.file = "prefabs/archer.json";
    t->read(a, Json::parse(R"({"bools": ["Battle"], "triggers": ["Idle 02"],
        "motions": [{"parameter": "Battle", "target": "Model", "kind": "sway", "axis": [0, 0, 1],
                     "amount": 5, "speed": 2}]})"), r);
    ASSERT_TRUE(r.errors.empty()) << r.errors[0];
    ASSERT_EQ(a->motions.size(), 1u);
    EXPECT_EQ(a->motions[0].kind, "sway");
    EXPECT_EQ(a->motions[0].axis, (Vec3{0, 0, 1}));
    EXPECT_FLOAT_EQ(a->motions[0].blend, 0.2f) << "unauthored fields keep their defaults";
    EXPECT_EQ(a->Problem(), "");

    t->read(a, Json::parse(R"({"motions": [{"kind": "sway", "wobble": 1}]})"), r);
    // The same reader is used for both reads and its errors add up; a count of one holds because
    // the first read left none.
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_NE(r.errors[0].find("prefabs/archer.json:/motions/0/wobble: unknown field"), std::string::npos) << r.errors[0];
}

}  // namespace
}  // namespace engine
