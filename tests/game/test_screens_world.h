// A tiny world for the screen tests: the feature singletons, the user-interface root (a canvas
// with UILogic), a level object, a blue castle with a camera looking at it, small hand-made view
// templates under an inactive "Templates" root, and a stand-in army that places bought groups
// while rooms are free and announces their units as the real one does.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "army/merge_system.h"
#include "army/units_system.h"
#include "castle/castle_system.h"
#include "combat/bullets_system.h"
#include "core/game_system.h"
#include "economy/wallet_system.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_event_module.h"
#include "levels/levels_system.h"
#include "screens/merge_ui_system.h"
#include "screens/tutor_ui_system.h"
#include "screens/ui_animators.h"
#include "screens/ui_system.h"
#include "screens/unit_info_ui_system.h"
#include "screens/wallet_ui_system.h"
#include "services/camera_system.h"
#include "services/sound_logic.h"
#include "services/vibration_logic.h"

namespace kf_screens_test {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// The constructor builds everything the screens share; a test then makes the view templates it
// needs, adds its screen with AddScreen, raises events or sets the level state, and lets frames
// pass with Frames, Seconds or Tap. Nothing moves on between those calls. The raw pointers refer
// to objects created in `world`, so they are of use no longer than it lives.
class ScreensWorld : public ::testing::Test {
protected:
    // Each step is a sixtieth of a second, whatever the real time, so delays can be counted in
    // frames.
    static constexpr double kDt = 1.0 / 60;

    engine::World world;
    GameObject* templates = nullptr;
    GameObject* systems = nullptr;
    GameObject* uiRoot = nullptr;
    game::LevelObject* level = nullptr;
    game::CastleObject* blue = nullptr;
    std::shared_ptr<game::CastleSettings> castleSettings = std::make_shared<game::CastleSettings>();
    engine::Camera* camera = nullptr;

    // These settings are handed to the systems in the constructor while still empty. The template
    // builders fill in View later through the same objects, and that is how a system gets its
    // view.
    std::shared_ptr<game::LevelsSettings> levels = std::make_shared<game::LevelsSettings>();
    std::shared_ptr<game::MergeUISettings> mergeUI = std::make_shared<game::MergeUISettings>();
    std::shared_ptr<game::TutorUISettings> tutorUI = std::make_shared<game::TutorUISettings>();
    std::shared_ptr<game::WalletUISettings> walletUI = std::make_shared<game::WalletUISettings>();
    std::shared_ptr<game::UnitInfoUISettings> unitInfoUI = std::make_shared<game::UnitInfoUISettings>();

    // The stand-in army.
    int freeRooms = 4;
    std::vector<std::shared_ptr<game::UnitPreset>> kinds;  // by group kind, see Kind()
    std::vector<int> placed;                               // group kinds placed, in order
    std::vector<game::VibrationEnum> haptics;              // haptic requests, in order

    // Order matters here: the world is made current first, each system is added before its static
    // Data() or Events() is used, and the canvas with UILogic comes last, when the level, castle
    // and camera are in place.
    ScreensWorld() {
        world.MakeCurrent();
        // A portrait screen, set before the canvas exists; Tap aims at positions laid out for it.
        world.input().SetScreenSize(1080, 1920);
        world.Module<engine::UiEventModule>();
        templates = world.CreateObject("Templates");
        // Switched off before any view is built below it, so the templates do not act or count as
        // open views themselves.
        templates->SetActive(false);
        systems = world.CreateObject("Systems");
        // Settings are attached as each system is added, before the first frame runs.
        systems->AddComponent<game::GameSystem>();
        systems->AddComponent<game::LevelsSystem>()->settings = levels;
        systems->AddComponent<game::CastleSystem>()->settings = castleSettings;
        systems->AddComponent<game::UnitsSystem>();
        systems->AddComponent<game::MergeSystem>();
        systems->AddComponent<game::WalletSystem>();
        systems->AddComponent<game::CameraSystem>();
        systems->AddComponent<game::UISystem>();
        systems->AddComponent<game::MergeUISystem>()->settings = mergeUI;
        systems->AddComponent<game::TutorUISystem>()->settings = tutorUI;
        systems->AddComponent<game::WalletUISystem>()->settings = walletUI;
        systems->AddComponent<game::BulletsSystem>();  // the wallet display answers wounds
        systems->AddComponent<game::UnitInfoUISystem>()->settings = unitInfoUI;
        systems->AddComponent<game::SoundSystem>();
        systems->AddComponent<game::SoundLogic>();
        systems->AddComponent<game::VibrationSystem>();
        systems->AddComponent<game::VibrationLogic>();
        // Both start at full, so a test that turns sound or vibration off sees a real change.
        game::SoundSystem::Data().CurrentSoundVolume = 1;
        game::VibrationSystem::Data().CurrentVibrationVolume = 1;
        // Keeps each request in `haptics`, so tests can check which were made and in what order.
        game::VibrationSystem::Events().VibrationPlay += [this](game::VibrationEnum v) { haptics.push_back(v); };
        level = world.CreateObject("Level")->AddComponent<game::LevelObject>();
        game::LevelsSystem::Data().CurrentLevel = level;
        game::LevelsSystem::Data().LevelNumber = 1;
        GameObject* castle = world.CreateObject("BlueCastle");
        // The camera in MakeCamera has the same x, -18; move both together or the castle leaves
        // the middle of the picture.
        castle->transform().SetLocalPosition({-18, 0, 0});
        blue = castle->AddComponent<game::CastleObject>();
        game::CastleSystem::Data().BlueCastle = blue;
        // Writes CameraSystem::Data(), so it has to follow the adding of that system above.
        MakeCamera();
        uiRoot = world.CreateObject("UI");
        uiRoot->AddComponent<engine::RectTransform>();
        uiRoot->AddComponent<engine::Canvas>();
        Node(uiRoot, "UILogic")->AddComponent<game::UILogic>();
    }

