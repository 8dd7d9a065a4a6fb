// Prefab templates and assets: fields, placement, references inside and across files, caching.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "support.h"

namespace content_test {
namespace {

// Loads prefabs and assets from the "good" fixture and checks what comes out, mostly by comparing
// pointers, since the identity of shared objects matters as much as their values. SetUp registers
// the types before opening the content, and each test gets its own Content and World. Templates
// come from LoadPrefab and stay outside the world; World::Instantiate turns them into live copies.
class ContentPrefab : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTypes();
        std::string why;
        content = Content::Open(Fixture("good"), why);
        ASSERT_TRUE(content) << why;
    }
    // Adds one non-fatal failure per message, so a broken fixture shows its whole list of errors
    // and the test goes on to its own checks.
    void ExpectNoErrors() {
        for (const auto& m : content->errors().messages()) ADD_FAILURE() << m;
    }
    // at() throws when the child is missing instead of reading past the end. The pointer is
    // borrowed: the parent keeps the child.
    GameObject* Child(GameObject* g, size_t i) { return g->children().at(i).get(); }

    std::unique_ptr<Content> content;
    // Declared after content, so it is destroyed before it.
    World world;
};

TEST_F(ContentPrefab, ReadsFieldsPlacementAndLocalReferences) {
    GameObject* unit = content->LoadPrefab("prefabs/Unit.json");
    ExpectNoErrors();
    ASSERT_TRUE(unit);
    GameObject* gun = Child(unit, 0);
    GameObject* barrel = Child(gun, 0);
    EXPECT_EQ(unit->name, "Unit");
    EXPECT_EQ(gun->name, "Gun");
    EXPECT_TRUE(Approx(unit->transform().localPosition(), Vec3{1, 2, 3}));
    // Rotations are compared by what they do to a vector, because a quaternion and its negation
    // are the same rotation with different components.
    EXPECT_TRUE(Approx(gun->transform().localRotation() * Vec3::Forward(), Vec3{1, 0, 0}));
    EXPECT_TRUE(Approx(barrel->transform().localScale(), Vec3{2, 2, 2}));
    EXPECT_TRUE(unit->activeSelf());
    EXPECT_FALSE(barrel->activeSelf());
    // A template lives outside any world.
    EXPECT_EQ(unit->world(), nullptr);
    EXPECT_FALSE(unit->activeInHierarchy());

    auto* spin = unit->GetComponent<Spinner>();
    auto* gunSpin = gun->GetComponent<Spinner>();
    ASSERT_TRUE(spin && gunSpin);
    EXPECT_FLOAT_EQ(spin->speed, 2.5f);
    EXPECT_TRUE(Approx(spin->axis, Vec3{0, 1, 0}));
    EXPECT_TRUE(Approx(spin->tilt * Vec3::Right(), Vec3{0, 1, 0}));
    EXPECT_EQ(spin->mode, Mode::Slow);
    EXPECT_EQ(spin->stats.hp, 40);
    EXPECT_FLOAT_EQ(spin->stats.armor, 0.5f);
    EXPECT_EQ(spin->tags.at("fast"), 1);
    EXPECT_TRUE(spin->enabled);
    EXPECT_FALSE(gunSpin->enabled);

    EXPECT_EQ(spin->target.get(), gun);
    EXPECT_EQ(spin->owner.get(), unit);
    EXPECT_EQ(spin->buddy.get(), gunSpin);
    EXPECT_EQ(gunSpin->buddy.get(), spin);  // a reference to a component declared earlier
    EXPECT_EQ(gunSpin->target.get(), barrel);
    EXPECT_EQ(spin->marker.get(), barrel->GetComponent<Marker>());  // "#object" for a component: its first one
    ASSERT_EQ(spin->targets.size(), 2u);
    EXPECT_EQ(spin->targets[1].get(), barrel);

    ASSERT_TRUE(spin->settings);
    EXPECT_EQ(spin->settings->count, 3);
    EXPECT_EQ(spin->settings->names, (std::vector<std::string>{"north", "south"}));
    EXPECT_EQ(spin->settings->assetPath, "assets/Settings.json");
    ASSERT_EQ(spin->palettes.size(), 2u);
    // The same path named twice gives the same object, and the palette reached through the
    // settings is that object too.
    EXPECT_EQ(spin->palettes[0], spin->palettes[1]);
    EXPECT_EQ(spin->palettes[0], spin->settings->palette);
    EXPECT_FLOAT_EQ(spin->settings->palette->tint.g, 0.5f);
    EXPECT_FLOAT_EQ(spin->settings->palette->tint.a, 1.0f);
}

