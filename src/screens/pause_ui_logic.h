// The battle menu: the battle screen's pause button opens a view that pauses the game and
// offers resume, retry (the level again from its merge phase, see retry_rules.h for what the
// player keeps) and the sound and vibration switches (switch_panel.h).
#pragma once

#include "screens/pause_ui_system.h"
#include "screens/screen_base.h"

namespace game {

class PauseUILogic : public ScreenBase {
    KF_COMPONENT(PauseUILogic)
public:
    // Late hook, paused or not: while the view is shown it keeps GamePause set (a claim panel
    // closed meanwhile does not let the battle run behind the menu), and it closes the view as
    // Resume does once no battle is under way (it ended or was left).
    void LateUpdate() override;

    // During a battle, with the game not paused by anyone else (a bonus claim): pauses the game
    // and shows the view. Otherwise does nothing.
    void Show();
    void Hide();
    // Resume button: closes the view and lets the game run again.
    void Resume();
    // Retry button: closes the view, gives back what the aborted battle took and takes back what
    // it gave (StockAfterRetry), and loads the level again (LevelRestart), which starts at its
    // merge phase with the blue castle as stored. Counts as neither a win nor a loss.
    void Retry();

    bool IsShown() const { return _isActive; }

protected:
    // Subscribes PauseUIEvents.Show / Hide, and LevelStart (the battle's starting bomb stock).
    void Created() override;

private:
    bool _isActive = false;
};
BOOST_DESCRIBE_STRUCT(PauseUILogic, (), ())

}  // namespace game