    // ---- building blocks ----

    GameObject* Node(GameObject* parent, const std::string& name) {
        // Created at the top level first and then moved under its parent; what the caller adds
        // afterwards already finds that parent.
        GameObject* g = world.CreateObject(name);
        g->transform().SetParent(&parent->transform(), false);
        return g;
    }
    // A UI node centred at pos (relative to its parent's centre) of the given size.
    GameObject* UiNode(GameObject* parent, const std::string& name, Vec2 pos = {}, Vec2 size = {100, 100}) {
        GameObject* g = Node(parent, name);
        auto* rt = g->AddComponent<engine::RectTransform>();
        rt->anchoredPosition = pos;
        // Equals the node's size while both anchors stay at their default single point; ViewRoot
        // changes the anchors and so the meaning.
        rt->sizeDelta = size;
        return g;
    }
    engine::Button* UiButton(GameObject* parent, const std::string& name, Vec2 pos) {
        // The button covers 100 to each side of pos and 60 above and below. Neighbours must stay
        // clear of that or a tap may hit the wrong one: the merge view's buttons at x -380 and
        // -100 cover -480 to -280 and -200 to 0.
        GameObject* g = UiNode(parent, name, pos, {200, 120});
        g->AddComponent<engine::Image>();
        return g->AddComponent<engine::Button>();
    }
    engine::Text* UiText(GameObject* parent, const std::string& name, Vec2 pos = {}) {
        return UiNode(parent, name, pos)->AddComponent<engine::Text>();
    }
    // A view template root stretching over its parent.
    GameObject* ViewRoot(const std::string& name) {
        GameObject* g = UiNode(templates, name);
        auto* rt = g->GetComponent<engine::RectTransform>();
        // Anchors at opposite corners with a sizeDelta of zero make the node as large as its
        // parent. "Templates" has no RectTransform, so the stretch counts once the view hangs
        // under the canvas.
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 1};
        rt->sizeDelta = {0, 0};
        return g;
    }
    // A screen component on its own node under the user-interface root.
    template <class T>
    T* AddScreen(const std::string& name) {
        // The node is under the user-interface root before the component is added. Build the
        // screen's view template first, as UnitInfo::SetUp does.
        return Node(uiRoot, name)->template AddComponent<T>();
    }

    // The rig carries CameraRef and CameraObject while the camera sits on a child node. The link
    // runs from CameraSystem's data to the CameraObject, on to its Ref and from there to the
    // camera.
    void MakeCamera() {
        GameObject* rig = world.CreateObject("CameraRig");
        auto* ref = rig->AddComponent<game::CameraRef>();
        GameObject* cam = Node(rig, "Camera");
        cam->transform().SetLocalPosition({-18, 5, -30});
        camera = cam->AddComponent<engine::Camera>();
        ref->camera = camera;
        auto* obj = rig->AddComponent<game::CameraObject>();
        obj->Ref = ref;
        game::CameraSystem::Data().CameraObject = obj;
    }

    // ---- view templates ----

