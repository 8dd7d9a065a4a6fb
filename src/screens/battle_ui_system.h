// The battle screen's feature: the view shown from the first blue aiming turn until the game is
// back on the merge board (both armies' sizes as numbers and bars, the bomb stock and the bomb
// controls).
#pragma once

#include "core/feature.h"
#include "engine/core/slot.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/slider.h"

namespace game {

// On the battle view template; every reference is authored.
class BattleView : public engine::Component {
    KF_COMPONENT(BattleView)
    engine::Ref<engine::Slider> ArmyProgressBlue;     // share of the blue army alive, 0 to 1
    engine::Ref<engine::Text> TextArmyBlue;           // living blue units
    engine::Ref<engine::Slider> ArmyProgressRed;
    engine::Ref<engine::Text> TextArmyRed;
    engine::Ref<engine::GameObject> BombButtons;      // the bomb controls; shown while a bomb may be used
    engine::Ref<engine::Button> ButtomBomb;           // uses a bomb
    engine::Ref<engine::GameObject> ButtomBombOff;    // the bomb button's look with no bombs left
    engine::Ref<engine::Text> TextBomb;               // bombs held
    engine::Ref<engine::Button> ButtomBombAdd;        // adds one bomb to the stock
    engine::Ref<engine::GameObject> BombArmed;        // shown while a bomb goes with the coming volley
    engine::Ref<engine::Button> ButtonPause;          // opens the battle menu (PauseUIEvents.Show)
    engine::Ref<engine::Text> TextLevel;              // "LEVEL 3"
};
BOOST_DESCRIBE_STRUCT(BattleView, (),
                      (ArmyProgressBlue, TextArmyBlue, ArmyProgressRed, TextArmyRed, BombButtons, ButtomBomb,
                       ButtomBombOff, TextBomb, ButtomBombAdd, BombArmed, ButtonPause, TextLevel))

class BattleUISettings : public engine::Asset {
    KF_ASSET(BattleUISettings)
    engine::Ref<BattleView> View;
};
BOOST_DESCRIBE_STRUCT(BattleUISettings, (), (View))

struct BattleUIData {
    KF_RECORD(BattleUIData)
};
BOOST_DESCRIBE_STRUCT(BattleUIData, (), ())

struct BattleUIEvents {
    engine::Slot<void()> Show{"BattleUIEvents.Show"};  // nothing raises or subscribes them
    engine::Slot<void()> Hide{"BattleUIEvents.Hide"};
};

KF_FEATURE_SYSTEM(BattleUI)

}  // namespace game
