#include "bots/bot_rules.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
// The longest reach of an arc from a launch point at the target's height.
constexpr float kWidestAngle = 45.0f;
// Health changes below this are rounding, not a wound.
constexpr float kHealthEpsilon = 1e-3f;

const BotSkillTraits kNovice{
    // As unsteady as the red side's own aim.
    .aimSpread = 0.10f,
    .mergeChance = 0.2f,
    // Coins to spend and every button off for want of a room: merging is the one thing left to
    // try, and even a new player finds it before long.
    .fullCastleMergeChance = 0.8f,
    .bombChance = 0.0f,
    .buysForMerges = false,
    .missesBeforeNextTarget = 6,
    // One way of shooting, whatever happens.
    .angles = {45.0f},
};
const BotSkillTraits kCasual{
    .aimSpread = 0.05f,
    .mergeChance = 1.0f,
    .bombChance = 0.5f,
    .buysForMerges = false,
    .missesBeforeNextTarget = 4,
    // A miss makes the next shot steeper (over a tower in the way), then back to the usual.
    .angles = {45.0f, 60.0f, 70.0f, 35.0f},
};
const BotSkillTraits kExpert{
    .aimSpread = 0.02f,
    .mergeChance = 1.0f,
    .bombChance = 1.0f,
    .buysForMerges = true,
    .missesBeforeNextTarget = 2,
    .seesCover = true,
    // Steep lobs clear a tall tower in front of a low one; a flat shot goes under an overhang.
    .angles = {45.0f, 65.0f, 72.0f, 76.0f, 55.0f, 30.0f},
};
}  // namespace

std::optional<BotSkill> BotSkillNamed(std::string_view name) {
    if (name == "novice") return BotSkill::Novice;
    if (name == "casual") return BotSkill::Casual;
    if (name == "expert") return BotSkill::Expert;
    return std::nullopt;
}

const char* BotSkillName(BotSkill skill) {
    switch (skill) {
        case BotSkill::Novice: return "novice";
        case BotSkill::Casual: return "casual";
        case BotSkill::Expert: return "expert";
    }
    return "casual";
}

const BotSkillTraits& TraitsOf(BotSkill skill) {
    switch (skill) {
        case BotSkill::Novice: return kNovice;
        case BotSkill::Casual: return kCasual;
        case BotSkill::Expert: return kExpert;
    }
    return kCasual;
}

std::optional<float> ForceToHit(engine::Vec2 start, engine::Vec2 target, float angle, const AimLaw& law) {
    const float dx = target.x - start.x, dy = target.y - start.y;
    if (!(dx > 0) || !(law.gravity > 0) || !(law.maxDistance > 0) || !(law.coeffDistance > 0)) return std::nullopt;
    const float a = angle * engine::kDeg2Rad;
    const float c = std::cos(a);
    // y(x) = dx tan(a) - g dx^2 / (2 v^2 cos^2 a) must equal dy.
    const float rise = dx * std::tan(a) - dy;
    if (!(c > 0) || !(rise > 0)) return std::nullopt;
    const float speed = std::sqrt(law.gravity * dx * dx / (2 * c * c * rise));
    const float force = speed * law.coeffDistance / law.maxDistance;
    if (!std::isfinite(force) || force < law.deadZone || force > 100.0f) return std::nullopt;
    return force;
}

std::optional<Pull> PullToHit(engine::Vec2 start, engine::Vec2 target, float angle, const AimLaw& law) {
    // From the wanted elevation toward the widest reach, a degree at a time.
    const float step = angle > kWidestAngle ? -1.0f : 1.0f;
    for (float a = angle;; a += step) {
        if (auto f = ForceToHit(start, target, a, law)) return Pull{a, *f};
        if (std::fabs(a - kWidestAngle) < 0.5f) return std::nullopt;
    }
}

Pull ErredPull(Pull chosen, float spread, const AimLaw& law, engine::RandomStream& random) {
    Pull p = chosen;
    p.angle *= random.Range(1 - spread, 1 + spread);
    p.force *= random.Range(1 - spread, 1 + spread);
    p.force = std::clamp(p.force, law.deadZone, 100.0f);
    return p;
}

engine::Vec2 DragEnd(engine::Vec2 press, Pull pull, float sensitivity) {
    const float length = pull.force / 100.0f * sensitivity;
    const float a = pull.angle * engine::kDeg2Rad;
    return {press.x - length * std::cos(a), press.y - length * std::sin(a)};
}

namespace {
// The first pair of equal kinds that merge further, as (from, to) rooms.
std::optional<std::pair<int, int>> MergeablePair(const std::vector<BotGroup>& groups) {
    for (size_t i = 0; i < groups.size(); ++i)
        for (size_t j = i + 1; j < groups.size(); ++j)
            if (groups[i].kind == groups[j].kind && groups[i].mergeKind > 0) return std::pair{groups[j].room, groups[i].room};
    return std::nullopt;
}

bool Completes(const std::vector<BotGroup>& groups, int kind) {
    int n = 0;
    for (const BotGroup& g : groups) n += g.kind == kind;
    return n % 2 == 1;
}

// The cheapest available offer that `wanted` allows (-1: none).
template <class Wanted>
int Cheapest(const std::vector<BotOffer>& offers, Wanted wanted) {
    int best = -1;
    for (size_t i = 0; i < offers.size(); ++i)
        if (offers[i].available && wanted(offers[i]) && (best < 0 || offers[i].price < offers[best].price))
            best = static_cast<int>(i);
    return best;
}
}  // namespace

MergeStep ChooseMergeStep(BotSkill skill, const std::vector<BotGroup>& groups, const std::vector<BotOffer>& offers,
                          float draw) {
    const BotSkillTraits& t = TraitsOf(skill);
    MergeStep step;
    const auto pair = MergeablePair(groups);
    const int cheapest = Cheapest(offers, [](const BotOffer&) { return true; });
    // A novice buys first and merges now and then; the others merge first (a stronger group and
    // a room freed for the next buy).
    if (skill == BotSkill::Novice && cheapest >= 0) {
        step.kind = MergeStep::Kind::Buy;
        step.offer = cheapest;
        return step;
    }
    const bool roomLacking = std::any_of(offers.begin(), offers.end(),
                                         [](const BotOffer& o) { return o.affordable && !o.available; });
    if (pair && draw < (roomLacking ? std::max(t.mergeChance, t.fullCastleMergeChance) : t.mergeChance)) {
        step.kind = MergeStep::Kind::Merge;
        step.from = pair->first;
        step.to = pair->second;
        return step;
    }
    int buy = cheapest;
    if (t.buysForMerges && !groups.empty()) {
        // A lone group of a kind is a merge waiting for its pair; buy that kind first.
        const int pairing = Cheapest(offers, [&](const BotOffer& o) { return Completes(groups, o.kind); });
        if (pairing >= 0) buy = pairing;
    }
    if (buy >= 0) {
        step.kind = MergeStep::Kind::Buy;
        step.offer = buy;
    }
    return step;
}

bool StalemateWatch::TurnBegins(float blueHealth, float redHealth) {
    ++turns;
    const bool lost = blue >= 0 && (blueHealth < blue - kHealthEpsilon || redHealth < red - kHealthEpsilon);
    quietTurns = lost || blue < 0 ? 0 : quietTurns + 1;
    blue = blueHealth;
    red = redHealth;
    return quietTurns >= kQuietTurns || turns > kMaxTurns;
}

}  // namespace game
