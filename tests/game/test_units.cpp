// The army's registry: game-ready collection, buying a group into the first free room,
// registration of merged groups and removal.
#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/animator.h"
#include "test_castle_world.h"

using namespace game;
using namespace kf_castle_test;

// Checks how units and their weapons enter and leave the shared registries. Groups come in by
// three ways: collected from the scene at game-ready, bought into a free room, or handed over
// after a merge; they leave one unit or one group at a time. The fixture builds the rooms and
// group templates, adds the units logic and then records the announcements, so a test can check
// their order as well as the registry contents. Occupy places a group without registering it,
// which leaves that step to the event under test.
class Units : public CastleWorld {
protected:
    // Three blue rooms A, B, C in hierarchy order; each unit point holds a merge tile.
    std::vector<RoomRef*> rooms;
    std::vector<std::string> events;  // what the slots announced, in order

    void SetUp() override {
        GameObject* towers = blue->Ref->Towers.get();
        for (const char* name : {"A", "B", "C"}) {
            GameObject* room = Child(Child(towers, std::string("Tower") + name), std::string("Room") + name);
            auto* r = room->AddComponent<RoomRef>();
            r->UnitPoint = Child(room, "UnitPoint");
            // The tile is child 0 of the unit point, so an empty room has one child and an
            // occupied one has two.
            Child(r->UnitPoint.get(), "Tile");
            rooms.push_back(r);
        }
        MakeGroup(1, UnitSide::Blue, 1, UnitKind(1, 100, 20));
        // Kind 3 is a group of three units with health 170 and damage 34, values that differ from
        // those of kind 1, so a mix-up of presets would show.
        MakeGroup(3, UnitSide::Blue, 3, UnitKind(2, 170, 34));
        AddUnitsLogic();
        UnitsSystem::Events().UnitAdded += [this](UnitObject* u) { events.push_back("UnitAdded " + u->gameObject().name); };
        MergeSystem::Events().SaveBlueCastle += [this] { events.push_back("SaveBlueCastle"); };
    }

    // A group standing in a room (as a build leaves it), not yet registered.
    UnitGroup* Occupy(RoomRef* room, int kind) {
        UnitGroup* tmpl = CastleReloadLogic::FindUnitGroup(kind, UnitSide::Blue);
        // The copy is placed under the unit point, which is what makes the room count as occupied.
        GameObject* g = world.Instantiate(tmpl->gameObject(), &room->UnitPoint->transform());
        return g->GetComponent<UnitGroup>();
    }
    // -1 means that nothing answered the event, which keeps a missing handler apart from an honest
    // count of 0.
    static int Free() { return UnitsSystem::Events().GetFreeTowers.Raise().value_or(-1); }
    static bool Registered(const WeaponObject* w) {
        const auto& ws = WeaponsSystem::Data().Weapons;
        // Exactly one entry: a weapon registered twice fails just as a missing one does.
        return std::count_if(ws.begin(), ws.end(), [&](const auto& r) { return r.get() == w; }) == 1;
    }
};

TEST_F(Units, ABoughtGroupLandsInTheFirstFreeRoom) {
    // With the first and last rooms taken, the free one is in the middle, so neither a fixed first
    // room nor appending at the end would pass.
    Occupy(rooms[0], 1);
    Occupy(rooms[2], 1);
    EXPECT_EQ(Free(), 1);
    UnitsSystem::Events().AddNewUnit.Raise(1);
    EXPECT_EQ(rooms[1]->UnitPoint->transform().childCount(), 2);
    EXPECT_EQ(Free(), 0);
}

TEST_F(Units, WithEveryRoomOccupiedNothingIsCreatedOrRaised) {
    for (RoomRef* r : rooms) Occupy(r, 1);
    EXPECT_EQ(Free(), 0);
    UnitsSystem::Events().AddNewUnit.Raise(1);
    // Still the tile and the one group placed above, so the purchase put nothing on top of an
    // occupied room.
    for (RoomRef* r : rooms) EXPECT_EQ(r->UnitPoint->transform().childCount(), 2);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(UnitsSystem::Data().Units.empty());
}

