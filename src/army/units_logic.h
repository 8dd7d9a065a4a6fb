// Keeps the army's registry (UnitsData.Units) and, in step with it, the weapon registry
// (WeaponsData.Weapons); answers how many blue rooms are free and places bought groups.
#pragma once

#include "army/units_system.h"

namespace game {

class RoomRef;

class UnitsLogic : public engine::Component {
    KF_COMPONENT(UnitsLogic)
    // Creation: subscribes GameReady, AddNewUnit, InitUnitGroup, RemoveUnitGroup, RemoveUnit and
    // answers GetFreeTowers.
    void Awake() override;

    // Rebuilds both registries from the active units of the scene; puts the blue castle's bomb
    // carriers away with their weapons registered once.
    void GameReady();
    // A new blue group of kind ID in the first free room (as GetFreeTowers counts them); nothing
    // when no room is free.
    void AddNewUnit(int ID);
    // Turns the group to face the red castle and registers its units with the preset's values.
    void InitUnitGroup(UnitGroup* group);
    void RemoveUnitGroup(UnitGroup* group);
    void RemoveUnit(UnitObject* unit);
    // Blue rooms where no group stands (RoomIsFree: none under the unit point, and not the room a
    // dragged group was lifted from). Counted by groups rather than by children, so the answer
    // holds with or without the merge tiles.
    int GetFreeTowers();

private:
    // The first WeaponObject at or under the unit, inactive objects included, bound to the unit
    // and registered unless it already is. Null when the unit has no weapon.
    static WeaponObject* BindWeapon(UnitObject* unit);
    static std::vector<RoomRef*> BlueRooms();
};
BOOST_DESCRIBE_STRUCT(UnitsLogic, (), ())

}  // namespace game
