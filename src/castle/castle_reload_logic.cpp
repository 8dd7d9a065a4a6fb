#include "castle/castle_reload_logic.h"

#include "castle/combine_mesh.h"
#include "castle/tower_slots.h"
#include "core/tools.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "levels/levels_system.h"

namespace game {

namespace {

template <class T>
T* FirstWithId(const std::vector<engine::Ref<T>>& list, int id) {
    for (const auto& r : list)
        if (T* t = r.get(); t && t->ID == id) return t;
    return nullptr;
}

void SetState(LevelState s) {
    if (LevelObject* level = LevelsSystem::Data().CurrentLevel.get()) level->State = s;
}

engine::Transform* Node(const engine::Ref<engine::GameObject>& g) { return g ? &g->transform() : nullptr; }

// An entry of a layout list, named in the log as "<layout> Towers[3]". The name is only made
// when something is logged: a rebuild places a few hundred entries.
struct Entry {
    const std::string& layout;
    const char* list;
    size_t index;
    std::string Name() const { return layout + " " + list + "[" + std::to_string(index) + "]"; }
};

// The node an entry is placed under. Without one the copy would land at the scene root, where
// no later build clears it and every game-ready would collect its units again: the entry is
// skipped and logged instead.
engine::Transform* Parent(const engine::Ref<engine::GameObject>& g, const std::string& what, const Entry& at) {
    if (g) return &g->transform();
    engine::Log::Error("castle build: " + what + " is not set (" + at.Name() + "); the entry is skipped");
    return nullptr;
}

void MissingTemplate(const std::string& what, int id, const Entry& at) {
    engine::Log::Error("castle build: no " + what + " template with ID " + std::to_string(id) + " (" + at.Name() +
                       "); the entry is skipped");
}

// A copy of the template of kind `id` under `parent` (the setting named `parentName`); null
// when the entry names no kind (id below 1), or, logged, when the kind has no template or the
// parent is not set.
template <class T>
T* Place(T* (*find)(int), int id, const char* what, const engine::Ref<engine::GameObject>& parent,
         const std::string& parentName, const Entry& at) {
    if (id < 1) return nullptr;
    T* tmpl = find(id);
    if (!tmpl) {
        MissingTemplate(what, id, at);
        return nullptr;
    }
    engine::Transform* node = Parent(parent, parentName, at);
    // Copies of one template keep its name: an object path tells same-named siblings apart by
    // their place ("Watchtower[1]").
    return node ? Tools::AddObject<T>(tmpl, node, false) : nullptr;
}

// The child each variant node of the tower template shows, in node order: one cosmetic draw per
// node that is set, -1 (no draw) for one that is not.
std::vector<int> DrawVariants(const TowerRef& tmpl, engine::RandomStream& cosmetic) {
    std::vector<int> picks;
    picks.reserve(tmpl.MeshWithVariants.size());
    for (const auto& node : tmpl.MeshWithVariants) {
        const engine::GameObject* n = node.get();
        picks.push_back(n ? cosmetic.Range(0, n->transform().childCount()) : -1);
    }
    return picks;
}

// Shows the picked variants and the side's decor on a built tower (a copy of the template the
// picks were drawn for). Nodes left out of the copy are empty references and are passed over.
void ShowVariants(TowerRef& tower, const std::vector<int>& picks, UnitSide side) {
    for (size_t i = 0; i < tower.MeshWithVariants.size() && i < picks.size(); ++i) {
        engine::GameObject* n = tower.MeshWithVariants[i].get();
        if (!n) continue;
        for (int c = 0; c < n->transform().childCount(); ++c)
            n->transform().GetChild(c)->gameObject().SetActive(c == picks[i]);
    }
    for (const auto& d : tower.BlueDecor)
        if (d) d->SetActive(side == UnitSide::Blue);
    for (const auto& d : tower.RedDecor)
        if (d) d->SetActive(side == UnitSide::Red);
}

// A tower of kind `id` under the castle's tower node, its variants drawn and its mesh merged
// with a convex collider. When the merge for (kind, picks, side) is cached, the parts below the
// merge node are never copied: the copy holds only what the built tower keeps.
TowerRef* PlaceTower(int id, UnitSide side, const engine::Ref<engine::GameObject>& towers,
                     engine::RandomStream& cosmetic, const Entry& at) {
    if (id < 1) return nullptr;
    TowerRef* tmpl = CastleReloadLogic::FindTower(id);
    if (!tmpl) {
        MissingTemplate("tower", id, at);
        return nullptr;
    }
    engine::Transform* node = Parent(towers, "CastleRef.Towers", at);
    if (!node) return nullptr;
    const std::vector<int> picks = DrawVariants(*tmpl, cosmetic);
    const CombineKey key{id, picks, static_cast<int>(side)};
    const engine::GameObject* merge = tmpl->CombineMesh.get();
    engine::World& world = *engine::World::Current();
    const bool cached = merge && CombineMesh::IsCached(world, key);
    engine::World::LeaveOut parts;
    if (cached) parts = [merge](const engine::GameObject& g) { return g.parent() == merge; };
    engine::GameObject* g = world.Instantiate(tmpl->gameObject(), node, false, true, {}, parts);
    TowerRef* tower = g->GetComponent<TowerRef>();
    ShowVariants(*tower, picks, side);
    if (tower->CombineMesh) CombineMesh::Init(tower->CombineMesh.get(), true, key);
    return tower;
}

// The unit group of kind `unitId` of the side, standing at `point` and facing the other castle.
UnitGroup* AddUnitGroup(int unitId, UnitSide side, engine::GameObject* point, const Entry& at) {
    if (unitId < 1) return nullptr;
    if (!point) {
        engine::Log::Error("castle build: no UnitPoint for unit group " + std::to_string(unitId) + " (" + at.Name() +
                           "); the entry is skipped");
        return nullptr;
    }
    UnitGroup* tmpl = CastleReloadLogic::FindUnitGroup(unitId, side);
    if (!tmpl) {
        MissingTemplate(side == UnitSide::Blue ? "blue unit group" : "red unit group", unitId, at);
        return nullptr;
    }
    UnitGroup* group = Tools::AddObject<UnitGroup>(tmpl, &point->transform(), false);
    if (group) group->transform().SetLocalEulerAngles({0, side == UnitSide::Blue ? -90.0f : 90.0f, 0});
    return group;
}

// Every BrickObject on an active object at or under g takes the side. Compared by type record
// rather than cast: the castle holds a few hundred components and only bricks matter.
void StampBricks(engine::GameObject& g, UnitSide side) {
    if (!g.activeInHierarchy()) return;
    const engine::TypeInfo& brick = engine::TypeOf<BrickObject>();
    for (const auto& c : g.components())
        if (&c->Type() == &brick) static_cast<BrickObject*>(c.get())->Side = side;
    for (const auto& child : g.children()) StampBricks(*child, side);
}

}  // namespace

void CastleReloadLogic::Awake() {
    LevelsSystem::Events().LevelInit += [this] { LevelInit(); };
}

TowerRef* CastleReloadLogic::FindTower(int id) { return FirstWithId(CastleSystem::Settings().Towers, id); }
RoomRef* CastleReloadLogic::FindRoom(int id) { return FirstWithId(CastleSystem::Settings().Rooms, id); }
BalloonRef* CastleReloadLogic::FindBalloon(int id) { return FirstWithId(CastleSystem::Settings().AirBalloons, id); }
BonusRef* CastleReloadLogic::FindBonus(int id) { return FirstWithId(CastleSystem::Settings().Bonuses, id); }
UnitGroup* CastleReloadLogic::FindUnitGroup(int id, UnitSide side) {
    const CastleSettings& s = CastleSystem::Settings();
    return FirstWithId(side == UnitSide::Blue ? s.BlueUnits : s.RedUnits, id);
}

int CastleReloadLogic::GetLevelIndex() { return game::GetLevelIndex(); }

void CastleReloadLogic::LevelInit() {
    SetState(LevelState::None);
    InitBlueCastleData();
    CastleData& data = CastleSystem::Data();
    // The rule also decides LevelsData.LevelLoop, which the screens read whatever the castles.
    const int index = GetLevelIndex();
    if (CastleObject* red = data.RedCastle.get()) {
        const auto& levels = LevelsSystem::Settings().Levels;
        if (index >= 0 && index < static_cast<int>(levels.size()) && levels[index])
            red->Preset = levels[index]->CastleRed;
        else
            engine::Log::Error("castle build: no level preset at index " + std::to_string(index));
    }
    InitCastles(data.BlueCastle.get());
    InitCastles(data.RedCastle.get());
    SetState(LevelState::BlueMerge);
}

void CastleReloadLogic::InitBlueCastleData() {
    engine::AssetPtr<CastlePreset>& working = *blueWorking_;
    CastleObject* blue = CastleSystem::Data().BlueCastle.get();
    LevelsData& levels = LevelsSystem::Data();
    std::vector<TowerData>& towers = levels.LevelStore.Towers;

    // After the first build the blue preset is our copy and its list is the working list the
    // merge board rewrites; the level record holds the same list.
    if (blue && blue->Preset && blue->Preset == working) towers = working->Towers;

    const auto& layouts = LevelsSystem::Settings().BlueCastles;
    const int index = levels.BlueCastleIndex;
    if (index >= 0 && index < static_cast<int>(layouts.size()) && layouts[index]) {
        TowerSlots held(towers);
        for (const TowerData& t : layouts[index]->Towers) {
            if (held.Contains(t.Position)) continue;
            towers.push_back(t);
            held.Add(t.Position);
        }
    }

    if (!blue) return;
    if (!blue->Preset || blue->Preset != working) {
        // First build: a run-time copy of the authored layout (or a bare blue one).
        if (blue->Preset) {
            working = std::static_pointer_cast<CastlePreset>(blue->Preset->Type().cloneAsset(*blue->Preset));
        } else {
            engine::Log::Error("castle build: the blue castle has no preset; building a bare blue castle");
            working = std::make_shared<CastlePreset>();
            working->Side = UnitSide::Blue;
        }
        blue->Preset = working;
    }
    working->Towers = towers;
}

void CastleReloadLogic::InitCastles(CastleObject* castle) {
    if (!castle) return;
    CastleRef* ref = castle->Ref.get();
    if (!ref) {
        engine::Log::Error("castle build: " + castle->gameObject().name + " has no CastleRef");
        return;
    }
    Tools::RemoveObjects(Node(ref->Towers), false);
    Tools::RemoveObjects(Node(ref->AirBalloons), false);
    Tools::RemoveObjects(Node(ref->Bonuses), false);
    castle->Rooms.clear();
    castle->Bonuses.clear();

    const CastlePreset* preset = castle->Preset.get();
    if (!preset) {
        engine::Log::Error("castle build: " + castle->gameObject().name + " has no preset");
        return;
    }
    const UnitSide side = preset->Side;
    const std::string layout = preset->assetPath.empty() ? castle->gameObject().name : preset->assetPath;
    const engine::Quat turned = engine::Quat::Euler(0, 180, 0);
    auto& cosmetic = engine::Random::Cosmetic();

    for (size_t i = 0; i < preset->Towers.size(); ++i) {
        const TowerData& td = preset->Towers[i];
        const Entry at{layout, "Towers", i};
        TowerRef* tower = PlaceTower(td.TowerID, side, ref->Towers, cosmetic, at);
        if (!tower) continue;
        tower->transform().SetLocalPosition(td.Position);
        tower->transform().SetLocalRotation(turned);

        if (td.RoomID < 1) continue;  // no room (and no setting name to make)
        RoomRef* room = Place(&FindRoom, td.RoomID, "room", tower->RoomPoint,
                              "TowerRef.RoomPoint of tower " + std::to_string(td.TowerID), at);
        if (!room) continue;
        room->IsActive = true;
        room->Side = side;
        castle->Rooms.emplace_back(room);
        AddUnitGroup(td.UnitID, side, room->UnitPoint.get(), at);
    }

    StampBricks(castle->gameObject(), side);

    for (size_t i = 0; i < preset->AirBalloon.size(); ++i) {
        const AirBalloonData& bd = preset->AirBalloon[i];
        const Entry at{layout, "AirBalloon", i};
        BalloonRef* balloon =
            Place(&FindBalloon, bd.AirBalloonID, "balloon", ref->AirBalloons, "CastleRef.AirBalloons", at);
        if (!balloon) continue;
        balloon->transform().SetLocalPosition(bd.Position);
        balloon->transform().SetLocalRotation(turned);
        AddUnitGroup(bd.UnitID, side, balloon->UnitPoint.get(), at);
    }

    for (size_t i = 0; i < preset->Bonus.size(); ++i) {
        const BonusData& bo = preset->Bonus[i];
        BonusRef* bonus = Place(&FindBonus, bo.BonusID, "bonus", ref->Bonuses, "CastleRef.Bonuses", {layout, "Bonus", i});
        if (!bonus) continue;
        bonus->transform().SetLocalPosition(bo.Position);
        const int r = cosmetic.Range(-45, 45);
        bonus->transform().SetLocalEulerAngles({0, static_cast<float>(r + 180), 0});
        castle->Bonuses.emplace_back(bonus);
    }
}

}  // namespace game
