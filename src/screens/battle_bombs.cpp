/*
 * Gathers the blue castle's bomb units and switches them as a group. The list holds raw pointers
 * that are used without a null test, so it should be refilled by CollectBombUnits shortly before
 * each use.
 */
#include "screens/battle_bombs.h"

namespace game {

void CollectBombUnits(std::vector<UnitObject*>& out) {
    out.clear();
    CastleObject* blue = CastleSystem::Data().BlueCastle.get();
    if (!blue) return;
    for (const auto& u : blue->UnitsWithBomb)
        if (UnitObject* unit = u.get()) out.push_back(unit);
}

bool BombDeployed(const std::vector<UnitObject*>& bombUnits) {
    return !bombUnits.empty() && bombUnits.front()->IsActive;
}

void SetBombUnitsActive(const std::vector<UnitObject*>& bombUnits, bool on) {
    for (UnitObject* u : bombUnits) {
        if (on) {
            u->gameObject().SetActive(true);
            u->IsActive = true;
        } else {
            u->IsActive = false;
            u->gameObject().SetActive(false);
        }
    }
}

}  // namespace game
