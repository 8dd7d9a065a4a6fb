// A tiny game world for the castle, unit and weapon tests: the feature singletons, a level
// object, two castles with their CastleRef nodes, and small hand-made templates (towers with
// parts in two materials and a variant node, rooms with bricks, unit groups with weapons)
// kept under an inactive "Templates" root so they never wake and are never collected.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "army/merge_system.h"
#include "army/units_logic.h"
#include "army/units_system.h"
#include "castle/castle_reload_logic.h"
#include "castle/castle_system.h"
#include "combat/weapons_fire_logic.h"
#include "combat/weapons_system.h"
#include "core/game_system.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "levels/levels_system.h"
#include "support/trace_capture.h"

namespace kf_castle_test {

using engine::AssetPtr;
using engine::GameObject;
using engine::Vec3;

// The error log lines while it lives: Errors().
using ErrorCapture = kf_support::TraceCapture;

// Builds a small castle game in memory for the tests that derive from the fixture. The constructor
// makes a world current, adds the systems and places the two castles 36 units apart. A test then
// makes templates, which enter themselves in the castle settings the systems share, passes layouts
// to SetLevels, adds the reload or units logic if it needs it, and steps frames. A slot made
// without a room or unit carries 0 for them.
inline game::TowerData Slot(Vec3 p, int tower, int room = 0, int unit = 0) {
    game::TowerData t;
    t.Position = p;
    t.TowerID = tower;
    t.RoomID = room;
    t.UnitID = unit;
    return t;
}

class CastleWorld : public ::testing::Test {
protected:
    static constexpr double kDt = 1.0 / 60;

    engine::World world;
    GameObject* templates = nullptr;
    GameObject* systems = nullptr;
    game::LevelObject* level = nullptr;
    game::CastleObject* blue = nullptr;
    game::CastleObject* red = nullptr;
    // These two stay null until AddReload or AddUnitsLogic is called. Like the pointers above they
    // own nothing: the world holds the objects.
    game::CastleReloadLogic* reload = nullptr;
    game::UnitsLogic* unitsLogic = nullptr;

    // The systems receive these same settings objects in the constructor, so templates and levels
    // added later still reach the game code.
    AssetPtr<game::LevelsSettings> levels = std::make_shared<game::LevelsSettings>();
    AssetPtr<game::CastleSettings> castles = std::make_shared<game::CastleSettings>();
    AssetPtr<engine::Material> stone = std::make_shared<engine::Material>();
    AssetPtr<engine::Material> wood = std::make_shared<engine::Material>();
    AssetPtr<engine::Mesh> box = engine::Mesh::CreatePrimitive("box", {1, 1, 1});
    AssetPtr<engine::Mesh> cone = engine::Mesh::CreatePrimitive("cone", {1, 1, 1}, 8);

    CastleWorld() {
        // A fixed seed gives the random choices drawn from this generator the same sequence in
        // each test.
        engine::Random::Seed(7);
        world.MakeCurrent();
        templates = world.CreateObject("Templates");
        templates->SetActive(false);
        systems = world.CreateObject("Systems");
        systems->AddComponent<game::GameSystem>();
        systems->AddComponent<game::LevelsSystem>()->settings = levels;
        systems->AddComponent<game::CastleSystem>()->settings = castles;
        systems->AddComponent<game::UnitsSystem>();
        systems->AddComponent<game::WeaponsSystem>();
        systems->AddComponent<game::MergeSystem>();
        level = world.CreateObject("Level")->AddComponent<game::LevelObject>();
        game::LevelsSystem::Data().CurrentLevel = level;
        blue = MakeCastle("BlueCastle", -18);
        red = MakeCastle("RedCastle", 18);
        game::CastleSystem::Data().BlueCastle = blue;
        game::CastleSystem::Data().RedCastle = red;
    }

    // ---- building blocks ----

