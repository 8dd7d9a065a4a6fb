/*
 * Builds the type records of the castle folder and registers its types with the feature registry.
 * The record macros stand at file scope, outside the registering function, which then passes the
 * type list together with three content checks: one for the castle system, one for bombs and one
 * for bomb presets.
 */
#include "castle/register_castle.h"

#include "castle/bomb.h"
#include "castle/castle_bonus_logic.h"
#include "castle/castle_logic.h"
#include "castle/castle_reload_logic.h"
#include "castle/castle_system.h"
#include "castle/castle_template_check.h"
#include "core/register_feature.h"
#include "engine/core/type_record.h"

// The type record of every type this folder registers, built here once.
KF_TYPE(game::CastleSystem)
KF_TYPE(game::CastleSettings)
KF_RECORD_TYPE(game::CastleData)
KF_RECORD_TYPE(game::TowerData)
KF_RECORD_TYPE(game::AirBalloonData)
KF_RECORD_TYPE(game::BonusData)
KF_TYPE(game::CastleRef)
KF_TYPE(game::CastlePreset)
KF_TYPE(game::TowerRef)
KF_TYPE(game::TowerPreset)
KF_TYPE(game::RoomRef)
KF_TYPE(game::BrickObject)
KF_TYPE(game::BalloonRef)
KF_TYPE(game::BonusRef)
KF_TYPE(game::CastleObject)
KF_TYPE(game::CastleReloadLogic)
KF_TYPE(game::CastleLogic)
KF_TYPE(game::CastleBonusLogic)
KF_TYPE(game::Bomb)
KF_TYPE(game::BombPreset)

namespace game {

void RegisterCastleFeatures() {
    // A type added to this list also needs its record macro above. The castle system check matters
    // because the build skips a layout entry without a template, which shows only as a gap in the
    // castle.
    RegisterFeature<CastleSystem, TowerData, AirBalloonData, BonusData, CastleRef, CastlePreset, TowerRef, TowerPreset,
                    RoomRef, BrickObject, BalloonRef, BonusRef, CastleObject, CastleReloadLogic, CastleLogic,
                    CastleBonusLogic, Bomb, BombPreset>(
        {engine::CheckEvery<CastleSystem>(CheckCastleSystemTemplates), engine::CheckEvery<Bomb>(ValidateBomb),
         engine::CheckEvery<BombPreset>(ValidateBombPreset)});
}

}  // namespace game
