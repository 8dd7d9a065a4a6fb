// The result screens' common ground: the victory and defeat screens are twins that show, 1.5 s
// after a battle ends with their result, the money earned and the progress toward the next blue
// castle, play a vibration, and continue with the next level (victory) or the same one again
// (defeat). Each twin states only what tells it apart (ResultKind) and where its view template is.
#pragma once

#include "core/shared_types.h"
#include "engine/core/routine.h"
#include "engine/ui/slider.h"
#include "screens/screen_base.h"

namespace game {

// The parts of a result view; VictoryView and DefeatView are this with their own names.
class ResultView : public engine::Component {
public:
    engine::Ref<engine::Button> ButtonContinue;
    engine::Ref<engine::Text> TextMoney;            // "+150"
    engine::Ref<engine::GameObject> PanelProgress;  // hidden when no further castle upgrade lies ahead
    engine::Ref<engine::Slider> CastleProgress;     // 0 to 1
    engine::Ref<engine::Text> TextProgress;         // "33%"
};
BOOST_DESCRIBE_STRUCT(ResultView, (), (ButtonContinue, TextMoney, PanelProgress, CastleProgress, TextProgress))

struct ResultKind {
    bool shownWhenWon;        // the value of LevelsData.IsWin this screen answers
    VibrationEnum vibration;  // played when the view shows
    bool nextLevel;           // continue moves on to the next level number
};

class ResultUILogic : public ScreenBase {
public:
    // Late hook, paused or not: in BattleComplete with this screen's result, starts ShowView
    // once; on the first frame out of BattleComplete, hides.
    void LateUpdate() override;

    // Waits kShowDelay, then Show. Still shows if the state left BattleComplete meanwhile; the
    // late hook of that frame hides it again (routines resume before the late hooks).
    engine::Routine ShowView();
    void Show();
    void Hide();
    // Continue: state None, the next level number after a victory, IsWin false, LevelRestart. A
    // press once the state has left BattleComplete (a second press before the view is gone)
    // does nothing, so one result never loads two levels or skips one.
    void ButtonContinue();
    // The castle progress after LevelsData.BlueCastleIndex finished battles, or the panel hidden.
    void SetCastleProgress(ResultView* view);

    // Long enough for the last fall of the battle to be seen before the result covers it.
    static constexpr double kShowDelay = 1.5;

protected:
    virtual ResultKind Kind() const = 0;
    // The view made from this screen's settings (null, logged, when none is authored).
    virtual ResultView* CreateResultView() = 0;

private:
    bool _isActive = false;
};

}  // namespace game