    GameObject* Child(GameObject* parent, const std::string& name, Vec3 pos = {}) {
        GameObject* g = world.CreateObject(name);
        // The parent is set before the caller adds any component, so a component of a template is
        // added to an object that is already under the inactive root.
        g->transform().SetParent(&parent->transform(), false);
        g->transform().SetLocalPosition(pos);
        return g;
    }
    // A drawable child. The stone and wood materials are single instances owned by the fixture, so
    // parts of different towers refer to the same material object.
    GameObject* Part(GameObject* parent, const std::string& name, AssetPtr<engine::Mesh> mesh,
                     std::vector<AssetPtr<engine::Material>> materials, Vec3 pos = {}) {
        GameObject* g = Child(parent, name, pos);
        g->AddComponent<engine::MeshFilter>()->mesh = std::move(mesh);
        g->AddComponent<engine::MeshRenderer>()->materials = std::move(materials);
        return g;
    }
    GameObject* Template(const std::string& name) { return Child(templates, name); }

    // A castle root at the given x with three empty container nodes. Ref is linked by hand here,
    // and Towers later reads the tower node through it without a null check.
    game::CastleObject* MakeCastle(const std::string& name, float x) {
        GameObject* root = world.CreateObject(name);
        root->transform().SetLocalPosition({x, 0, 0});
        auto* ref = root->AddComponent<game::CastleRef>();
        ref->Towers = Child(root, "Towers");
        ref->AirBalloons = Child(root, "AirBalloons");
        ref->Bonuses = Child(root, "Bonuses");
        auto* c = root->AddComponent<game::CastleObject>();
        c->Ref = ref;
        return c;
    }

    // A tower: a stone base and a wooden roof under its merge node, a variant node with three
    // alternatives, an empty variant node, one decoration per side and a room point on top.
    game::TowerRef* MakeTower(int id) {
        GameObject* root = Template("Tower" + std::to_string(id));
        auto* t = root->AddComponent<game::TowerRef>();
        t->ID = id;
        GameObject* combine = Child(root, "Mesh");
        t->CombineMesh = combine;
        Part(combine, "Base", box, {stone});
        Part(combine, "Roof", cone, {wood}, {0, 3, 0});
        GameObject* variants = Child(combine, "Variants");
        for (int i = 0; i < 3; ++i) Part(variants, "V" + std::to_string(i), box, {stone}, {0, 1, 0});
        GameObject* emptyVariants = Child(combine, "EmptyVariants");
        // The second node has no children, which covers the case where there is no variant to
        // pick.
        t->MeshWithVariants = {variants, emptyVariants};
        t->BlueDecor = {Part(combine, "BlueFlag", box, {wood}, {1, 2, 0})};
        t->RedDecor = {Part(combine, "RedFlag", box, {wood}, {1, 2, 0})};
        // The room point hangs from the root and not from the merge node, so it stays when the
        // merge node loses its children.
        t->RoomPoint = Child(root, "RoomPoint", {0, 4, 0});
        castles->Towers.emplace_back(t);
        return t;
    }

    // A room with two bricks and a unit point.
    game::RoomRef* MakeRoom(int id) {
        GameObject* root = Template("Room" + std::to_string(id));
        auto* r = root->AddComponent<game::RoomRef>();
        r->ID = id;
        Child(root, "BrickA", {1.3f, 0.3f, 0})->AddComponent<game::BrickObject>();
        Child(root, "BrickB", {-1.3f, 0.3f, 0})->AddComponent<game::BrickObject>();
        r->UnitPoint = Child(root, "UnitPoint");
        castles->Rooms.emplace_back(r);
        return r;
    }

    // The preset is put in no list; it is reached through the units that refer to it.
    AssetPtr<game::UnitPreset> UnitKind(int id, float health, float damage) {
        auto p = std::make_shared<game::UnitPreset>();
        p->ID = id;
        p->Health = health;
        p->Damage = damage;
        return p;
    }

    // A unit with its weapon under a pivot (the pivot inactive, as on the merge board).
    game::UnitObject* MakeUnit(GameObject* parent, const std::string& name, game::UnitSide side,
                               AssetPtr<game::UnitPreset> preset, bool withWeapon = true) {
        GameObject* g = Child(parent, name);
        auto* u = g->AddComponent<game::UnitObject>();
        u->Preset = std::move(preset);
        u->Side = side;
        u->IsActive = true;
        u->Health = 1;  // template values differ from the preset's
        u->Damage = 1;
        if (withWeapon) {
            GameObject* pivot = Child(g, "WeaponPivot");
            // With the pivot off, the weapon is found only by a search that includes inactive
            // children.
            pivot->SetActive(false);
            Child(pivot, "Bow")->AddComponent<game::WeaponObject>();
        }
        return u;
    }

