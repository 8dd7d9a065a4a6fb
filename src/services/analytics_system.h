// Reports the start and the end of every battle to the analytics service: "level_start" when the
// player starts the battle, "level_finish" when it is won or lost, each sent at once.
#pragma once

#include "core/feature.h"
#include "engine/core/slot.h"

namespace game {

class AnalyticsSystem : public engine::Component {
    KF_COMPONENT(AnalyticsSystem)
    // Creation: subscribes LevelStart, LevelComplete and LevelFail, in that order.
    void Awake() override;

    void LevelStart();
    void LevelComplete() { LevelEnd(true); }
    void LevelFail() { LevelEnd(false); }
    // "level_finish" with the result, the seconds since the level finished loading and the
    // progress CastleLogic has set.
    void LevelEnd(bool result);

private:
    engine::Subscriptions subs_;
};
BOOST_DESCRIBE_STRUCT(AnalyticsSystem, (), ())

}  // namespace game
