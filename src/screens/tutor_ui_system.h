// The tutorial feature: its step (stored with the level progress) and the hint view the three
// tutorial screens share.
#pragma once

#include "core/feature.h"
#include "core/shared_types.h"
#include "engine/core/slot.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"

namespace game {

// One view for every hint, with a panel per hint.
class TutorView : public engine::Component {
    KF_COMPONENT(TutorView)
    engine::Ref<engine::GameObject> PanelTutorBuy;    // pointer panel of the buy and bomb hints
    engine::Ref<engine::Button> ButtonTutorBuy;       // the pointer, moved onto what it points at
    engine::Ref<engine::GameObject> PanelTutorMerge;
    engine::Ref<engine::RectTransform> Point1;        // the merge hint's two ends
    engine::Ref<engine::RectTransform> Point2;
    engine::Ref<engine::GameObject> PanelTutorAim;
    engine::Ref<engine::GameObject> TextToBuy;        // caption for buying
    engine::Ref<engine::GameObject> TextToUse;        // caption for using a bomb
};
BOOST_DESCRIBE_STRUCT(TutorView, (),
                      (PanelTutorBuy, ButtonTutorBuy, PanelTutorMerge, Point1, Point2, PanelTutorAim, TextToBuy,
                       TextToUse))

class TutorUISettings : public engine::Asset {
    KF_ASSET(TutorUISettings)
    engine::Ref<TutorView> View;
};
BOOST_DESCRIBE_STRUCT(TutorUISettings, (), (View))

struct TutorUIData {
    KF_RECORD(TutorUIData)
    game::TutorStep TutorStep = game::TutorStep::None;
};
BOOST_DESCRIBE_STRUCT(TutorUIData, (), (TutorStep))

struct TutorUIEvents {
    engine::Slot<void()> Show{"TutorUIEvents.Show"};  // nothing raises or subscribes them
    engine::Slot<void()> Hide{"TutorUIEvents.Hide"};
};

KF_FEATURE_SYSTEM(TutorUI)

}  // namespace game
