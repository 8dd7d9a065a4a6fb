#include "army/units_logic.h"

#include <algorithm>

#include "army/merge_board.h"
#include "army/merge_system.h"
#include "castle/castle_system.h"
#include "core/game_system.h"
#include "core/tools.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace game {

namespace {

template <class T>
void RemoveFirst(std::vector<engine::Ref<T>>& list, const T* item) {
    auto it = std::find_if(list.begin(), list.end(), [&](const engine::Ref<T>& r) { return r.get() == item; });
    if (it != list.end()) list.erase(it);
}

template <class T>
bool Contains(const std::vector<engine::Ref<T>>& list, const T* item) {
    return std::any_of(list.begin(), list.end(), [&](const engine::Ref<T>& r) { return r.get() == item; });
}

UnitGroup* FindGroupTemplate(int id) {
    for (const auto& g : CastleSystem::Settings().BlueUnits)
        if (UnitGroup* t = g.get(); t && t->ID == id) return t;
    return nullptr;
}

}  // namespace

void UnitsLogic::Awake() {
    GameSystem::Events().GameReady += [this] { GameReady(); };
    auto& ev = UnitsSystem::Events();
    ev.AddNewUnit += [this](int id) { AddNewUnit(id); };
    ev.InitUnitGroup += [this](UnitGroup* g) { InitUnitGroup(g); };
    ev.RemoveUnitGroup += [this](UnitGroup* g) { RemoveUnitGroup(g); };
    ev.RemoveUnit += [this](UnitObject* u) { RemoveUnit(u); };
    ev.GetFreeTowers += [this] { return GetFreeTowers(); };
}

WeaponObject* UnitsLogic::BindWeapon(UnitObject* unit) {
    WeaponObject* w = unit->gameObject().GetComponentInChildren<WeaponObject>(true);
    unit->Weapon.Reset(w);
    if (!w) return nullptr;
    w->unitOwner.Reset(unit);
    auto& weapons = WeaponsSystem::Data().Weapons;
    if (!Contains(weapons, w)) weapons.emplace_back(w);
    return w;
}

void UnitsLogic::GameReady() {
    engine::World* w = world();
    auto& units = UnitsSystem::Data().Units;
    units.clear();
    if (w)
        for (UnitObject* u : w->FindObjectsOfType<UnitObject>(false)) units.emplace_back(u);
    WeaponsSystem::Data().Weapons.clear();
    for (const auto& ref : units)
        if (UnitObject* u = ref.get()) BindWeapon(u);

    // The blue castle's bomb carriers are put away as at the first frame: out of the unit
    // registry, IsActive false, hidden, until the player releases a bomb. Whether they were
    // collected above (shown when the last battle ended) or not (hidden since), each ends the
    // same way, with its weapon bound and registered once. Kept out of the registry because
    // every registered blue unit, living or not, is dealt a marked target when the blue side
    // aims: a listed carrier would take a target it never shoots at, and would be armed twice
    // when shown (as a blue unit and as a carrier).
    CastleObject* blue = CastleSystem::Data().BlueCastle.get();
    if (!blue) return;
    for (const auto& ref : blue->UnitsWithBomb) {
        UnitObject* u = ref.get();
        if (!u) continue;
        BindWeapon(u);
        u->IsActive = false;
        u->gameObject().SetActive(false);
        RemoveFirst(units, u);
    }
}

std::vector<RoomRef*> UnitsLogic::BlueRooms() {
    CastleObject* blue = CastleSystem::Data().BlueCastle.get();
    if (!blue) return {};
    return blue->gameObject().GetComponentsInChildren<RoomRef>(false);
}

void UnitsLogic::AddNewUnit(int ID) {
    engine::GameObject* point = nullptr;
    for (RoomRef* room : BlueRooms())
        if (RoomIsFree(room)) {
            point = room->UnitPoint.get();
            break;
        }
    if (!point) return;
    UnitGroup* tmpl = FindGroupTemplate(ID);
    if (!tmpl) {
        engine::Log::Error("AddNewUnit: no blue unit group of kind " + std::to_string(ID) + " in CastleSettings.BlueUnits");
        return;
    }
    UnitGroup* group = Tools::AddObject<UnitGroup>(tmpl, &point->transform(), false);
    if (!group) return;
    InitUnitGroup(group);
    if (!group->Units.empty())
        if (UnitObject* first = group->Units[0].get()) UnitsSystem::Events().UnitAdded.Raise(first);
    MergeSystem::Events().SaveBlueCastle.Raise();
}

void UnitsLogic::InitUnitGroup(UnitGroup* group) {
    if (!group) return;
    group->transform().SetLocalEulerAngles({0, -90, 0});
    auto& units = UnitsSystem::Data().Units;
    for (const auto& ref : group->Units) {
        UnitObject* u = ref.get();
        if (!u) continue;
        if (u->Preset) {
            u->Damage = u->Preset->Damage;
            u->Health = u->Preset->Health;
        }
        units.emplace_back(u);
        BindWeapon(u);
        UnitsSystem::Events().UnitAdded.Raise(u);
    }
}

void UnitsLogic::RemoveUnitGroup(UnitGroup* group) {
    if (!group) return;
    // Copied: removing a unit must not disturb the walk.
    std::vector<engine::Ref<UnitObject>> members = group->Units;
    for (const auto& ref : members) RemoveUnit(ref.get());
    if (engine::World* w = group->gameObject().world()) w->Destroy(&group->gameObject());
}

void UnitsLogic::RemoveUnit(UnitObject* unit) {
    if (!unit) return;
    RemoveFirst(UnitsSystem::Data().Units, unit);
    if (WeaponObject* w = unit->Weapon.get()) RemoveFirst(WeaponsSystem::Data().Weapons, w);
    if (engine::World* w = unit->gameObject().world()) w->Destroy(&unit->gameObject());
}

int UnitsLogic::GetFreeTowers() {
    int free = 0;
    for (RoomRef* room : BlueRooms())
        if (RoomIsFree(room)) ++free;
    return free;
}

}  // namespace game
