// The blue castle's bomb units as the battle screen and the bomb hint see them: the live
// entries of CastleData.BlueCastle.UnitsWithBomb, in list order.
#pragma once

#include <vector>

#include "castle/castle_system.h"

namespace game {

// Fills out (cleared first, its storage kept: the screens ask every frame) with the bomb units
// that still exist; none without a blue castle.
void CollectBombUnits(std::vector<UnitObject*>& out);

// A bomb is deployed while the first bomb unit takes part in the battle (IsActive).
bool BombDeployed(const std::vector<UnitObject*>& bombUnits);

// Shows every bomb unit for the coming volley (object, then flag), or puts every one away
// (flag, then object).
void SetBombUnitsActive(const std::vector<UnitObject*>& bombUnits, bool on);

}  // namespace game
