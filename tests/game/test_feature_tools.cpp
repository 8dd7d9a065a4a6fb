// The feature pattern and the scene-object tools every feature is built with.
#include <gtest/gtest.h>

#include "core/empty_system.h"
#include "core/game_system.h"
#include "core/tools.h"
#include "engine/core/type_record.h"

using namespace engine;
using namespace game;

namespace {
// Exercises singleton features (accessors, events, instance lookup) and the Tools helpers against
// small live worlds, and the string, angle and shuffle helpers without one. Probe mixes reflected
// and unreflected fields so that a copy can be checked field by field, and MergeView is a bare
// type for the UI helper. The fixtures own a World, so each test built on them gets a scene of its
// own, while the shuffle test seeds the shared generator again before each sequence it compares.
class Probe : public Component {
    KF_COMPONENT(Probe)
    int value = 0;
    std::vector<int> list;
    Ref<GameObject> link;
    std::vector<int> hidden;  // not reflected: CopyComponent leaves it alone
};
// CopyComponent sees just the members named here, so a field added to the class is not copied
// until it joins this list.
BOOST_DESCRIBE_STRUCT(Probe, (), (value, list, link))

class MergeView : public Component {
    KF_COMPONENT(MergeView)
};
BOOST_DESCRIBE_STRUCT(MergeView, (), ())

struct SlotsEvents {
    Slot<int()> GetFreeTowers;
};
}  // namespace

class FeatureTest : public ::testing::Test {
protected:
    World world;
};

TEST_F(FeatureTest, AccessorsFindTheSingletonAndCreateDefaults) {
    GameObject* g = world.CreateObject("Game");
    auto* sys = g->AddComponent<GameSystem>();
    EXPECT_EQ(GameSystem::CheckInstance(), sys);
    EXPECT_EQ(GameSystem::Settings().storeName, "game_data");
    EXPECT_EQ(GameSystem::Settings().gameRoot, "Game");
    EXPECT_FALSE(GameSystem::Data().GamePause);
    // Written through the accessor and read back through the component: Data() must return the
    // component's own record, not a copy.
    GameSystem::Data().GamePause = true;
    EXPECT_TRUE(sys->data.GamePause);
}

TEST_F(FeatureTest, EventsSubscribedBeforeAnyRaiseShareOneRecord) {
    world.CreateObject("Game")->AddComponent<GameSystem>();
    GameSystem::Events().GameReady.Raise();  // nobody subscribed yet: nothing happens
    std::string order;
    GameSystem::Events().GameReady += [&] { order += "1"; };
    GameSystem::Events().GameReady += [&] { order += "2"; };
    GameSystem::Events().GameReady.Raise();
    // Subscribers run in the order they were added. Had the Events() calls returned different
    // records, the string would be incomplete.
    EXPECT_EQ(order, "12");
}

TEST_F(FeatureTest, InstanceIsSearchedAgainAfterItsObjectIsDestroyed) {
    GameObject* a = world.CreateObject("A");
    a->AddComponent<GameSystem>()->data.GameActive = true;
    EXPECT_TRUE(GameSystem::Data().GameActive);
    GameObject* b = world.CreateObject("B");
    b->AddComponent<GameSystem>();
    // Destroyed at once rather than at frame end, so the next accessor call already has to drop A
    // and search again.
    world.DestroyImmediate(a);
    // A's flag was set to true, so false here can only come from B's record.
    EXPECT_FALSE(GameSystem::Data().GameActive);
    EXPECT_EQ(GameSystem::CheckInstance(), b->GetComponent<GameSystem>());
}

TEST_F(FeatureTest, InactiveSingletonIsNotFoundAndMissingOneDoesNotCrash) {
    GameObject* a = world.CreateObject("A");
    a->AddComponent<EmptySystem>();
    a->SetActive(false);
    EXPECT_EQ(EmptySystem::CheckInstance(), nullptr);
    EmptySystem::Data().listObjects.clear();  // a detached record, logged once
    a->SetActive(true);
    // The failed search above must not be remembered, or the reactivated singleton would stay
    // hidden.
    EXPECT_NE(EmptySystem::CheckInstance(), nullptr);
}

TEST(FeatureSlots, ValueSlotYieldsLastSubscriberOrNothing) {
    SlotsEvents e;
    EXPECT_FALSE(e.GetFreeTowers.Raise().has_value());
    e.GetFreeTowers += [] { return 1; };
    e.GetFreeTowers += [] { return 2; };
    // The slot holds 1 and then 2 from its subscribers, and the later answer wins. With no
    // subscriber the optional is empty, which callers can tell from an answer of 0.
    EXPECT_EQ(e.GetFreeTowers.Raise().value(), 2);
}

