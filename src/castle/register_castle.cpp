#include "castle/register_castle.h"

#include "castle/castle_reload_logic.h"
#include "castle/castle_system.h"

namespace game {

void RegisterCastleTypes() {
    engine::RegisterType<TowerData>();
    engine::RegisterType<AirBalloonData>();
    engine::RegisterType<BonusData>();
    engine::RegisterType<CastleRef>();
    engine::RegisterType<CastlePreset>();
    engine::RegisterType<TowerRef>();
    engine::RegisterType<TowerPreset>();
    engine::RegisterType<RoomRef>();
    engine::RegisterType<BrickObject>();
    engine::RegisterType<BalloonRef>();
    engine::RegisterType<BonusRef>();
    engine::RegisterType<CastleObject>();
    engine::RegisterType<CastleSettings>();
    engine::RegisterType<CastleData>();
    engine::RegisterType<CastleSystem>();
    engine::RegisterType<CastleReloadLogic>();
}

}  // namespace game