    // A group template whose units share one preset, so changing that preset changes them
    // together. Without a preset the kind gets health 100 and damage 20. MakeGroup(2, Red, 3)
    // makes "RedGroup2" with Unit0 to Unit2 and lists it under the red units; a count of 0 gives
    // an empty group. A side other than blue is listed as red. Duplicate IDs are not checked.
    game::UnitGroup* MakeGroup(int id, game::UnitSide side, int count, AssetPtr<game::UnitPreset> preset = nullptr) {
        if (!preset) preset = UnitKind(id, 100, 20);
        GameObject* root = Template(std::string(side == game::UnitSide::Blue ? "Blue" : "Red") + "Group" +
                                    std::to_string(id));
        auto* grp = root->AddComponent<game::UnitGroup>();
        grp->ID = id;
        for (int i = 0; i < count; ++i) grp->Units.emplace_back(MakeUnit(root, "Unit" + std::to_string(i), side, preset));
        (side == game::UnitSide::Blue ? castles->BlueUnits : castles->RedUnits).emplace_back(grp);
        return grp;
    }

    game::BonusRef* MakeBonus(int id) {
        GameObject* root = Template("Bonus" + std::to_string(id));
        auto* b = root->AddComponent<game::BonusRef>();
        b->ID = id;
        b->IsActive = true;
        castles->Bonuses.emplace_back(b);
        return b;
    }

    AssetPtr<game::CastlePreset> Layout(game::UnitSide side, std::vector<game::TowerData> towers) {
        auto p = std::make_shared<game::CastlePreset>();
        p->Side = side;
        p->Towers = std::move(towers);
        // A path marks the preset as one that came from a file. A layout copied at run time has an
        // empty path, so a test can tell the two apart.
        p->assetPath = "presets/castles/Test.json";  // authored
        return p;
    }

    // One level whose red castle is `redLayout`; the blue castle's authored preset is `blueBase`.
    void SetLevels(AssetPtr<game::CastlePreset> redLayout, std::vector<AssetPtr<game::CastlePreset>> blueLayouts,
                   AssetPtr<game::CastlePreset> blueBase = nullptr) {
        auto lv = std::make_shared<game::LevelPreset>();
        lv->CastleRed = std::move(redLayout);
        // The list is replaced, not extended, so a second call leaves no earlier level behind.
        // With one level and the loop starting at 1, there is just this level to repeat.
        levels->Levels = {lv};
        levels->StartLevelLoop = 1;
        levels->BlueCastles = std::move(blueLayouts);
        game::LevelsSystem::Data().LevelNumber = 1;
        // The blue castle gets a preset even when none is given: an empty blue layout. The red
        // castle's Preset is not touched here, and its layout is reached through the level.
        blue->Preset = blueBase ? blueBase : Layout(game::UnitSide::Blue, {});
    }

    // Kept out of the constructor so that a test can prepare templates and levels before this
    // logic exists.
    void AddReload() { reload = world.CreateObject("Reload")->AddComponent<game::CastleReloadLogic>(); }
    void AddUnitsLogic() { unitsLogic = world.CreateObject("Units")->AddComponent<game::UnitsLogic>(); }

    // The active direct children of the castle's tower node, in child order. Towers that are
    // switched off but still attached are passed over, so the size of the result can be smaller
    // than the child count.
    std::vector<game::TowerRef*> Towers(game::CastleObject* c) {
        std::vector<game::TowerRef*> out;
        engine::Transform& t = c->Ref->Towers->transform();
        for (int i = 0; i < t.childCount(); ++i)
            if (t.GetChild(i)->gameObject().activeSelf())
                out.push_back(t.GetChild(i)->gameObject().GetComponent<game::TowerRef>());
        return out;
    }

    // Steps whole frames of 1/60 s, so 60 of them make one second of game time.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kDt);
    }
};

}  // namespace kf_castle_test
