#include "screens/tutor_ui_logic.h"

#include "army/merge_system.h"
#include "castle/castle_system.h"
#include "levels/levels_system.h"
#include "screens/screen_position.h"
#include "screens/ui_system.h"

namespace game {

namespace {
constexpr double kShowDelay = 0.1;
}  // namespace

void TutorUILogic::Created() {
    Listen(UnitsSystem::Events().UnitAdded, [this](UnitObject* u) { UnitAdded(u); });
    Listen(MergeSystem::Events().MergeComplete, [this](UnitObject* u) { MergeComplete(u); });
}

std::vector<engine::Ref<UnitGroup>> TutorUILogic::BlueGroups() {
    std::vector<engine::Ref<UnitGroup>> out;
    CastleObject* blue = CastleSystem::Data().BlueCastle.get();
    if (!blue) return out;
    for (UnitGroup* g : blue->gameObject().GetComponentsInChildren<UnitGroup>(false)) out.emplace_back(g);
    return out;
}

bool TutorUILogic::UnitsGone() const {
    for (const auto& g : _units)
        if (!g || !g->gameObject().activeInHierarchy()) return true;
    return false;
}

void TutorUILogic::Show() {
    // A hide during the wait (a merge completed it) wins over the pending show.
    if (!_isActive) return;
    _canvas = UISystem::Data().MainCanvas;
    TutorView* view = CreateView(TutorUISystem::Settings().View, "TutorUISettings.View");
    if (view) {
        SetActive(view->PanelTutorBuy, false);
        SetActive(view->PanelTutorMerge, false);
        SetActive(view->PanelTutorAim, false);
        OnClick(view->ButtonTutorBuy, [this] { ButtonTutorBuy(); });
    }
    if (engine::World* w = world()) _mergeView = w->FindObjectOfType<MergeView>();
    _isActive = true;
}

engine::Routine TutorUILogic::ShowView() {
    co_await engine::WaitSeconds(kShowDelay);
    Show();
}

void TutorUILogic::Hide() {
    _isActive = false;
    DestroyView();
}

void TutorUILogic::LateUpdate() {
    TutorStep& step = TutorUISystem::Data().TutorStep;
    const LevelsData& levels = LevelsSystem::Data();
    if (step == TutorStep::Complete) return;
    if (levels.LevelNumber > 1) {
        // The buy and merge hints belong to level 1: a player who left it without finishing
        // keeps the step, but the hint does not follow into later levels.
        if (_isActive) Hide();
        return;
    }
    LevelObject* level = levels.CurrentLevel.get();
    if (level && level->State == LevelState::BlueMerge && step == TutorStep::None) {
        step = TutorStep::Step1;
        _isActive = true;
        StartRoutine(ShowView());
    }
    if (step == TutorStep::Step1 && !_isActive) {
        _isActive = true;
        StartRoutine(ShowView());
    }
    if (step == TutorStep::Step2 && !_isActive) {
        _units = BlueGroups();
        _isActive = true;
        StartRoutine(ShowView());
    }
    if (!_mergeView)
        if (engine::World* w = world()) _mergeView = w->FindObjectOfType<MergeView>();
    TutorView* view = View<TutorView>();
    MergeView* merge = _mergeView.get();
    if (!view) return;
    if (!merge || (merge->PanelSetup && merge->PanelSetup->activeInHierarchy())) {
        // The merge screen is gone for the battle, or its setup panel covers it: a hint pointing
        // at its buttons would point at nothing, or sit above the panel. The step stays, and
        // the hint comes back with the merge screen.
        SetActive(view->PanelTutorBuy, false);
        SetActive(view->PanelTutorMerge, false);
        return;
    }
    if (step == TutorStep::Step1) {
        SetActive(view->PanelTutorBuy, true);
        SetActive(view->PanelTutorMerge, false);
        engine::Button* pointer = view->ButtonTutorBuy.get();
        engine::Button* buy = merge->ButtonAddUnit.get();
        if (pointer && buy) {
            auto* from = buy->GetComponent<engine::RectTransform>();
            pointer->transform().SetPosition(from ? from->worldPosition() : buy->transform().position());
        }
    }
    if (step == TutorStep::Step2) {
        SetActive(view->PanelTutorBuy, false);
        SetActive(view->PanelTutorMerge, true);
        // A group merged away or moved off the board leaves the hint pointing at nothing.
        if (UnitsGone()) _units = BlueGroups();
        if (_units.size() > 1) {
            if (engine::RectTransform* p = view->Point1.get()) SetPositionToScreen(*p, _units[0]->transform().position());
            if (engine::RectTransform* p = view->Point2.get()) SetPositionToScreen(*p, _units[1]->transform().position());
        } else {
            _units = BlueGroups();
        }
    }
}

void TutorUILogic::UnitAdded(UnitObject* unit) {
    TutorStep& step = TutorUISystem::Data().TutorStep;
    if (step == TutorStep::Step1 && unit && unit->Preset && unit->Preset->ID == 1) step = TutorStep::Step2;
    _units = BlueGroups();
}

void TutorUILogic::MergeComplete(UnitObject*) {
    TutorStep& step = TutorUISystem::Data().TutorStep;
    if (step != TutorStep::Step2) return;
    step = TutorStep::Complete;
    Hide();
}

void TutorUILogic::SetPositionToScreen(engine::RectTransform& rt, engine::Vec3 target) {
    if (!_canvas) _canvas = UISystem::Data().MainCanvas;
    PlaceOverWorldPoint(rt, target, GameCamera(), _canvas.get());
}

}  // namespace game
