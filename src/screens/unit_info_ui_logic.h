// The unit info popup: the first time the player obtains a unit of a new kind (bought or
// merged; never kind 1), a popup shows what the new group is (its icon, rank, units, their
// health and damage, the group's totals) and what changed against the kind it was merged from,
// until claimed. Kinds introduced are recorded in LevelsData.UsedUnits, stored with the level
// progress. Popups queue: one is on screen at a time, and each claim brings the next.
#pragma once

#include <deque>
#include <memory>

#include "army/units_system.h"
#include "engine/core/routine.h"
#include "screens/screen_base.h"
#include "screens/unit_card.h"
#include "screens/unit_info_ui_system.h"

namespace game {

// One popup's content, taken when the kind is announced (the group may be merged or gone by
// the time the popup comes up).
struct UnitCard {
    std::shared_ptr<UnitPreset> kind;
    UnitCardText text;
};

class UnitInfoUILogic : public ScreenBase {
    KF_COMPONENT(UnitInfoUILogic)
public:
    void UnitAdded(UnitObject* unit);
    // 0.2 s later: the popup for the card, or a place in the queue while one is shown.
    engine::Routine ShowView(UnitCard card);
    void Show();
    void Hide();
    // Dismisses the popup; the next queued card (if any) is shown at once.
    void ButtonClaim();

    bool IsShown() const { return _isActive; }
    size_t Queued() const { return _queue.size(); }

    // The card of the group kind groupId whose units are of kind `kind`, from the group
    // templates of CastleSettings.BlueUnits (rank, units, the kind merged from). A kind without
    // a template reads as the live group's liveUnits units, of rank 1, with nothing before it.
    static UnitCard CardFor(std::shared_ptr<UnitPreset> kind, int groupId, int liveUnits);

protected:
    // Subscribes UnitAdded.
    void Created() override;

private:
    void Present(const UnitCard& card);

    bool _isActive = false;
    std::deque<UnitCard> _queue;  // cards waiting for the popup, in order
};
BOOST_DESCRIBE_STRUCT(UnitInfoUILogic, (), ())

}  // namespace game
