// The bonus claim: a projectile that takes a bomb bonus pauses the game, and 1.5 s later a
// panel with a claim button comes up; claiming resumes the game and removes the panel. One
// claim at a time: a bomb bonus taken while a claim is waiting or shown adds no second panel
// (the stock counts it all the same).
#pragma once

#include "castle/castle_system.h"
#include "engine/core/routine.h"
#include "screens/bonus_ui_system.h"
#include "screens/screen_base.h"

namespace game {

class BonusUILogic : public ScreenBase {
    KF_COMPONENT(BonusUILogic)
public:
    // A bomb bonus (ID 1) with no claim under way: pauses the game and starts ShowView. Other
    // kinds, and a bomb bonus while a claim is under way, do nothing here.
    void TakeBonus(BonusRef* bonusRef);
    // Waits kShowDelay seconds (game clock), then Show().
    engine::Routine ShowView();
    void Show();
    void Hide();
    // Claim button: resumes the game, then Hide().
    void ButtonClaim();

    // Seconds between taking the bonus and the panel.
    static constexpr double kShowDelay = 1.5;

protected:
    // Subscribes TakeBonus to CastleEvents.TakeBonus.
    void Created() override;

private:
    bool _isActive = false;  // the panel is shown
    bool _waiting = false;   // a bonus was taken and its panel is not shown yet
};
BOOST_DESCRIBE_STRUCT(BonusUILogic, (), ())

}  // namespace game
