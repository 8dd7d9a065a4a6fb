// The victory screen: shown after a battle won, it moves on to the next level.
#pragma once

#include "screens/victory_ui_system.h"

namespace game {

class VictoryUILogic : public ResultUILogic {
    KF_COMPONENT(VictoryUILogic)

protected:
    ResultKind Kind() const override;
    ResultView* CreateResultView() override;
};
BOOST_DESCRIBE_STRUCT(VictoryUILogic, (), ())

}  // namespace game
