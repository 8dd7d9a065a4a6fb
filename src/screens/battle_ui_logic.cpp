/*
 * Drives the battle view by polling the level state once a frame instead of listening for state
 * changes. LateUpdate creates or destroys the view, then pushes army sizes, bomb stock and control
 * visibility into it, while the button handlers change the stock or the bomb units and let the
 * next frame's pass settle the rest. _isActive records that the screen is open, and _bombUnits is
 * a scratch list refilled before each use.
 */
#include "screens/battle_ui_logic.h"

#include <string>

#include "castle/castle_system.h"
#include "economy/wallet_system.h"
#include "levels/levels_system.h"
#include "screens/battle_bombs.h"
#include "screens/battle_rules.h"
#include "screens/device_switches.h"
#include "screens/pause_ui_system.h"
#include "screens/screen_text.h"

namespace game {

namespace {

LevelState CurrentState() {
    LevelObject* level = LevelsSystem::Data().CurrentLevel.get();
    // With no current level the state is None, which neither opens nor closes the screen.
    return level ? level->State.get() : LevelState::None;
}

void ShowArmy(const engine::Ref<engine::Slider>& bar, const engine::Ref<engine::Text>& label,
              const CastleObject* castle) {
    const int amount = castle ? castle->AmountUnits : 0;
    const int amountMax = castle ? castle->AmountUnitsMax : 0;
    if (engine::Text* t = label.get()) t->text = std::to_string(amount);
    // With 3 of 4 units left the label reads 3 and the bar 0.75; a missing castle gives 0 for
    // both.
    if (engine::Slider* s = bar.get()) s->SetValue(ArmyShare(amount, amountMax));
}

}  // namespace

void BattleUILogic::Created() {
    Listen(WalletSystem::Events().MoneyChanged, [this] { TextBombUpdate(); });
}

void BattleUILogic::LateUpdate() {
    const LevelState state = CurrentState();
    if (state == LevelState::BlueAimReady && !_isActive) Show();
    if (state == LevelState::BlueMerge && _isActive) Hide();
    BattleView* view = View<BattleView>();
    // Tested after Show and Hide, so a view created this frame is filled at once and a closed one
    // is left alone.
    if (!view) return;
    TextBombUpdate();
    const CastleData& castles = CastleSystem::Data();
    ShowArmy(view->ArmyProgressBlue, view->TextArmyBlue, castles.BlueCastle.get());
    ShowArmy(view->ArmyProgressRed, view->TextArmyRed, castles.RedCastle.get());

    CollectBombUnits(_bombUnits);
    const std::optional<bool> controls = BombControlsChange(state, LevelsSystem::Data().LevelNumber,
                                                            !_bombUnits.empty(), BombDeployed(_bombUnits));
    // No value means leave the buttons alone. After a bomb is pressed in BlueAimReady the units
    // count as deployed, so the rule gives no value and the buttons stay hidden.
    if (controls) SetActive(view->BombButtons, *controls);
    SetActive(view->BombArmed, BombArmedShown(state, BombDeployed(_bombUnits)));
    // The menu's retry would replay a battle that has already been counted.
    if (engine::Button* pause = view->ButtonPause.get()) pause->gameObject().SetActive(BattleUnderWay(state));
    // A second put-away after the army's own at the end of the blue volley.
    if (state == LevelState::RedAimProgress) SetBombUnitsActive(_bombUnits, false);
}

void BattleUILogic::Show() {
    BattleView* view = CreateView(BattleUISystem::Settings().View, "BattleUISettings.View");
    if (view) {
        OnClick(view->ButtomBomb, [this] { ActivateUnitBomb(); });
        OnClick(view->ButtomBombAdd, [this] { ButtomBombAdd(); });
        OnClick(view->ButtonPause, [] { PauseUISystem::Events().Show.Raise(); });
        SetText(view->TextLevel, LevelText(LevelsSystem::Data().LevelNumber));
        // The controls start hidden; this frame's late hook shows them when a bomb may be used.
        SetActive(view->BombButtons, false);
    }
    TextBombUpdate();
    // Set even when no view could be created, so the attempt is not repeated every frame; the next
    // one comes after BlueMerge has reset the flag.
    _isActive = true;
}

void BattleUILogic::Hide() {
    _isActive = false;
    DestroyView();
}

void BattleUILogic::TextBombUpdate() {
    BattleView* view = View<BattleView>();
    if (!view) return;
    const int bombs = CastleSystem::Data().AmountBombs;
    SetText(view->TextBomb, std::to_string(bombs));
    SetActive(view->ButtomBombOff, bombs <= 0);
}

void BattleUILogic::ActivateUnitBomb() {
    if (CastleSystem::Data().AmountBombs <= 0) return;
    // Collected afresh because the list holds raw pointers from the last late hook, and a unit may
    // have gone since.
    CollectBombUnits(_bombUnits);
    // No carrier to send: the bomb stays in stock.
    if (_bombUnits.empty()) {
        engine::Log::Warn("BattleUILogic: the blue castle has no bomb units (CastleObject.UnitsWithBomb); "
                          "the bomb stays in stock");
        return;
    }
    if (BattleView* view = View<BattleView>()) SetActive(view->BombButtons, false);
    SetBombUnitsActive(_bombUnits, true);
    CastleSystem::Events().ReleaseBonus.Raise(kBombBonus);
    RequestVibration(VibrationEnum::NormalShort);
}

void BattleUILogic::ButtomBombAdd() {
    CastleSystem::Data().AmountBombs += 1;
    // A gift of the screen: a retry of this battle keeps it.
    PauseUISystem::Data().BombsGiven += 1;
    TextBombUpdate();
}

}  // namespace game