TEST_F(Units, ABoughtGroupIsAnnouncedTwiceThenSavedAndTakesThePresetValues) {
    UnitsSystem::Events().AddNewUnit.Raise(1);
    // The group has a single unit, so the repeated line is the same unit announced again, and the
    // save comes after both.
    EXPECT_EQ(events, (std::vector<std::string>{"UnitAdded Unit0", "UnitAdded Unit0", "SaveBlueCastle"}));
    auto* group = rooms[0]->UnitPoint->transform().GetChild(1)->gameObject().GetComponent<UnitGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(engine::Approx(group->transform().localPosition(), {0, 0, 0}));
    // Euler angles are read back in the range 0 to 360, so -90 appears as 270.
    EXPECT_NEAR(group->transform().localEulerAngles().y, 270, 1e-3);  // yaw -90
    UnitObject* u = group->Units[0].get();
    // The template's health is 1, so 100 can only come from the preset.
    EXPECT_FLOAT_EQ(u->Health, 100);
    EXPECT_FLOAT_EQ(u->Damage, 20);
    ASSERT_EQ(UnitsSystem::Data().Units.size(), 1u);
    ASSERT_NE(u->Weapon.get(), nullptr);  // found although its pivot is inactive
    EXPECT_EQ(u->Weapon->unitOwner.get(), u);
    EXPECT_TRUE(Registered(u->Weapon.get()));
}

TEST_F(Units, GameReadyCollectsEveryActiveUnitWithItsWeapon) {
    UnitGroup* a = Occupy(rooms[0], 3);
    UnitGroup* hidden = Occupy(rooms[1], 1);
    // An inactive group has to be left out: the three units of the first group and the unarmed one
    // make four.
    hidden->gameObject().SetActive(false);
    UnitObject* unarmed = MakeUnit(rooms[2]->UnitPoint.get(), "Unarmed", UnitSide::Red, UnitKind(5, 50, 5), false);
    GameSystem::Events().GameReady.Raise();
    const auto& units = UnitsSystem::Data().Units;
    ASSERT_EQ(units.size(), 4u);
    EXPECT_EQ(units[0].get(), a->Units[0].get());
    // The unarmed unit stands in the last room and comes last, and being red it also shows that
    // collection is not limited to the blue side.
    EXPECT_EQ(units[3].get(), unarmed);
    EXPECT_FLOAT_EQ(a->Units[0]->Health, 1);  // collected units keep their template values
    EXPECT_EQ(WeaponsSystem::Data().Weapons.size(), 3u);
    EXPECT_EQ(unarmed->Weapon.get(), nullptr);
    UnitsSystem::Events().RemoveUnit.Raise(unarmed);  // no weapon: only the unit goes
    // units is a reference to the registry, so it shows the removal without being fetched again.
    EXPECT_EQ(units.size(), 3u);
    EXPECT_EQ(WeaponsSystem::Data().Weapons.size(), 3u);
}

// Every game-ready puts the carriers away the same way, whatever the last battle left: out of
// the unit registry, inactive and hidden, with the weapon looked up, owned and registered once.
TEST_F(Units, BombCarriersArePutAwayAtEveryGameReadyWithTheirWeaponRegisteredOnce) {
    GameObject* bombers = Child(&blue->gameObject(), "Bombers");
    UnitObject* carrier = MakeUnit(bombers, "Bomber", UnitSide::Blue, UnitKind(90, 100, 500));
    // The carrier stands outside the rooms and is known through this list, which is how it can be
    // found while hidden.
    blue->UnitsWithBomb = {carrier};
    Occupy(rooms[0], 1);
    // Hidden before the first collection (as the first frame leaves it, Weapon still empty),
    // shown when a battle ended during a bomb volley, hidden again.
    for (bool shown : {false, true, false}) {
        // The unit's own flag and the object's active state are separate, so both are set here and
        // both have to be cleared by game-ready.
        carrier->IsActive = shown;
        carrier->gameObject().SetActive(shown);
        GameSystem::Events().GameReady.Raise();
        WeaponObject* w = carrier->Weapon.get();
        ASSERT_NE(w, nullptr) << "shown " << shown;
        EXPECT_EQ(w->unitOwner.get(), carrier);
        EXPECT_TRUE(Registered(w)) << "shown " << shown;
        // The carrier's weapon and that of the unit in the room. The count stays at 2 in all three
        // passes, so repeated collections do not pile up entries.
        EXPECT_EQ(WeaponsSystem::Data().Weapons.size(), 2u);
        EXPECT_FALSE(carrier->IsActive);
        EXPECT_FALSE(carrier->gameObject().activeSelf());
        const auto& units = UnitsSystem::Data().Units;
        EXPECT_TRUE(std::none_of(units.begin(), units.end(), [&](const auto& u) { return u.get() == carrier; }));
        EXPECT_EQ(units.size(), 1u);
    }
}

