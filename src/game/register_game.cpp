// The composition root: the one place that knows every feature of the game.
//
// How a feature is registered:
//   1. In the feature's folder, src/<folder>/register_<folder>.cpp, add one call
//        RegisterFeature<XxxSystem, XxxRef, XxxPreset, XxxObject, XxxLogic, ...>(
//            {engine::CheckEvery<XxxSettings>(ValidateXxxSettings)});   // checks are optional
//      (core/register_feature.h): the singleton first, then every other type content or `print`
//      names. XxxSettings and XxxData come with the singleton and become the `print` roots
//      "XxxData" and "XxxSettings".
//   2. A component whose late hook must run at a set point states it on the type, after
//      KF_COMPONENT: KF_HOOK_ORDER(XxxLogic), with its place added to core/hook_order.h.
//   3. A new folder gets its own Register<Folder>Features() and one line below.
// Nothing else lists types: content, instantiation and `print` find them by name from here.
#include "game/register_game.h"

#include "army/register_army.h"
#include "bots/register_bots.h"
#include "castle/register_castle.h"
#include "combat/register_combat.h"
#include "core/register_core.h"
#include "economy/register_economy.h"
#include "levels/register_levels.h"
#include "screens/register_screens.h"
#include "services/register_services.h"

namespace game {

void RegisterGameTypes() {
    RegisterCoreFeatures();
    RegisterLevelsFeatures();
    RegisterCastleFeatures();
    RegisterArmyFeatures();
    RegisterCombatFeatures();
    RegisterEconomyFeatures();
    RegisterScreensFeatures();
    RegisterServicesFeatures();
    RegisterBots();
}

}  // namespace game
