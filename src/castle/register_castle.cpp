/*
 * Hands the castle's types to RegisterFeature in one call, together with two checks:
 * CheckCastleSystemTemplates is wrapped for CastleSystem and ValidateBomb for Bomb. A castle type
 * left out of this list is not registered by this call.
 */
#include "castle/register_castle.h"

#include "castle/bomb.h"
#include "castle/castle_bonus_logic.h"
#include "castle/castle_logic.h"
#include "castle/castle_reload_logic.h"
#include "castle/castle_system.h"
#include "castle/castle_template_check.h"
#include "core/register_feature.h"

namespace game {

void RegisterCastleFeatures() {
    RegisterFeature<CastleSystem, TowerData, AirBalloonData, BonusData, CastleRef, CastlePreset, TowerRef, TowerPreset,
                    RoomRef, BrickObject, BalloonRef, BonusRef, CastleObject, CastleReloadLogic, CastleLogic,
                    CastleBonusLogic, Bomb>(
        {engine::CheckEvery<CastleSystem>(CheckCastleSystemTemplates), engine::CheckEvery<Bomb>(ValidateBomb)});
}

}  // namespace game
