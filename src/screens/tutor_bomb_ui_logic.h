// The bomb hint of level 2: on the first blue aiming turn the tutorial view points at the bomb
// button ("use the bomb"), and a player with no bomb is given one. The hint stays, across
// turns, until a bomb is released, and is not shown again in this run of the game. Its pointer
// follows the bomb button and shows only while that button does.
#pragma once

#include <vector>

#include "army/units_system.h"
#include "engine/core/routine.h"
#include "screens/battle_ui_system.h"
#include "screens/screen_base.h"
#include "screens/tutor_ui_system.h"

namespace game {

class TutorBombUILogic : public ScreenBase {
    KF_COMPONENT(TutorBombUILogic)
public:
    // Late hook: in level 2, on a BlueAimReady frame with the hint neither shown nor dismissed
    // and bomb units to send, starts ShowView and tops an empty stock up to 1; with a view,
    // keeps the pointer on the bomb button.
    void LateUpdate() override;
    // Waits kShowDelay seconds, then Show().
    engine::Routine ShowView();
    // Creates the view with the pointer panel captioned for using a bomb; nothing when the hint
    // was hidden during the wait.
    void Show();
    void Hide();
    // Any released bonus dismisses the hint for the rest of the run.
    void ReleaseBonus(int bonusID);

    static constexpr double kShowDelay = 0.1;

protected:
    // Subscribes ReleaseBonus to CastleEvents.ReleaseBonus.
    void Created() override;

private:
    void FollowBombButton(TutorView& view);

    bool _isActive = false;
    bool _showed = false;  // dismissed in this run of the game; not stored
    engine::Ref<BattleView> _battleView;
    std::vector<UnitObject*> _bombUnits;
};
BOOST_DESCRIBE_STRUCT(TutorBombUILogic, (), ())

}  // namespace game
