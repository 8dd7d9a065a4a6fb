// The screen test world with the battle around it: the battle, bonus, battle menu and aim
// readout features,
// a red castle, two bomb units in front of the blue castle, hand-made battle, claim and readout
// templates, and a stand-in for the bomb bookkeeping (a released bomb leaves the stock).
#pragma once

#include <vector>

#include "combat/aim_system.h"
#include "screens/aim_ui_system.h"
#include "screens/battle_ui_system.h"
#include "screens/bonus_ui_system.h"
#include "screens/pause_ui_system.h"
#include "test_screens_world.h"

namespace kf_screens_test {

// Fixture for screens that need a battle. The constructor adds the systems and both sides'
// objects; a test then calls the template builders it needs before adding the screens that show
// them, and sets the counts with Armies. Game state sits in the systems' static Data and Events,
// so the helpers reach it without a handle.
class BattleWorld : public ScreensWorld {
protected:
    game::CastleObject* red = nullptr;
    // The same units, in the same order, as in the blue castle's UnitsWithBomb, kept here so that
    // a test can check them directly.
    std::vector<game::UnitObject*> bombers;
    std::vector<int> released;  // ReleaseBonus raises, in order

    // Shared with the systems: the constructor hands these objects over while their View is still
    // empty, and the template builders fill it in later through the same pointers.
    std::shared_ptr<game::BattleUISettings> battleUI = std::make_shared<game::BattleUISettings>();
    std::shared_ptr<game::BonusUISettings> bonusUI = std::make_shared<game::BonusUISettings>();
    std::shared_ptr<game::PauseUISettings> pauseUI = std::make_shared<game::PauseUISettings>();

    // Relies on ScreensWorld having already made world, systems and blue, since the base class is
    // constructed first.
    BattleWorld() {
        systems->AddComponent<game::BattleUISystem>()->settings = battleUI;
        systems->AddComponent<game::BonusUISystem>()->settings = bonusUI;
        systems->AddComponent<game::PauseUISystem>()->settings = pauseUI;
        systems->AddComponent<game::AimUISystem>();
        systems->AddComponent<game::AimSystem>();
        GameObject* castle = world.CreateObject("RedCastle");
        castle->transform().SetLocalPosition({18, 0, 0});
        red = castle->AddComponent<game::CastleObject>();
        game::CastleSystem::Data().RedCastle = red;
        for (int i = 0; i < 2; ++i) {
            GameObject* g = Node(&blue->gameObject(), "Bomber" + std::to_string(i));
            g->SetActive(false);  // put away when the level is ready
            auto* u = g->AddComponent<game::UnitObject>();
            u->Side = game::UnitSide::Blue;
            bombers.push_back(u);
            // The castle's list is what the game code goes through; a bomber missing from it would
            // not be sent.
            blue->UnitsWithBomb.emplace_back(u);
        }
        // Every raise is recorded, but just id 1 changes the stock: with Bombs() at 2, a release
        // of id 1 leaves 1, and a release of another id leaves 2.
        game::CastleSystem::Events().ReleaseBonus += [this](int id) {
            released.push_back(id);
            if (id == 1) --game::CastleSystem::Data().AmountBombs;
        };
    }

    // A reference, so tests can set the stock as well as read it, as in Bombs() = 2.
    static int& Bombs() { return game::CastleSystem::Data().AmountBombs; }
    static bool Paused() { return game::GameSystem::Data().GamePause; }

    // Builds the HUD template and puts it into the settings last, once its fields are filled. A
    // second call makes a new template and replaces the first.
    game::BattleView* BattleTemplate() {
        GameObject* root = ViewRoot("BattleView");
        auto* v = root->AddComponent<game::BattleView>();
        v->ArmyProgressBlue = Bar(root, "BlueBar", {-270, 850});
        v->TextArmyBlue = UiText(root, "BlueCount", {-270, 800});
        v->ArmyProgressRed = Bar(root, "RedBar", {270, 850});
        v->TextArmyRed = UiText(root, "RedCount", {270, 800});
        // The bomb controls share this parent, so hiding it hides them together.
        GameObject* bombs = UiNode(root, "BombButtons", {0, 0}, {1080, 1920});
        v->BombButtons = bombs;
        v->ButtomBomb = UiButton(bombs, "ButtomBomb", {-380, -750});
        // Lies exactly on the bomb button, as the picture for its off state.
        v->ButtomBombOff = UiNode(bombs, "BombOff", {-380, -750});
        v->TextBomb = UiText(bombs, "TextBomb", {-300, -700});
        v->ButtomBombAdd = UiButton(bombs, "ButtomBombAdd", {-150, -750});
        // Child of the root and not of BombButtons, so the armed mark can stay visible while the
        // bomb controls are hidden.
        v->BombArmed = UiNode(root, "BombArmed", {-380, -750});
        v->ButtonPause = UiButton(root, "ButtonPause", {450, 700});
        v->TextLevel = UiText(root, "TextLevel", {0, 700});
        battleUI->View = v;
        return v;
    }

