// The battle screen: shown from the first frame of BlueAimReady until the game is back in
// BlueMerge. It shows both armies' living units as numbers and bars, the level number, the bomb
// stock, the bomb button that sends the blue castle's bomb units along with one blue volley, and
// the pause button that opens the battle menu (PauseUIEvents.Show).
#pragma once

#include <vector>

#include "army/units_system.h"
#include "screens/battle_ui_system.h"
#include "screens/screen_base.h"

namespace game {

class BattleUILogic : public ScreenBase {
    KF_COMPONENT(BattleUILogic)
    // Late hook, paused or not (the numbers keep up while the claim panel or the battle menu
    // holds the game): shows and hides the view by the level state, refreshes the numbers and
    // bars, shows the bomb controls by the turn and the armed bomb until the blue volley is
    // fired, shows the pause button while the battle is under way, and puts the bomb units away
    // in RedAimProgress.
    void LateUpdate() override;

    void Show();
    void Hide();
    // TextBomb and the disabled look from CastleData.AmountBombs; nothing without a view.
    void TextBombUpdate();
    // Bomb button: with a bomb in stock and bomb units to send, shows every bomb unit for the
    // coming volley, raises CastleEvents.ReleaseBonus(1) (the stock goes down by one there) and
    // a short vibration; otherwise does nothing.
    void ActivateUnitBomb();
    // Add button: one more bomb in stock, a gift a retry keeps (PauseUIData.BombsGiven).
    void ButtomBombAdd();

    // The bomb bonus's kind (BonusRef.ID).
    static constexpr int kBombBonus = 1;

protected:
    // Subscribes TextBombUpdate to WalletEvents.MoneyChanged.
    void Created() override;

private:
    bool _isActive = false;
    std::vector<UnitObject*> _bombUnits;  // this frame's live bomb units (storage reused)
};
BOOST_DESCRIBE_STRUCT(BattleUILogic, (), ())

}  // namespace game