TEST_F(Units, RemoveUnitGroupRemovesExactlyItsUnitsAndWeapons) {
    UnitGroup* three = Occupy(rooms[0], 3);
    UnitGroup* other = Occupy(rooms[1], 1);
    GameSystem::Events().GameReady.Raise();
    ASSERT_EQ(UnitsSystem::Data().Units.size(), 4u);
    // The registries are checked straight after this call, before any frame: 4 - 3 = 1 unit and
    // one weapon remain.
    UnitsSystem::Events().RemoveUnitGroup.Raise(three);
    const auto& units = UnitsSystem::Data().Units;
    ASSERT_EQ(units.size(), 1u);
    EXPECT_EQ(units[0].get(), other->Units[0].get());
    ASSERT_EQ(WeaponsSystem::Data().Weapons.size(), 1u);
    EXPECT_EQ(WeaponsSystem::Data().Weapons[0].get(), other->Units[0]->Weapon.get());
    // The reference turns null when its object is destroyed, whereas the raw pointer would be left
    // dangling after the frame.
    engine::Ref<UnitGroup> gone(three);
    Frames(1);
    EXPECT_EQ(gone.get(), nullptr);
    EXPECT_TRUE(other->gameObject().activeInHierarchy());
}

TEST_F(Units, AMergedGroupIsRegisteredFacingTheRedCastle) {
    UnitGroup* merged = Occupy(rooms[0], 3);
    // A yaw that is plainly wrong, so the 270 below has to be set by the registration.
    merged->transform().SetLocalEulerAngles({0, 45, 0});
    UnitsSystem::Events().InitUnitGroup.Raise(merged);
    EXPECT_NEAR(merged->transform().localEulerAngles().y, 270, 1e-3);
    // Three units give three entries, which leaves no room for SaveBlueCastle: unlike a purchase,
    // this path does not ask for a save.
    EXPECT_EQ(events.size(), 3u);  // each unit announced once
    for (const auto& u : merged->Units) {
        EXPECT_FLOAT_EQ(u->Health, 170);
        EXPECT_FLOAT_EQ(u->Damage, 34);
        EXPECT_TRUE(Registered(u->Weapon.get()));
    }
}

// The ragdoll sleeps while the unit lives and takes over from the animation at death.
TEST_F(Units, TheRagdollCollectsItsBonesWithoutTheMainBodyAndSwitchesThem) {
    UnitObject* u = MakeUnit(rooms[0]->UnitPoint.get(), "Soldier", UnitSide::Red, UnitKind(1, 100, 20));
    GameObject& g = u->gameObject();
    auto* mainBody = g.AddComponent<engine::Rigidbody>();
    auto* mainCollider = g.AddComponent<engine::CapsuleCollider>();
    auto* animator = g.AddComponent<engine::Animator>();
    auto* ragdoll = g.AddComponent<Ragdoll>();
    // The main body and collider have to be named before InitRagdoll, since they are what it keeps
    // out of the bone lists.
    ragdoll->MainRigibody = mainBody;
    ragdoll->MainCollider = mainCollider;
    std::vector<engine::Rigidbody*> bones;
    for (const char* name : {"Body", "Head"}) {
        GameObject* bone = Child(&g, name);
        bones.push_back(bone->AddComponent<engine::Rigidbody>());
        bone->AddComponent<engine::BoxCollider>();
    }
    // An inactive child with a body of its own; the count of 2 below shows that it is not
    // collected as a bone.
    GameObject* hidden = Child(&g, "Hidden");
    hidden->AddComponent<engine::Rigidbody>();
    hidden->SetActive(false);

    ragdoll->InitRagdoll();
    ASSERT_EQ(ragdoll->Rigidbodies.size(), 2u);
    ASSERT_EQ(ragdoll->Colliders.size(), 2u);
    EXPECT_EQ(ragdoll->Animation.get(), animator);
    // Kinematic bodies are not moved by forces or gravity, so the bones can follow the animation
    // while the unit lives.
    for (const auto& b : ragdoll->Rigidbodies) EXPECT_TRUE(b->isKinematic && !b->useGravity);
    for (const auto& c : ragdoll->Colliders) EXPECT_TRUE(c->isTrigger && !c->enabled);
    // Until death the main collider stays on and stands for the whole unit, while those of the
    // bones are off.
    EXPECT_TRUE(mainCollider->enabled);

    ragdoll->ActivateRagdoll();
    EXPECT_TRUE(mainCollider->isTrigger && !mainCollider->enabled);
    EXPECT_TRUE(mainBody->isKinematic && !mainBody->useGravity);
    // The animator has to stop, or it would go on posing the bones that physics now moves.
    EXPECT_FALSE(animator->enabled);
    // Checked through the pointers kept by the test, so the bones themselves are seen to change
    // and not just the ragdoll's lists.
    for (engine::Rigidbody* b : bones) EXPECT_TRUE(!b->isKinematic && b->useGravity);
    for (const auto& c : ragdoll->Colliders) EXPECT_TRUE(!c->isTrigger && c->enabled);
}
