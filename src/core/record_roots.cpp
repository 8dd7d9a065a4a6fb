/*
 * Pairs the singleton's live Data and Settings with printable names and passes each pair to the
 * register function it is given. Nothing is read while registering: a root holds a small closure
 * that fetches the record when a path is walked, so a print shows the values of that moment.
 */
#include "core/record_roots.h"

#include "army/merge_system.h"
#include "army/units_system.h"
#include "castle/castle_system.h"
#include "combat/aim_system.h"
#include "combat/weapons_system.h"
#include "core/empty_system.h"
#include "core/game_system.h"
#include "core/store_system.h"
#include "economy/wallet_system.h"
#include "levels/levels_system.h"
#include "screens/tutor_ui_system.h"
#include "screens/wallet_ui_system.h"
#include "services/camera_system.h"

namespace game {

namespace {

// The walk starts just past the root's name; a walk handed the whole path steps past it.
template <class Get>
std::function<bool(engine::PathWalk&)> Walk(std::string name, Get get) {
    return [name = std::move(name), get](engine::PathWalk& w) -> bool {
        // With segs[0] equal to "LevelsData" and pos 0, pos becomes 1; a walk already at 1 is left
        // alone. The empty test protects segs[0].
        if (w.pos == 0 && !w.segs.empty() && w.segs[0].name == name) ++w.pos;
        return engine::WalkValue(get(), w);
    };
}

template <class Sys>
void Feature(const RecordRootRegister& reg, const std::string& feature) {
    // The auto& return type matters: plain deduction would drop the reference and walk a copy.
    reg(feature + "Data", Walk(feature + "Data", []() -> auto& { return Sys::Data(); }));
    reg(feature + "Settings", Walk(feature + "Settings", []() -> auto& { return Sys::Settings(); }));
}

}  // namespace

// Every feature singleton of the game belongs here: a feature left out cannot be printed.
void RegisterRecordRoots(const RecordRootRegister& registerFn) {
    // The prefix is typed by hand, so "Empty" yields EmptyData and EmptySettings.
    Feature<EmptySystem>(registerFn, "Empty");
    Feature<GameSystem>(registerFn, "Game");
    Feature<StoreSystem>(registerFn, "Store");
    Feature<LevelsSystem>(registerFn, "Levels");
    Feature<CastleSystem>(registerFn, "Castle");
    Feature<UnitsSystem>(registerFn, "Units");
    Feature<MergeSystem>(registerFn, "Merge");
    Feature<AimSystem>(registerFn, "Aim");
    Feature<WeaponsSystem>(registerFn, "Weapons");
    Feature<WalletSystem>(registerFn, "Wallet");
    Feature<CameraSystem>(registerFn, "Camera");
    Feature<TutorUISystem>(registerFn, "TutorUI");
    Feature<WalletUISystem>(registerFn, "WalletUI");
}

}  // namespace game
