/*
 * Drives the merge screen by comparing the level state with its own shown flag on every late
 * update, building the view on entering BlueMerge and destroying it on leaving. Both buy buttons
 * go through Buy, which asks the units system to place a group, learns the outcome from the
 * UnitAdded listener, and only then counts and charges. Money changes and finished merges lead to
 * RefreshButtons after a short wait. StartBattle only moves the state on; the next LateUpdate
 * takes the view down.
 */
#include "screens/merge_ui_logic.h"

#include <string>

#include "economy/wallet_system.h"
#include "army/merge_system.h"
#include "levels/levels_system.h"
#include "screens/castle_progress.h"
#include "screens/device_switches.h"
#include "screens/screen_text.h"
#include "screens/switch_panel.h"
#include "services/sound_system.h"

namespace game {

namespace {

// Wait before re-reading prices after a change: the change's own consequences (a group placed,
// a merge finished) have settled by then.
constexpr double kButtonsDelay = 0.01;

// No current level reads as None, so the screen hides between levels as it does in other phases.
LevelState CurrentState() {
    LevelObject* level = LevelsSystem::Data().CurrentLevel.get();
    return level ? level->State.get() : LevelState::None;
}

}  // namespace

void MergeUILogic::Created() {
    Listen(WalletSystem::Events().MoneyChanged, [this] { MoneyUpdate(); });
    Listen(MergeSystem::Events().MergeComplete, [this](UnitObject* u) { MergeComplete(u); });
    // Units added outside a purchase leave _placed alone; only those arriving while Buy raises
    // AddNewUnit count.
    Listen(UnitsSystem::Events().UnitAdded, [this](UnitObject*) {
        if (_buying) _placed = true;
    });
}

void MergeUILogic::LateUpdate() {
    const bool merge = CurrentState() == LevelState::BlueMerge;
    if (merge && !_isActive) Show();
    if (!merge && _isActive) Hide();
}

void MergeUILogic::Show() {
    MergeView* view = CreateView(MergeUISystem::Settings().View, "MergeUISettings.View");
    if (view) {
        OnClick(view->ButtonAddUnit, [this] { AddNewUnit(); });
        OnClick(view->ButtonAddBallista, [this] { AddNewBallist(); });
        OnClick(view->ButtonStart, [this] { StartBattle(); });
        OnClick(view->ButtonSetup, [this] { ToggleSetup(); });
        OnClick(view->ButtonSetupClose, [this] { ToggleSetup(); });
        AttachDeviceSwitches(*view);
        SetActive(view->PanelSetup, false);
        SetText(view->TextLevel, LevelText(LevelsSystem::Data().LevelNumber));
        // The overlays start from the present, not from the template, so no frame shows a
        // button as buyable that is not.
        RefreshButtons();
        MoneyUpdate();
        SetCastleProgress(view);
    }
    // Set even when no view could be made, so a missing template is logged once per merge phase
    // and not on every frame.
    _isActive = true;
}

void MergeUILogic::Hide() {
    _isActive = false;
    DestroyView();
}

void MergeUILogic::MoneyUpdate() {
    if (HasView()) StartRoutine(ButtonsUpdate());
}

void MergeUILogic::MergeComplete(UnitObject*) { MoneyUpdate(); }

engine::Routine MergeUILogic::ButtonsUpdate() {
    co_await engine::WaitSeconds(kButtonsDelay);
    RefreshButtons();
}

std::optional<int> MergeUILogic::FreeRooms() {
    auto& slot = UnitsSystem::Events().GetFreeTowers;
    // No subscriber gives no value, which CanBuy can tell apart from an answer of zero rooms.
    if (!slot.HasSubscribers()) return std::nullopt;
    return slot.Raise();
}

void MergeUILogic::RefreshButtons() {
    _freeTowers = FreeRooms();
    engine::Log::Debug("GetFreeTowers " + (_freeTowers ? std::to_string(*_freeTowers) : std::string("none")));
    const LevelsData& levels = LevelsSystem::Data();
    const float money = WalletSystem::Data().Money;
    _costArcher = UnitPrice(levels.BlueArcherCounter);
    _costBallista = UnitPrice(levels.BlueBallistaCounter);
    MergeView* view = View<MergeView>();
    // The delayed call may arrive after the screen was hidden; the stored prices are still
    // renewed, only the view is skipped.
    if (!view) return;
    SetText(view->TextUnitMoney, std::to_string(_costArcher));
    SetActive(view->ButtonAddUnitOff, !CanBuy(money, _costArcher, _freeTowers));
    SetText(view->TextBallistaMoney, std::to_string(_costBallista));
    SetActive(view->ButtonAddBallistaOff, !CanBuy(money, _costBallista, _freeTowers));
}

// The price is worked out before the counter grows, so the group costs what its button showed for
// that counter.
bool MergeUILogic::Buy(int& counter, int kind) {
    const int price = UnitPrice(counter);
    if (!CanBuy(WalletSystem::Data().Money, price, FreeRooms())) return false;
    // _placed is cleared first and _buying brackets the raise, so the UnitAdded listener must run
    // before Raise returns; a group placed later would count as not placed and stay unpaid.
    _placed = false;
    _buying = true;
    UnitsSystem::Events().AddNewUnit.Raise(kind);
    _buying = false;
    if (!_placed) {
        engine::Log::Warn("MergeUILogic: no room took the bought group of kind " + std::to_string(kind) +
                          "; nothing was paid");
        return false;
    }
    // The counter grows before the money moves, so whatever reacts to MoneyChange already reads
    // the next price.
    ++counter;
    WalletSystem::Events().MoneyChange.Raise(-static_cast<float>(price));
    RequestVibration(VibrationEnum::NormalShort);
    return true;
}

void MergeUILogic::AddNewUnit() {
    if (!Buy(LevelsSystem::Data().BlueArcherCounter, kArcherKind)) PlaySoundCue(SoundCue::Error);
}

void MergeUILogic::AddNewBallist() {
    if (!Buy(LevelsSystem::Data().BlueBallistaCounter, kBallistaKind)) PlaySoundCue(SoundCue::Error);
}

void MergeUILogic::StartBattle() {
    LevelObject* level = LevelsSystem::Data().CurrentLevel.get();
    if (!level || level->State != LevelState::BlueMerge) return;
    // A retry takes MoneyBattle off the wallet, so it has to start from zero or money from an
    // earlier battle would be taken too.
    WalletSystem::Data().MoneyBattle = 0;
    level->State = LevelState::BlueShowRedCastle;
    LevelsSystem::Events().LevelStart.Raise();
}

void MergeUILogic::SetCastleProgress(MergeView* view) {
    if (!view) return;
    std::vector<const void*> castles;
    // The castles are passed as bare addresses, so the table can compare entries but not look into
    // them.
    for (const auto& c : LevelsSystem::Settings().BlueCastles) castles.push_back(c.get());
    const std::optional<int> shown = MergeProgressAt(CastleProgressTable(castles), LevelsSystem::Data().BlueCastleIndex);
    if (!shown) {
        SetActive(view->PanelProgress, false);
        return;
    }
    SetActive(view->PanelProgress, true);
    // The cast keeps the fraction: 33 gives 0.33 on the bar and "33%" in the text, where integer
    // division would give 0.
    if (engine::Slider* s = view->CastleProgress.get()) s->SetValue(static_cast<float>(*shown) / 100);
    SetText(view->TextProgress, std::to_string(*shown) + "%");
}

void MergeUILogic::ToggleSetup() {
    MergeView* view = View<MergeView>();
    if (!view || !view->PanelSetup) return;
    view->PanelSetup->SetActive(!view->PanelSetup->activeSelf());
    RefreshSetup();
}

void MergeUILogic::RefreshSetup() {
    if (MergeView* view = View<MergeView>()) ShowDeviceSwitches(*view);
}

}  // namespace game