TEST_F(ContentPrefab, InstantiatedTwiceEachCopyReferencesItself) {
    GameObject* unit = content->LoadPrefab("prefabs/Unit.json");
    ASSERT_TRUE(unit);
    GameObject* a = world.Instantiate(*unit, nullptr);
    GameObject* b = world.Instantiate(*unit, nullptr);
    // A plain copy of the references would leave them pointing into the template. Here each one
    // must lead to the matching object of its own copy, such as the copy's gun and not the
    // template's.
    for (GameObject* copy : {a, b}) {
        GameObject* gun = Child(copy, 0);
        auto* spin = copy->GetComponent<Spinner>();
        auto* gunSpin = gun->GetComponent<Spinner>();
        EXPECT_EQ(spin->target.get(), gun);
        EXPECT_EQ(spin->owner.get(), copy);
        EXPECT_EQ(spin->buddy.get(), gunSpin);
        EXPECT_EQ(gunSpin->buddy.get(), spin);
        EXPECT_EQ(spin->marker.get(), Child(gun, 0)->GetComponent<Marker>());
        EXPECT_EQ(spin->targets[1].get(), Child(gun, 0));
        // Assets are shared, not copied.
        EXPECT_EQ(spin->settings, unit->GetComponent<Spinner>()->settings);
    }
    // The two copies must not share a gun either.
    EXPECT_NE(a->GetComponent<Spinner>()->target.get(), b->GetComponent<Spinner>()->target.get());
    // The template is untouched.
    EXPECT_EQ(unit->GetComponent<Spinner>()->target.get(), Child(unit, 0));
}

TEST_F(ContentPrefab, TemplatesGetNoHooksTheirCopiesDo) {
    content->OverrideFile("prefabs/Probed.json",
                          R"({"prefab": {"name": "P", "components": [{"type": "Probe"}]}})");
    // The counter is static and this fixture doesn't reset it, so the test compares with the value
    // found here instead of with zero.
    auto before = Probe::awakes;
    GameObject* tmpl = content->LoadPrefab("prefabs/Probed.json");
    ASSERT_TRUE(tmpl);
    EXPECT_EQ(Probe::awakes, before);
    world.Instantiate(*tmpl, nullptr);
    EXPECT_EQ(Probe::awakes, before + 1);
}

TEST_F(ContentPrefab, APrefabReferencedFromManyPlacesIsOneTemplate) {
    // The two users are loaded first, so the direct load of Shared.json has to return the template
    // already made for their references.
    GameObject* a = content->LoadPrefab("prefabs/UserA.json");
    GameObject* b = content->LoadPrefab("prefabs/UserB.json");
    GameObject* shared = content->LoadPrefab("prefabs/Shared.json");
    ExpectNoErrors();
    ASSERT_TRUE(a && b && shared);
    auto* sa = a->GetComponent<Spinner>();
    auto* sb = b->GetComponent<Spinner>();
    EXPECT_EQ(sa->target.get(), shared);
    EXPECT_EQ(sb->target.get(), shared);
    // A component reference by path takes the prefab root's component.
    EXPECT_EQ(sa->marker.get(), shared->GetComponent<Marker>());
    EXPECT_EQ(sa->settings, sb->settings);
    EXPECT_EQ(sa->settings, content->LoadAsset("assets/Settings.json"));
    EXPECT_EQ(sa->settings->prefab.get(), shared);
    // Loading a path again returns the same pointer, not a fresh template.
    EXPECT_EQ(content->LoadPrefab("prefabs/UserA.json"), a);
}

// CycleA targets CycleB, which targets CycleA. The way back has to find the CycleA already begun,
// since building another would never end.
TEST_F(ContentPrefab, PrefabsReferencingEachOtherLoad) {
    GameObject* a = content->LoadPrefab("prefabs/CycleA.json");
    ExpectNoErrors();
    ASSERT_TRUE(a);
    GameObject* b = a->GetComponent<Spinner>()->target.get();
    ASSERT_TRUE(b);
    EXPECT_EQ(b->name, "CycleB");
    EXPECT_EQ(b->GetComponent<Spinner>()->target.get(), a);
    // CycleB was loaded only as a reference, yet asking for it by path gives that same template.
    EXPECT_EQ(content->LoadPrefab("prefabs/CycleB.json"), b);
}

TEST_F(ContentPrefab, TypedAssetLoadChecksTheType) {
    auto settings = content->Load<TestSettings>("assets/Settings.json");
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->count, 3);
    // The file is valid and has just loaded as TestSettings, so the null comes from the type asked
    // for, and the error points at the file's "type" entry.
    EXPECT_EQ(content->Load<TestPalette>("assets/Settings.json"), nullptr);
    EXPECT_THAT(content->errors().messages().back(),
                ::testing::HasSubstr("assets/Settings.json:/type: the asset is a TestSettings, expected a TestPalette"));
}

}  // namespace
}  // namespace content_test
