// The unit info popup: the first time the player obtains a unit of a new kind (bought or
// merged; never kind 1), a popup shows its icon, health and damage until claimed. Kinds
// introduced are recorded in LevelsData.UsedUnits, stored with the level progress. Popups
// queue: one is on screen at a time, and each claim brings the next.
#pragma once

#include <deque>
#include <memory>

#include "army/units_system.h"
#include "engine/core/routine.h"
#include "screens/screen_base.h"
#include "screens/unit_info_ui_system.h"

namespace game {

class UnitInfoUILogic : public ScreenBase {
    KF_COMPONENT(UnitInfoUILogic)
    void UnitAdded(UnitObject* unit);
    // 0.2 s later: the popup for the kind, or a place in the queue while one is shown.
    engine::Routine ShowView(std::shared_ptr<UnitPreset> kind);
    void Show();
    void Hide();
    // Dismisses the popup; the next queued kind (if any) is shown at once.
    void ButtonClaim();

    bool IsShown() const { return _isActive; }
    size_t Queued() const { return _queue.size(); }

protected:
    // Subscribes UnitAdded.
    void Created() override;

private:
    void Present(const UnitPreset& kind);

    bool _isActive = false;
    std::deque<std::shared_ptr<UnitPreset>> _queue;  // kinds waiting for the popup, in order
};
BOOST_DESCRIBE_STRUCT(UnitInfoUILogic, (), ())

}  // namespace game