    game::MergeView* MergeTemplate() {
        // Builds the view under "Templates", fills every reference by hand and hands the view to
        // mergeUI last, when it is complete.
        GameObject* root = ViewRoot("MergeView");
        auto* v = root->AddComponent<game::MergeView>();
        v->ButtonSetup = UiButton(root, "ButtonSetup", {400, 850});
        v->ButtonStart = UiButton(root, "ButtonStart", {300, -800});
        v->ButtonAddUnit = UiButton(root, "ButtonAddUnit", {-380, -800});
        // Lies exactly over its button's place but carries neither Image nor Button, so it is no
        // target for Tap; tests can look at whether it is active.
        v->ButtonAddUnitOff = UiNode(root, "ArcherOff", {-380, -800});
        v->ButtonAddBallista = UiButton(root, "ButtonAddBallista", {-100, -800});
        v->ButtonAddBallistaOff = UiNode(root, "BallistaOff", {-100, -800});
        v->TextUnitMoney = UiText(root, "ArcherPrice");
        v->TextBallistaMoney = UiText(root, "BallistaPrice");
        GameObject* panel = UiNode(root, "PanelProgress", {0, 700});
        v->PanelProgress = panel;
        GameObject* bar = UiNode(panel, "Bar");
        auto* slider = bar->AddComponent<engine::Slider>();
        // The fill is a child of the bar, so its rectangle is measured inside the bar.
        slider->fillRect = UiNode(bar, "Fill")->GetComponent<engine::RectTransform>();
        v->CastleProgress = slider;
        v->TextProgress = UiText(panel, "TextProgress");
        GameObject* setup = UiNode(root, "PanelSetup", {0, 0}, {600, 500});
        v->PanelSetup = setup;
        // Positions from here on are relative to the panel's centre. The panel sits at the root's
        // centre, so they are the same as in the root.
        v->ButtonSetupClose = UiButton(setup, "Close", {200, 200});
        v->ButtonSound = UiButton(setup, "Sound", {0, 60});
        v->SoundOff = UiNode(setup, "SoundOff", {0, 60});
        v->TextSound = UiText(setup, "TextSound");
        v->ButtonVibration = UiButton(setup, "Vibration", {0, -100});
        v->VibrationOff = UiNode(setup, "VibrationOff", {0, -100});
        v->TextVibration = UiText(setup, "TextVibration");
        mergeUI->View = v;
        return v;
    }

    game::TutorView* TutorTemplate() {
        // Three panels side by side under one root, one for each thing the tutorial shows, so each
        // can be switched on by itself.
        GameObject* root = ViewRoot("TutorView");
        auto* v = root->AddComponent<game::TutorView>();
        GameObject* buy = UiNode(root, "PanelTutorBuy");
        v->PanelTutorBuy = buy;
        v->ButtonTutorBuy = UiButton(buy, "Hand", {0, 0});
        v->TextToBuy = UiNode(buy, "TextToBuy");
        v->TextToUse = UiNode(buy, "TextToUse");
        GameObject* merge = UiNode(root, "PanelTutorMerge");
        v->PanelTutorMerge = merge;
        // Both points start at the panel's centre, so finding them apart means that something has
        // placed them.
        v->Point1 = UiNode(merge, "Point1")->GetComponent<engine::RectTransform>();
        v->Point2 = UiNode(merge, "Point2")->GetComponent<engine::RectTransform>();
        v->PanelTutorAim = UiNode(root, "PanelTutorAim");
        tutorUI->View = v;
        return v;
    }

    // fadeSeconds sets how long the flying label takes to fade; a test can shorten or stretch it
    // without building its own template.
    game::WalletView* WalletTemplate(float fadeSeconds = 0.5f) {
        GameObject* root = ViewRoot("WalletView");
        auto* v = root->AddComponent<game::WalletView>();
        GameObject* panel = UiNode(root, "PanelWallet", {-300, 850});
        v->PanelWallet = panel;
        v->TextMoney = UiText(panel, "TextMoney");
        // A child of the view root, not of the wallet panel, so the label's place does not depend
        // on the panel's.
        GameObject* label = UiNode(root, "FlyInfo");
        auto* fly = label->AddComponent<game::FlyInfoView>();
        fly->Text = UiText(label, "Text");
        fly->FadeGroup = label->AddComponent<engine::CanvasGroup>();
        fly->LabelNode = label->GetComponent<engine::RectTransform>();
        auto* fade = label->AddComponent<game::AnimatorUIAlpha>();
        // Alpha falls in a straight line from 1 to 0: with the default 0.5 seconds it is about 0.5
        // after 0.25 seconds, or 15 frames.
        fade->Value0 = 1;
        fade->Value1 = 0;
        fade->Curve = engine::AnimationCurve::Linear();
        fade->Duration = fadeSeconds;
        // The fade needs no call to begin. The template itself stays still, since its root is
        // inactive.
        fade->PlayOnStart = true;
        v->FlyInfoView = fly;
        walletUI->View = v;
        return v;
    }

