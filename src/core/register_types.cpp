#include "core/register_types.h"

#include <string>

#include "army/register_army.h"
#include "castle/register_castle.h"
#include "combat/register_combat.h"
#include "core/empty_system.h"
#include "core/game_logic.h"
#include "core/game_system.h"
#include "core/store_logic.h"
#include "core/store_system.h"
#include "core/record_roots.h"
#include "economy/register_economy.h"
#include "engine/app/print_path.h"
#include "engine/core/reflect.h"
#include "levels/register_levels.h"
#include "screens/tutor_ui_system.h"
#include "screens/wallet_ui_system.h"
#include "services/camera_types.h"
#include "services/register_loader_light.h"

namespace game {

namespace {

void RegisterCoreTypes() {
    engine::RegisterType<GameSettings>();
    engine::RegisterType<GameData>();
    engine::RegisterType<GameSystem>();
    engine::RegisterType<GameLogic>();
    engine::RegisterType<StoreSettings>();
    engine::RegisterType<StoreData>();
    engine::RegisterType<StoreSystem>();
    engine::RegisterType<StoreLogic>();
    engine::RegisterType<EmptyRef>();
    engine::RegisterType<EmptyPreset>();
    engine::RegisterType<EmptyObject>();
    engine::RegisterType<EmptySettings>();
    engine::RegisterType<EmptyData>();
    engine::RegisterType<EmptySystem>();
    engine::RegisterType<EmptyLogic>();
}

// The records the level progress and the wallet display need from the screens feature; the
// screens add their logic with them.
void RegisterScreenRecordTypes() {
    engine::RegisterType<TutorUISettings>();
    engine::RegisterType<TutorUIData>();
    engine::RegisterType<TutorUISystem>();
    engine::RegisterType<WalletUISettings>();
    engine::RegisterType<WalletUIData>();
    engine::RegisterType<WalletUISystem>();
}

// Late hooks run in this order; a type of the list that does not exist yet is skipped and
// takes its place once it is registered. Types not listed run after them (order 1000), then
// the screens, then the UI animators. The order number also orders creation hooks within one
// activation: UILogic's creation runs before every other screen's (they read its canvas).
const char* const kLateOrder[] = {
    "StoreLogic",        "MergeSelectLogic", "MergeAnimationLogic",   "MergeLogic",
    "AimCreateLogic",    "AimCalculateTargetsLogic", "UnitsAimingLogic", "UnitsFireLogic",
    "AimArrowsFireLogic", "WeaponsFireLogic", "BulletsFlyLogic",      "AimCameraLogic",
    "BulletsCollisionLogic", "UnitsAnimationLogic", "CastleLogic",    "CameraFollowLogic",
    "Bomb",              "BulletVibration",
};
constexpr int kScreenRootOrder = 1990;
constexpr int kScreenOrder = 2000;
constexpr int kAnimatorOrder = 3000;
const char* const kScreens[] = {
    "MergeUILogic",   "BattleUILogic", "BonusUILogic", "VictoryUILogic",  "DefeatUILogic", "TutorUILogic",
    "TutorAimUILogic", "TutorBombUILogic", "WalletUILogic", "AimUILogic", "UnitInfoUILogic",
};
const char* const kAnimators[] = {
    "AnimationBase", "AnimationMove", "AnimationScale", "AnimatorUIAlpha", "AnimatorUIMove", "UIAnimator",
};

void SetHookOrder() {
    auto& reg = engine::TypeRegistry::Get();
    int n = 10;
    for (const char* name : kLateOrder) {
        reg.SetOrder(name, n);
        n += 10;
    }
    reg.SetOrder("UILogic", kScreenRootOrder);
    for (const char* name : kScreens) reg.SetOrder(name, kScreenOrder);
    for (const char* name : kAnimators) reg.SetOrder(name, kAnimatorOrder);
}

}  // namespace

void RegisterGameTypes() {
    RegisterCoreTypes();
    RegisterLevelsTypes();
    RegisterCastleTypes();
    RegisterArmyTypes();
    RegisterCombatTypes();
    RegisterEconomyTypes();
    RegisterCameraTypes();
    RegisterLoaderLightTypes();
    RegisterScreenRecordTypes();
    SetHookOrder();
    RegisterLevelsChecks();
    RegisterRecordRoots(engine::RecordRoots::Register);
}

}  // namespace game
