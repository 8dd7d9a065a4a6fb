// What the unit info card says about a group kind, from plain numbers: its rank in its merge
// chain, its units with their health and damage, the whole group's health and volley damage,
// and what changed against the kind it was merged from. Two kinds whose units are alike (a
// 2-archer and a 3-archer group) read apart by their rank, unit count and group totals.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace game {

// A group kind as its template holds it.
struct GroupKindStats {
    int tier = 1;       // 1 for a kind one buys, +1 per merge (GroupTier)
    int units = 0;      // units in the group
    float health = 0;   // each unit's (UnitPreset.Health)
    float damage = 0;   // each unit's shot (UnitPreset.Damage)
};

struct UnitCardText {
    std::string tier;          // "TIER 3"
    std::string units;         // "3"
    std::string health;        // "100", per unit
    std::string damage;        // "20", per unit
    // Against the kind merged from: "+1", "-2", "+70"; empty when equal or nothing came before.
    std::string unitsChange, healthChange, damageChange;
    std::string group;         // "GROUP: 300 HEALTH, 60 DAMAGE"
    std::string groupBefore;   // "BEFORE: 200 HEALTH, 40 DAMAGE"; empty when nothing came before
};

UnitCardText MakeUnitCard(const GroupKindStats& now, const std::optional<GroupKindStats>& before);

// One group kind's place in the merge chains: two of id merge into mergeId (0: no further).
struct GroupKindLink {
    int id = 0;
    int mergeId = 0;
};

// The kind whose merge makes id, if any (the first in list order).
std::optional<int> MergedFrom(const std::vector<GroupKindLink>& kinds, int id);

// 1 + the number of merges that lead to id; a chain that loops (bad content) stops counting
// after one pass over the list.
int GroupTier(const std::vector<GroupKindLink>& kinds, int id);

}  // namespace game
