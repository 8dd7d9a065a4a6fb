// The tutorial feature's records. Its data holds only the tutorial step, which is stored with
// the level progress; the tutorial screens themselves are added with the other screens.
#pragma once

#include "core/feature.h"
#include "core/shared_types.h"
#include "engine/core/slot.h"

namespace game {

class TutorUISettings : public engine::Asset {
    KF_ASSET(TutorUISettings)
};
BOOST_DESCRIBE_STRUCT(TutorUISettings, (), ())

struct TutorUIData {
    KF_RECORD(TutorUIData)
    game::TutorStep TutorStep = game::TutorStep::None;
};
BOOST_DESCRIBE_STRUCT(TutorUIData, (), (TutorStep))

struct TutorUIEvents {
    engine::Slot<void()> Show{"TutorUIEvents.Show"};
    engine::Slot<void()> Hide{"TutorUIEvents.Hide"};
};

KF_FEATURE_SYSTEM(TutorUI)

}  // namespace game
