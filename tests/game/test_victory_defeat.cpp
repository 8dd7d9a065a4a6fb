// The result screens: the twin that matches the result comes up 1.5 s into BattleComplete with
// the money earned and the castle progress, plays its vibration, and its continue button loads
// the next level (victory) or the same one (defeat) exactly once.
#include <optional>

#include "screens/castle_progress.h"
#include "support/trace_capture.h"
#include "screens/defeat_ui_logic.h"
#include "screens/victory_defeat_rules.h"
#include "screens/victory_ui_logic.h"
#include "test_screens_world.h"

using namespace game;
using namespace kf_screens_test;

namespace {

TEST(ResultRules, TheProgressShownAfterEachBattle) {
    const auto a = std::make_shared<int>(), b = std::make_shared<int>(), c = std::make_shared<int>();
    // A, A, A, B, B, C: 0, 33, 66, 100, 50, 100; from the sixth battle on nothing is shown.
    const std::vector<int> table = CastleProgressTable({a.get(), a.get(), a.get(), b.get(), b.get(), c.get()});
    const std::optional<int> none;
    const std::vector<std::optional<int>> want = {0, 33, 66, 100, 50, 100, none, none};
    for (int battles = 0; battles < static_cast<int>(want.size()); ++battles)
        EXPECT_EQ(ResultProgressAt(table, battles), want[static_cast<size_t>(battles)]) << battles << " battles";
    EXPECT_EQ(ResultProgressAt(table, -1), none) << "a damaged count shows nothing";
    // One castle, or one castle repeated: only the opening 0, never shown after a battle.
    EXPECT_EQ(ResultProgressAt(CastleProgressTable({a.get(), a.get(), a.get()}), 1), none);
    EXPECT_EQ(ResultProgressAt(CastleProgressTable({}), 1), none);
}

TEST(ResultRules, TheMoneyEarnedReadsWithAPlus) {
    const std::pair<float, const char*> cases[] = {
        {150, "+150"}, {12.5f, "+12.5"}, {0, "+0"}, {-0.0f, "+0"}, {4, "+4"}, {1234567, "+1234567"}, {0.1f, "+0.1"}};
    for (const auto& [money, text] : cases) EXPECT_EQ(MoneyEarnedText(money), text) << money;
}

// Both screens under the UI root with hand-made views, the level settings holding six castles
// (A, A, A, B, B, C).
class ResultScreens : public ScreensWorld {
protected:
    std::shared_ptr<VictoryUISettings> victoryUI = std::make_shared<VictoryUISettings>();
    std::shared_ptr<DefeatUISettings> defeatUI = std::make_shared<DefeatUISettings>();
    int restarts = 0;

    void SetUp() override {
        systems->AddComponent<VictoryUISystem>()->settings = victoryUI;
        systems->AddComponent<DefeatUISystem>()->settings = defeatUI;
        victoryUI->View = Template<VictoryView>("VictoryView");
        defeatUI->View = Template<DefeatView>("DefeatView");
        auto a = std::make_shared<CastlePreset>(), b = std::make_shared<CastlePreset>(),
             c = std::make_shared<CastlePreset>();
        levels->BlueCastles = {a, a, a, b, b, c};
        LevelsSystem::Events().LevelRestart += [this] { ++restarts; };
        AddScreen<VictoryUILogic>("VictoryUI");
        AddScreen<DefeatUILogic>("DefeatUI");
        Frames(1);
    }

    template <class V>
    V* Template(const std::string& name) {
        GameObject* root = ViewRoot(name);
        auto* v = root->AddComponent<V>();
        v->ButtonContinue = UiButton(root, "ButtonContinue", {0, -400});
        v->TextMoney = UiText(root, "TextMoney");
        GameObject* panel = UiNode(root, "PanelProgress", {0, -200});
        v->PanelProgress = panel;
        GameObject* bar = UiNode(panel, "Bar");
        auto* slider = bar->AddComponent<engine::Slider>();
        slider->fillRect = UiNode(bar, "Fill")->GetComponent<engine::RectTransform>();
        v->CastleProgress = slider;
        v->TextProgress = UiText(panel, "TextProgress");
        return v;
    }

