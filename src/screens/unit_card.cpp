/*
 * Turns the numbers of a group kind, and of the kind it was merged from if there is one, into the
 * strings of the info card, and walks the merge links backwards to find that earlier kind and the
 * rank. No state is kept between calls.
 */
#include "screens/unit_card.h"

#include <cmath>

#include "screens/screen_text.h"

namespace game {

namespace {

std::string Change(float now, float before) {
    const float d = now - before;
    if (d == 0 || !std::isfinite(d)) return {};
    return (d > 0 ? "+" : "") + FloatText(d);
}

std::string Totals(const char* head, const GroupKindStats& g) {
    return std::string(head) + FloatText(g.health * static_cast<float>(g.units)) + " HEALTH, " +
           FloatText(g.damage * static_cast<float>(g.units)) + " DAMAGE";
}

}  // namespace

UnitCardText MakeUnitCard(const GroupKindStats& now, const std::optional<GroupKindStats>& before) {
    UnitCardText t;
    t.tier = "TIER " + std::to_string(now.tier);
    t.units = std::to_string(now.units);
    t.health = FloatText(now.health);
    t.damage = FloatText(now.damage);
    t.group = Totals("GROUP: ", now);
    if (!before) return t;
    t.unitsChange = Change(static_cast<float>(now.units), static_cast<float>(before->units));
    t.healthChange = Change(now.health, before->health);
    t.damageChange = Change(now.damage, before->damage);
    t.groupBefore = Totals("BEFORE: ", *before);
    return t;
}

std::optional<int> MergedFrom(const std::vector<GroupKindLink>& kinds, int id) {
    // 0 as a mergeId means no further merge, so without this check id 0 would match the last kind
    // of a chain.
    if (id < 1) return std::nullopt;
    for (const GroupKindLink& k : kinds)
        if (k.mergeId == id) return k.id;
    return std::nullopt;
}

int GroupTier(const std::vector<GroupKindLink>& kinds, int id) {
    int tier = 1;
    // With links 1 to 2 and 2 to 3, kind 3 goes two steps back and gets tier 3.
    for (size_t steps = 0; steps < kinds.size(); ++steps) {
        const std::optional<int> from = MergedFrom(kinds, id);
        if (!from) break;
        id = *from;
        ++tier;
    }
    return tier;
}

}  // namespace game
