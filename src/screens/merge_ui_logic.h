// The merge screen: shown while the level is in BlueMerge. It sells archer and ballista groups
// at prices that grow with every purchase, starts the battle, shows the progress toward the
// next blue castle, and opens the sound and vibration settings.
#pragma once

#include <optional>

#include "army/units_system.h"
#include "engine/core/routine.h"
#include "screens/merge_ui_system.h"
#include "screens/screen_base.h"

namespace game {

class MergeUILogic : public ScreenBase {
    KF_COMPONENT(MergeUILogic)
    // Late hook: shows the view on entering BlueMerge and hides it on leaving.
    void LateUpdate() override;

    void Show();
    void Hide();
    // With a view: re-evaluates prices and buttons 0.01 s later (ButtonsUpdate).
    void MoneyUpdate();
    // A merge frees a room: the buttons are re-evaluated.
    void MergeComplete(UnitObject* unit);
    engine::Routine ButtonsUpdate();
    // Prices, price texts and the off overlays, from the counters, money and free rooms now.
    void RefreshButtons();

    // Buy buttons. Each checks the money and free rooms of this moment against the price of the
    // counter now, and counts and charges only when a group was placed, so quick taps never pay
    // for nothing or at an old price.
    void AddNewUnit();
    void AddNewBallist();
    // Start button: clears the battle money, moves to BlueShowRedCastle and raises LevelStart
    // (once: a click that arrives after the state moved on does nothing).
    void StartBattle();
    // Shows the bar when BlueCastleIndex is inside a run of LevelsSettings.BlueCastles, hides
    // the panel otherwise.
    void SetCastleProgress(MergeView* view);

    // Settings panel: opens and closes it; the switches' look from the services now (the
    // switches themselves are attached with the view, switch_panel.h).
    void ToggleSetup();
    void RefreshSetup();

    // Group kinds the buttons buy (UnitGroup.ID).
    static constexpr int kArcherKind = 1;
    static constexpr int kBallistaKind = 41;

protected:
    // Subscribes MoneyChanged, MergeComplete, and UnitAdded (which tells a purchase it placed).
    void Created() override;

private:
    bool Buy(int& counter, int kind);
    static std::optional<int> FreeRooms();

    bool _isActive = false;
    int _costArcher = 0;
    int _costBallista = 0;
    std::optional<int> _freeTowers;
    bool _buying = false;  // a purchase is being placed
    bool _placed = false;  // the purchase under way put a group into a room
};
BOOST_DESCRIBE_STRUCT(MergeUILogic, (), ())

}  // namespace game