class ToolsTest : public ::testing::Test {
protected:
    World world;
    // Members are initialised in declaration order, so world has to stay declared above this line.
    GameObject* parent = world.CreateObject("parent");
};

TEST_F(ToolsTest, AddObjectCopiesKeepTheTemplateActiveFlag) {
    GameObject* inactive = world.CreateObject("tmpl");
    inactive->SetActive(false);
    inactive->transform().SetLocalPosition({5, 5, 5});
    GameObject* a = Tools::AddObject(inactive, &parent->transform(), false);
    EXPECT_FALSE(a->activeSelf());
    // The template stands at (5, 5, 5), but the copy starts at its new parent's origin.
    EXPECT_EQ(a->transform().localPosition(), Vec3());
    EXPECT_TRUE(Tools::AddObject(inactive, &parent->transform(), true)->activeSelf());
    GameObject* active = world.CreateObject("tmpl2");
    // Passing false means "do not activate", not "deactivate": a copy of an active template stays
    // active.
    EXPECT_TRUE(Tools::AddObject(active, &parent->transform(), false)->activeSelf());
    EXPECT_EQ(parent->transform().childCount(), 3);
}

TEST_F(ToolsTest, AddObjectOfTemplateWithoutTheComponentAttachesOne) {
    GameObject* tmpl = world.CreateObject("plain");
    Probe* onOther = world.CreateObject("other")->AddComponent<Probe>();
    (void)onOther;
    // A template carrying T: the copy's T is returned.
    Probe* withProbe = tmpl->AddComponent<Probe>();
    withProbe->value = 3;
    Probe* copy = Tools::AddObject<Probe>(withProbe, &parent->transform(), false);
    EXPECT_EQ(copy->value, 3);
    EXPECT_NE(copy, withProbe);
    // No template: a new object with a new T, named after the type.
    Probe* fresh = Tools::AddObject<Probe>(&parent->transform());
    EXPECT_EQ(fresh->value, 0);
    EXPECT_EQ(fresh->gameObject().name, "Probe");
    EXPECT_EQ(fresh->transform().parent(), &parent->transform());
}

TEST_F(ToolsTest, AddUIWithoutTemplateIsNamedAfterTheTypeAndStretches) {
    MergeView* v = Tools::AddUI<MergeView>(&parent->transform());
    EXPECT_EQ(v->gameObject().name, "MergeView");
    auto* rect = v->GetComponent<RectTransform>();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->anchorMin, Vec2(0, 0));
    EXPECT_EQ(rect->anchorMax, Vec2(1, 1));
    // Anchors at opposite corners with a zero size delta make the rect exactly as large as its
    // parent, whatever that size is.
    EXPECT_EQ(rect->sizeDelta, Vec2(0, 0));
}

TEST_F(ToolsTest, RemoveObjectsImmediateLeavesNoChildren) {
    // Immediate removal shrinks the child list while it is being walked, so a plain forward index
    // would leave some of the 25 behind.
    for (int i = 0; i < 25; ++i) Tools::AddObject(&parent->transform());
    Tools::RemoveObjects(&parent->transform(), true);
    EXPECT_EQ(parent->transform().childCount(), 0);
}