    game::UnitInfoView* UnitInfoTemplate() {
        // Each text is a node of its own, so tests can read the value, its change and the group
        // lines separately.
        GameObject* root = ViewRoot("UnitInfoView");
        auto* v = root->AddComponent<game::UnitInfoView>();
        v->ButtonClaim = UiButton(root, "ButtonClaim", {0, -300});
        v->IconUnit = UiNode(root, "Icon")->AddComponent<engine::Image>();
        v->TextHealth = UiText(root, "Health");
        v->TextDamage = UiText(root, "Damage");
        v->TextTier = UiText(root, "Tier");
        v->TextUnits = UiText(root, "Units");
        v->TextUnitsChange = UiText(root, "UnitsChange");
        v->TextHealthChange = UiText(root, "HealthChange");
        v->TextGroup = UiText(root, "Group");
        v->TextGroupBefore = UiText(root, "GroupBefore");
        unitInfoUI->View = v;
        return v;
    }

    // ---- the stand-in army ----

    // The unit kind of group kind id (health, damage and icon made up from the id).
    std::shared_ptr<game::UnitPreset> Kind(int id) {
        // One preset per id: groups of the same kind share it, and a change to it shows in them
        // all.
        for (auto& k : kinds)
            if (k->ID == id) return k;
        auto k = std::make_shared<game::UnitPreset>();
        k->ID = id;
        // Values that can be worked out from the id: kind 3 has 103 health, 37.5 damage and the
        // icon ui/icon_3.png. Multiples of 12.5 are exact as floats, so their texts carry no
        // rounding tail.
        k->Health = 100.0f + id;
        k->Damage = 12.5f * id;
        k->Icon = "ui/icon_" + std::to_string(id) + ".png";
        kinds.push_back(k);
        return k;
    }
    // A group of `units` units of kind id standing under the blue castle.
    // Under another parent (a template root) when one is given.
    game::UnitGroup* Group(int id, int units = 1, GameObject* parent = nullptr) {
        GameObject* g = Node(parent ? parent : &blue->gameObject(), "Group" + std::to_string(id));
        // Node has already added this group to the castle, so it counts itself: on a castle
        // without other children the first group stands at x 3.5, the next at 7. Under another
        // parent the count is still the castle's, so templates do not spread out.
        g->transform().SetLocalPosition({static_cast<float>(blue->transform().childCount()) * 3.5f, 4, 0});
        auto* group = g->AddComponent<game::UnitGroup>();
        group->ID = id;
        for (int i = 0; i < units; ++i) {
            auto* u = Node(g, "Unit" + std::to_string(i))->AddComponent<game::UnitObject>();
            // The preset is set before any announcement, since Group() raises no event; whoever
            // calls it decides when the units are announced.
            u->Preset = Kind(id);
            group->Units.emplace_back(u);
        }
        return group;
    }
    // Answers AddNewUnit and GetFreeTowers as the army does: a bought group goes into a free
    // room and its first unit is announced twice, every other unit once.
    void StandInArmy() {
        // Reads freeRooms at the moment of the question, so a test may change it at any time.
        game::UnitsSystem::Events().GetFreeTowers += [this] { return freeRooms; };
        game::UnitsSystem::Events().AddNewUnit += [this](int id) {
            // With no room the request is dropped: nothing is placed, recorded or announced.
            if (freeRooms < 1) return;
            // The room is taken before the units are announced, so a listener that asks for free
            // rooms on UnitAdded gets the new count.
            --freeRooms;
            game::UnitGroup* g = Group(id);
            placed.push_back(id);
            // Group(id) makes a single unit here, so that one unit is announced twice, and
            // listeners have to cope with the repeat.
            for (const auto& u : g->Units) game::UnitsSystem::Events().UnitAdded.Raise(u.get());
            game::UnitsSystem::Events().UnitAdded.Raise(g->Units[0].get());
        };
    }

    // ---- running ----

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kDt);
    }
    // Rounds to the nearest frame, because s / kDt may land just under a whole number: 0.1 seconds
    // must give 6 frames, not 5. Anything below half a frame runs none.
    void Seconds(double s) { Frames(static_cast<int>(s / kDt + 0.5)); }
    // Raises no event; logic that watches the state notices it when the next frame runs.
    void SetState(game::LevelState s) { level->State = s; }
    // A press and release at the button's centre through the real UI input path.
    void Tap(engine::Button* b) {
        // A failed assert leaves just this helper; the test that called it goes on.
        ASSERT_NE(b, nullptr);
        // Worked out before the press, as a click may close the view and take the button with it.
        const Vec2 p = b->GetComponent<engine::RectTransform>()->screenRect().center();
        world.input().SetPointer(true, p);
        // Press and release need a frame each: set in the same frame, the second would overwrite
        // the first before anything saw it. Each tap therefore moves time on by two frames.
        world.Step(kDt);
        world.input().SetPointer(false, p);
        world.Step(kDt);
    }
};

}  // namespace kf_screens_test
