// The buy and merge hints of level 1, and the owner of the tutorial step: Step1 points at the
// archer buy button until an archer is bought, Step2 points at two groups to drag together
// until a merge completes, then the tutorial is Complete and never shown again.
#pragma once

#include <vector>

#include "army/units_system.h"
#include "engine/core/routine.h"
#include "screens/merge_ui_system.h"
#include "screens/screen_base.h"
#include "screens/tutor_ui_system.h"

namespace game {

class TutorUILogic : public ScreenBase {
    KF_COMPONENT(TutorUILogic)
    // Late hook: starts and resumes the steps in level 1, and keeps the pointer on the buy
    // button (Step1) or the merge points on the first two groups (Step2). Beyond level 1 the
    // view is hidden and the step left as it is.
    void LateUpdate() override;

    void Show();
    void Hide();
    // Shows 0.1 s later unless hidden in the meantime.
    engine::Routine ShowView();
    void UnitAdded(UnitObject* unit);
    void MergeComplete(UnitObject* unit);
    void SetPositionToScreen(engine::RectTransform& rt, engine::Vec3 target);
    void ButtonTutorBuy() {}

protected:
    // Subscribes UnitAdded and MergeComplete.
    void Created() override;

private:
    // Every active UnitGroup under the blue castle, in hierarchy order.
    static std::vector<engine::Ref<UnitGroup>> BlueGroups();
    bool UnitsGone() const;

    engine::Ref<engine::RectTransform> _canvas;
    bool _isActive = false;
    engine::Ref<MergeView> _mergeView;
    std::vector<engine::Ref<UnitGroup>> _units;
};
BOOST_DESCRIBE_STRUCT(TutorUILogic, (), ())

}  // namespace game
