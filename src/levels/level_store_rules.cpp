#include "levels/level_store_rules.h"

#include <cmath>
#include <string>

#include "castle/castle_system.h"

namespace game {

namespace {

bool Known(const std::set<int>& kinds, int id) { return kinds.empty() || kinds.count(id) > 0; }

std::string At(const char* list, size_t i, const char* member = nullptr) {
    std::string s = std::string(list) + "[" + std::to_string(i) + "]";
    return member ? s + "." + member : s;
}

void FixUsedUnits(std::vector<int>& used, const StoredKinds& kinds, std::vector<StoredFix>& fixes) {
    std::vector<int> kept;
    std::set<int> seen;
    for (size_t i = 0; i < used.size(); ++i) {
        const int id = used[i];
        if (id < 1 || !Known(kinds.units, id)) {
            fixes.push_back({At("UsedUnits", i), std::to_string(id) + " is no unit kind; dropped", false});
        } else if (!seen.insert(id).second) {
            fixes.push_back({At("UsedUnits", i), std::to_string(id) + " is listed before; dropped", false});
        } else {
            kept.push_back(id);
        }
    }
    used = std::move(kept);
}

void FixTowers(std::vector<TowerData>& towers, const StoredKinds& kinds, std::vector<StoredFix>& fixes) {
    std::vector<TowerData> kept;
    TowerSlots held;
    for (size_t i = 0; i < towers.size(); ++i) {
        TowerData t = towers[i];
        if (!std::isfinite(t.Position.x) || !std::isfinite(t.Position.y) || !std::isfinite(t.Position.z)) {
            fixes.push_back({At("Towers", i, "Position"), "is not a finite point; the tower is dropped", true});
            continue;
        }
        if (t.TowerID < 1 || !Known(kinds.towers, t.TowerID)) {
            fixes.push_back({At("Towers", i, "TowerID"),
                             std::to_string(t.TowerID) + " is no tower kind; the tower is dropped", true});
            continue;
        }
        if (held.Contains(t.Position)) {
            fixes.push_back({At("Towers", i), "stands in a slot an earlier tower holds; dropped", true});
            continue;
        }
        if (t.RoomID < 0 || (t.RoomID > 0 && !Known(kinds.rooms, t.RoomID))) {
            fixes.push_back({At("Towers", i, "RoomID"),
                             std::to_string(t.RoomID) + " is no room kind; the tower is left without a room", true});
            t.RoomID = 0;
            t.UnitID = 0;
        }
        if (t.UnitID != 0 && (t.RoomID == 0 || t.UnitID < 0 || !Known(kinds.blueUnits, t.UnitID))) {
            fixes.push_back({At("Towers", i, "UnitID"),
                             std::to_string(t.UnitID) +
                                 (t.RoomID == 0 ? " stands in a tower without a room" : " is no blue unit kind") +
                                 "; the room is left empty",
                             true});
            t.UnitID = 0;
        }
        held.Add(t.Position);
        kept.push_back(t);
    }
    towers = std::move(kept);
}

}  // namespace

std::vector<StoredFix> FixLevelStore(LevelStore& rec, const StoredKinds& kinds) {
    std::vector<StoredFix> fixes;
    ClampStored(rec.LevelNumber, 1, kMaxStoredCount, "LevelNumber", fixes);
    ClampStored(rec.LevelCount, 0, kMaxStoredCount, "LevelCount", fixes);
    ClampStored(rec.BlueCastleIndex, 0, kMaxStoredCount, "BlueCastleIndex", fixes);
    ClampStored(rec.BlueArcherCounter, 0, kMaxStoredCount, "BlueArcherCounter", fixes);
    ClampStored(rec.BlueBallistaCounter, 0, kMaxStoredCount, "BlueBallistaCounter", fixes);
    FixUsedUnits(rec.UsedUnits, kinds, fixes);
    ClampStored(rec.AmountBombs, 0, kMaxStoredCount, "AmountBombs", fixes);
    FixTowers(rec.Towers, kinds, fixes);
    // TutorStep needs no rule here: reading refuses a value that is not a step (it keeps None).
    return fixes;
}

}  // namespace game
