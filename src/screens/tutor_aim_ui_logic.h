// The aim hint of level 1: 1 s into every blue aiming turn the tutorial view shows its aim
// panel (pull back and let go), removed as soon as the turn moves on. It does not depend on the
// tutorial step.
#pragma once

#include "engine/core/routine.h"
#include "screens/screen_base.h"
#include "screens/tutor_ui_system.h"

namespace game {

class TutorAimUILogic : public ScreenBase {
    KF_COMPONENT(TutorAimUILogic)
public:
    // Late hook: starts ShowView on a BlueAimReady frame of level 1, and hides the hint on the
    // first frame in any other state.
    void LateUpdate() override;
    // Waits kShowDelay seconds, then Show().
    engine::Routine ShowView();
    // Creates the view with only its aim panel on; nothing when the hint was hidden during the wait.
    void Show();
    void Hide();

    static constexpr double kShowDelay = 1.0;

private:
    bool _isActive = false;
};
BOOST_DESCRIBE_STRUCT(TutorAimUILogic, (), ())

}  // namespace game
