#include "screens/unit_info_ui_logic.h"

#include <algorithm>

#include "levels/levels_system.h"
#include "screens/screen_text.h"

namespace game {

namespace {
constexpr double kShowDelay = 0.2;
// The kind the tutorial has the player buy first: never introduced.
constexpr int kFirstKind = 1;
}  // namespace

void UnitInfoUILogic::Created() {
    Listen(UnitsSystem::Events().UnitAdded, [this](UnitObject* u) { UnitAdded(u); });
}

void UnitInfoUILogic::UnitAdded(UnitObject* unit) {
    if (!unit || !unit->Preset) return;
    const int id = unit->Preset->ID;
    std::vector<int>& used = LevelsSystem::Data().UsedUnits;
    if (id == kFirstKind || std::find(used.begin(), used.end(), id) != used.end()) return;
    // The kind's preset, not the unit: the popup shows the kind's values, and the unit may be
    // gone (merged, killed) before the popup comes up.
    StartRoutine(ShowView(unit->Preset));
    // At once, so a second announcement of the kind in the same frame is ignored.
    used.push_back(id);
}

engine::Routine UnitInfoUILogic::ShowView(std::shared_ptr<UnitPreset> kind) {
    co_await engine::WaitSeconds(kShowDelay);
    if (_isActive) {
        _queue.push_back(std::move(kind));
        co_return;
    }
    Present(*kind);
}

void UnitInfoUILogic::Present(const UnitPreset& kind) {
    Show();
    UnitInfoView* view = View<UnitInfoView>();
    if (!view) return;
    if (engine::Image* icon = view->IconUnit.get()) icon->sprite = kind.Icon;
    if (engine::Text* t = view->TextHealth.get()) t->text = FloatText(kind.Health);
    if (engine::Text* t = view->TextDamage.get()) t->text = FloatText(kind.Damage);
}

void UnitInfoUILogic::Show() {
    UnitInfoView* view = CreateView(UnitInfoUISystem::Settings().View, "UnitInfoUISettings.View");
    if (view) OnClick(view->ButtonClaim, [this] { ButtonClaim(); });
    _isActive = true;
}

void UnitInfoUILogic::Hide() {
    _isActive = false;
    DestroyView();
}

void UnitInfoUILogic::ButtonClaim() {
    Hide();
    if (_queue.empty()) return;
    std::shared_ptr<UnitPreset> next = std::move(_queue.front());
    _queue.pop_front();
    Present(*next);
}

}  // namespace game