    // A battle just ended: its result, its earnings, the finished battles so far.
    void BattleEnds(bool won, float earned, int battles) {
        LevelsSystem::Data().IsWin = won;
        LevelsSystem::Data().BlueCastleIndex = battles;
        WalletSystem::Data().MoneyBattle = earned;
        SetState(LevelState::BattleComplete);
    }
    VictoryView* Victory() const { return world.FindObjectOfType<VictoryView>(); }
    DefeatView* Defeat() const { return world.FindObjectOfType<DefeatView>(); }
};

TEST_F(ResultScreens, TheVictoryScreenComesUpAfterTheDelayWithTheEarningsAndProgress) {
    LevelsSystem::Data().LevelNumber = 4;
    BattleEnds(true, 150, 1);
    Seconds(1.4);
    EXPECT_EQ(Victory(), nullptr) << "the last fall is still to be seen";
    EXPECT_TRUE(haptics.empty());
    Seconds(0.2);
    VictoryView* v = Victory();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(Defeat(), nullptr);
    EXPECT_EQ(v->TextMoney->text, "+150");
    EXPECT_TRUE(v->PanelProgress->activeSelf());
    EXPECT_EQ(v->TextProgress->text, "33%");
    EXPECT_FLOAT_EQ(v->CastleProgress->value(), 0.33f);
    EXPECT_EQ(haptics, std::vector<VibrationEnum>{VibrationEnum::HighLong});
}

struct ProgressCase {
    int battles;
    const char* text;  // nullptr: the panel is hidden
};

TEST_F(ResultScreens, TheDefeatScreenShowsTheSameFormsAndHidesProgressPastTheLastCastle) {
    const ProgressCase cases[] = {{3, "100%"}, {4, "50%"}, {5, "100%"}, {6, nullptr}, {9, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.battles);
        BattleEnds(false, 0, c.battles);
        Seconds(1.6);
        DefeatView* v = Defeat();
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(Victory(), nullptr);
        EXPECT_EQ(v->TextMoney->text, "+0") << "a battle that earned nothing";
        EXPECT_EQ(v->PanelProgress->activeSelf(), c.text != nullptr);
        if (c.text) {
            EXPECT_EQ(v->TextProgress->text, c.text);
        }
        SetState(LevelState::None);
        Frames(1);
        EXPECT_EQ(Defeat(), nullptr);
    }
    EXPECT_EQ(haptics, std::vector<VibrationEnum>(5, VibrationEnum::NormalShort));
}

TEST_F(ResultScreens, ContinueAfterAVictoryLoadsTheNextLevelOnce) {
    LevelsSystem::Data().LevelNumber = 4;
    BattleEnds(true, 20, 2);
    Seconds(1.6);
    VictoryView* v = Victory();
    ASSERT_NE(v, nullptr);
    Tap(v->ButtonContinue.get());
    EXPECT_EQ(LevelsSystem::Data().LevelNumber, 5);
    EXPECT_FALSE(LevelsSystem::Data().IsWin);
    EXPECT_EQ(level->State, LevelState::None);
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(Victory(), nullptr) << "hidden on the first frame out of BattleComplete";
}

TEST_F(ResultScreens, ContinueAfterADefeatReplaysTheLevel) {
    LevelsSystem::Data().LevelNumber = 4;
    BattleEnds(false, 12.5f, 2);
    Seconds(1.6);
    DefeatView* v = Defeat();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->TextMoney->text, "+12.5");
    Tap(v->ButtonContinue.get());
    EXPECT_EQ(LevelsSystem::Data().LevelNumber, 4);
    EXPECT_FALSE(LevelsSystem::Data().IsWin);
    EXPECT_EQ(level->State, LevelState::None);
    EXPECT_EQ(restarts, 1);
}

// Two presses before the view is gone (one frame apart from the hide): one level on, one load.
TEST_F(ResultScreens, ASecondPressOfContinueDoesNothing) {
    LevelsSystem::Data().LevelNumber = 7;
    BattleEnds(true, 0, 1);
    Seconds(1.6);
    VictoryView* v = Victory();
    ASSERT_NE(v, nullptr);
    v->ButtonContinue->Click();
    v->ButtonContinue->Click();
    EXPECT_EQ(LevelsSystem::Data().LevelNumber, 8);
    EXPECT_EQ(restarts, 1);
}

// The state leaves BattleComplete during the delay: the delay still ends in a show (its
// vibration plays), and the late hook of that same frame hides the view again, so no frame ends
// with a stale result on screen.
TEST_F(ResultScreens, LeavingDuringTheDelayLeavesNoStaleView) {
    BattleEnds(true, 5, 1);
    Seconds(0.5);
    SetState(LevelState::None);
    for (int i = 0; i < 90; ++i) {
        Frames(1);
        ASSERT_EQ(Victory(), nullptr) << "at " << world.time() << " s";
    }
    EXPECT_EQ(haptics, std::vector<VibrationEnum>{VibrationEnum::HighLong});
    // A later battle shows its own result as usual.
    BattleEnds(true, 7, 2);
    Seconds(1.6);
    ASSERT_NE(Victory(), nullptr);
    EXPECT_EQ(Victory()->TextMoney->text, "+7");
}

TEST_F(ResultScreens, NoViewAuthoredIsLoggedNamingTheSetting) {
    victoryUI->View.Reset();
    kf_support::TraceCapture trace;
    BattleEnds(true, 5, 1);
    Seconds(1.6);
    ASSERT_EQ(trace.Errors().size(), 1u);
    EXPECT_NE(trace.Errors()[0].find("VictoryUISettings.View"), std::string::npos);
}

}  // namespace
