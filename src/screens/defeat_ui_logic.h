// The defeat screen: shown after a battle lost, it replays the same level.
#pragma once

#include "screens/defeat_ui_system.h"

namespace game {

class DefeatUILogic : public ResultUILogic {
    KF_COMPONENT(DefeatUILogic)

protected:
    ResultKind Kind() const override;
    ResultView* CreateResultView() override;
};
BOOST_DESCRIBE_STRUCT(DefeatUILogic, (), ())

}  // namespace game