    game::BonusView* BonusTemplate() {
        GameObject* root = ViewRoot("BonusView");
        auto* v = root->AddComponent<game::BonusView>();
        GameObject* panel = UiNode(root, "PanelBonus", {0, 0}, {700, 800});
        v->PanelBonus = panel;
        v->ButtonClaim = UiButton(panel, "ButtonClaim", {0, -250});
        bonusUI->View = v;
        return v;
    }

    // The off marks sit on their buttons, sharing the same position, and each setting has its own
    // text beside it.
    game::PauseView* PauseTemplate() {
        GameObject* root = ViewRoot("PauseView");
        auto* v = root->AddComponent<game::PauseView>();
        GameObject* panel = UiNode(root, "Panel", {0, 0}, {700, 900});
        v->ButtonResume = UiButton(panel, "ButtonResume", {0, -150});
        v->ButtonRetry = UiButton(panel, "ButtonRetry", {0, -320});
        v->ButtonSound = UiButton(panel, "ButtonSound", {-150, 170});
        v->SoundOff = UiNode(panel, "SoundOff", {-150, 170});
        v->TextSound = UiText(panel, "TextSound", {90, 170});
        v->ButtonVibration = UiButton(panel, "ButtonVibration", {-150, 10});
        v->VibrationOff = UiNode(panel, "VibrationOff", {-150, 10});
        v->TextVibration = UiText(panel, "TextVibration", {90, 10});
        v->TextLevel = UiText(panel, "TextLevel", {0, 300});
        pauseUI->View = v;
        return v;
    }

    // Unlike the other templates this one goes straight into AimUISystem's Data, as that system
    // has no settings object here. The panel is a child of ScreenRect, 80 units above it, so
    // moving ScreenRect carries the whole readout along.
    game::AimView* AimTemplate() {
        GameObject* root = ViewRoot("AimView");
        auto* v = root->AddComponent<game::AimView>();
        GameObject* screen = UiNode(root, "ScreenRect", {300, 300}, {10, 10});
        v->ScreenRect = screen->GetComponent<engine::RectTransform>();
        GameObject* panel = UiNode(screen, "PanelInfo", {0, 80}, {240, 140});
        v->PanelInfo = panel;
        v->TextForce = UiText(panel, "Force");
        v->TextAngle = UiText(panel, "Angle");
        game::AimUISystem::Data().View = v;
        return v;
    }

    // The aim with its readout anchor at world point anchor.
    game::AimObject* Aim(Vec3 anchor) {
        GameObject* g = world.CreateObject("Aim");
        auto* ref = g->AddComponent<game::AimRef>();
        GameObject* point = Node(g, "PointUI");
        // Set as a world position after parenting, so the anchor stays where the test asked
        // whatever the parent's own place is.
        point->transform().SetPosition(anchor);
        ref->PointUI = point;
        auto* aim = g->AddComponent<game::AimObject>();
        aim->Ref = ref;
        // Makes this the current aim; a later call replaces it.
        game::AimSystem::Data().Aim = aim;
        return aim;
    }

    // Both armies: living units now and at the start of the battle.
    void Armies(int blueNow, int blueMax, int redNow, int redMax) {
        // Writes the counters alone. No unit objects are made or removed, so these numbers are
        // independent of the two bombers.
        blue->AmountUnits = blueNow;
        blue->AmountUnitsMax = blueMax;
        red->AmountUnits = redNow;
        red->AmountUnitsMax = redMax;
    }

private:
    engine::Slider* Bar(GameObject* parent, const std::string& name, Vec2 pos) {
        GameObject* bar = UiNode(parent, name, pos, {400, 40});
        auto* slider = bar->AddComponent<engine::Slider>();
        // The slider draws its value through this child, so a bar without it would have nothing to
        // resize.
        slider->fillRect = UiNode(bar, "Fill")->GetComponent<engine::RectTransform>();
        return slider;
    }
};

}  // namespace kf_screens_test
