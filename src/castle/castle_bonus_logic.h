// The player's stock of bombs (CastleData.AmountBombs): one more for every bomb bonus a
// projectile takes, one less for every bomb the player uses.
#pragma once

#include "castle/castle_system.h"
#include "engine/core/slot.h"

namespace game {

class CastleBonusLogic : public engine::Component {
    KF_COMPONENT(CastleBonusLogic)
    // Creation: subscribes TakeBonus and ReleaseBonus.
    void Awake() override;

    // A taken bonus of the bomb kind adds a bomb; other kinds change nothing here.
    void TakeBonus(BonusRef* bonus);
    // A used bomb takes one from the stock. Without bomb units no bomb can have gone out, and
    // the stock never goes below 0: such a release is logged and changes nothing (the stock is
    // stored with the level progress).
    void ReleaseBonus(int bonusId);

    // Whether the blue castle has a bomb unit to deploy.
    static bool HasBombCarriers();

    static constexpr int kBombBonus = 1;

private:
    engine::Subscriptions subs_;
};
BOOST_DESCRIBE_STRUCT(CastleBonusLogic, (), ())

}  // namespace game
