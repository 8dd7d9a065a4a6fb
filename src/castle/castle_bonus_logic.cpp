/*
 * Keeps the bomb stock in step with two castle events: TakeBonus raises it and ReleaseBonus lowers
 * it, both for kBombBonus alone. A release passes three checks in turn, the kind, a carrier and a
 * stock above 0, before anything is written.
 */
#include "castle/castle_bonus_logic.h"

namespace game {

void CastleBonusLogic::Awake() {
    auto& ev = CastleSystem::Events();
    subs_ += ev.TakeBonus.Subscribe([this](BonusRef* b) { TakeBonus(b); });
    subs_ += ev.ReleaseBonus.Subscribe([this](int id) { ReleaseBonus(id); });
}

bool CastleBonusLogic::HasBombCarriers() {
    const CastleObject* blue = CastleSystem::Data().BlueCastle.get();
    if (!blue) return false;
    for (const auto& carrier : blue->UnitsWithBomb)
        if (carrier) return true;
    return false;
}

void CastleBonusLogic::TakeBonus(BonusRef* bonus) {
    if (bonus && bonus->ID == kBombBonus) CastleSystem::Data().AmountBombs += 1;
}

void CastleBonusLogic::ReleaseBonus(int bonusId) {
    if (bonusId != kBombBonus) return;
    if (!HasBombCarriers()) {
        engine::Log::Warn("CastleBonusLogic: a bomb was used but the blue castle has no bomb units "
                          "(CastleData.BlueCastle.UnitsWithBomb); the stock stays as it is");
        return;
    }
    // A reference, so the decrement below writes the shared stock itself: 1 becomes 0, and the
    // next release stops at the check.
    int& bombs = CastleSystem::Data().AmountBombs;
    if (bombs <= 0) {
        engine::Log::Warn("CastleBonusLogic: a bomb was used with none in stock (" + std::to_string(bombs) +
                          "); the stock stays as it is");
        return;
    }
    bombs -= 1;
}

}  // namespace game