TEST_F(ToolsTest, RemoveObjectsDeferredLeavesInactiveChildrenUntilFrameEnd) {
    for (int i = 0; i < 5; ++i) Tools::AddObject(&parent->transform());
    Tools::RemoveObjects(&parent->transform(), false);
    // Deferred children are still attached here. The assertion stops the test before the loop asks
    // for a child that is not there.
    ASSERT_EQ(parent->transform().childCount(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(parent->transform().GetChild(i)->gameObject().activeSelf());
    world.Step(1.0 / 60);
    EXPECT_EQ(parent->transform().childCount(), 0);
}

TEST_F(ToolsTest, FindChildSearchesDepthFirstIncludingInactive) {
    GameObject* a = Tools::AddObject(&parent->transform());
    a->name = "a";
    GameObject* deep = Tools::AddObject(&a->transform());
    deep->name = "Target_1";
    a->SetActive(false);
    GameObject* b = Tools::AddObject(&parent->transform());
    b->name = "Target_2";
    EXPECT_EQ(Tools::FindChild(&parent->transform(), "Target_1"), &deep->transform());
    // "Target" fits both names. Depth first reaches Target_1 under a before the sibling Target_2,
    // although Target_2 is nearer to the root.
    EXPECT_EQ(Tools::ContainsChild(&parent->transform(), "Target"), &deep->transform());
    // The search starts with the given transform itself, so a root can be its own result.
    EXPECT_EQ(Tools::FindChild(&parent->transform(), "parent"), &parent->transform());
    EXPECT_EQ(Tools::FindChild(&parent->transform(), "none"), nullptr);
}

TEST(ToolsPure, ParseStrKeepsEmptyPieces) {
    // Three separators give four pieces, the last one empty because the text ends in a comma. By
    // the same rule an empty text gives one empty piece.
    EXPECT_EQ(Tools::ParseStr("a,,b,", ","), (std::vector<std::string>{"a", "", "b", ""}));
    EXPECT_EQ(Tools::ParseStr("", ","), (std::vector<std::string>{""}));
    EXPECT_EQ(Tools::ParseStr("a::b", "::"), (std::vector<std::string>{"a", "b"}));
}

TEST(ToolsPure, ClampAngleCentresTheWindowOnTheAngle) {
    struct Case {
        // The results keep the turn the angle was given in. For 200 the window -30..30 is nearer
        // when moved to 330..390, so the result is 330; 350 already lies inside that moved window
        // and is returned as it is, not as -10.
        float angle, min, max, out;
    } cases[] = {{100, -30, 30, 30}, {350, -30, 30, 350}, {200, -30, 30, 330}, {-100, -30, 30, -30}, {10, -30, 30, 10}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(Tools::ClampAngle(c.angle, c.min, c.max), c.out) << c.angle;
}

TEST(ToolsPure, RandomizeListDrawsOncePerIndex) {
    std::vector<int> empty, one{7};
    Random::Seed(3);
    EXPECT_TRUE(Tools::RandomizeList(empty).empty());
    EXPECT_EQ(Tools::RandomizeList(one), std::vector<int>{7});
    // Same seed, same permutation; every element kept.
    std::vector<int> a{1, 2, 3, 4, 5, 6}, b = a;
    Random::Seed(9);
    Tools::RandomizeList(a);
    Random::Seed(9);
    Tools::RandomizeList(b);
    EXPECT_EQ(a, b);
    std::vector<int> sorted = a;
    // Sorting removes the shuffled order, so this checks that nothing was lost or doubled without
    // fixing one permutation.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // The one-entry shuffle still consumed its draw.
    Random::Seed(4);
    std::vector<int> x{1};
    Tools::RandomizeList(x);
    // The next number drawn shows how far the shuffle moved the generator.
    int after = Random::Gameplay().Range(0, 1000);
    Random::Seed(4);
    // Stands for the shuffle's single draw. If a one-entry list skipped it, every later gameplay
    // roll after the same seed would shift.
    Random::Gameplay().Range(0, 1);
    EXPECT_EQ(Random::Gameplay().Range(0, 1000), after);
}

TEST_F(ToolsTest, CopyComponentCopiesReflectedFields) {
    Probe* src = world.CreateObject("src")->AddComponent<Probe>();
    src->value = 4;
    src->list = {1, 2};
    src->link = parent;
    src->hidden = {9};
    GameObject* dst = world.CreateObject("dst");
    Probe* copy = Tools::CopyComponent(src, dst);
    EXPECT_EQ(copy->value, 4);
    EXPECT_EQ(copy->list, (std::vector<int>{1, 2}));
    // A reference field is copied as a reference: the copy points at the same object, which is not
    // cloned.
    EXPECT_EQ(copy->link.get(), parent);
    EXPECT_TRUE(copy->hidden.empty());
    // A second copy reuses the component already there.
    src->value = 5;
    EXPECT_EQ(Tools::CopyComponent(src, dst), copy);
    EXPECT_EQ(copy->value, 5);
}

TEST_F(FeatureTest, TriadInstanceCopiesThePresetTemplate) {
    GameObject* tmpl = world.CreateObject("EmptyTemplate");
    tmpl->SetActive(false);
    auto* ref = tmpl->AddComponent<EmptyRef>();
    auto preset = std::make_shared<EmptyPreset>();
    preset->Template = ref;
    GameObject* parent = world.CreateObject("parent");
    EmptyObject* obj = CreateTriadInstance<EmptyObject>(&parent->transform(), preset, "Thing_1");
    EXPECT_EQ(obj->gameObject().name, "Thing_1");
    EXPECT_EQ(obj->Preset, preset);
    ASSERT_TRUE(obj->Ref);
    // The object gets its own copy of the template, so changing one instance leaves the preset's
    // template as it was.
    EXPECT_NE(obj->Ref.get(), ref);
    EXPECT_EQ(obj->Ref->transform().parent(), &obj->transform());
    EXPECT_FALSE(obj->Ref->gameObject().activeSelf());  // not activated
    // A preset without a Template still gives a working object with an empty Ref, and with no name
    // passed the object is called after its type.
    EmptyObject* bare = CreateTriadInstance<EmptyObject>(&parent->transform(), std::make_shared<EmptyPreset>());
    EXPECT_FALSE(bare->Ref);
    EXPECT_EQ(bare->gameObject().name, "EmptyObject");
}

// The type records of this file's own components.
KF_TYPE(Probe)
KF_TYPE(MergeView)
