// A new player's first merge phase, scripted headless through the automation contract: the buy
// hint, the money and prices, buying until nothing more can be bought, the tutorial step, and
// the first merge, which completes the tutorial, and the start of the battle.
#include <gtest/gtest.h>

#include "cli_support.h"
#include "engine/core/json.h"

using namespace cli_test;
using engine::Json;

namespace {

// path -> the values printed for it, in order.
std::map<std::string, std::vector<Json>> Prints(const std::string& trace) {
    std::map<std::string, std::vector<Json>> out;
    for (const auto& l : Lines(trace)) {
        Json j = Json::parse(l);
        if (j["kind"] == "print") out[j["path"].get<std::string>()].push_back(j["value"]);
    }
    return out;
}

int Count(const std::string& trace, const std::string& kind, const std::string& key, const std::string& value) {
    int n = 0;
    for (const auto& l : Lines(trace)) {
        Json j = Json::parse(l);
        if (j["kind"] == kind && j.value(key, "") == value) ++n;
    }
    return n;
}

}  // namespace

TEST(MergeStory, ANewPlayerBuysMergesAndStartsTheBattle) {
    TempDir dir;
    WriteFile(dir.path() / "story.txt",
              "at 1 print WalletData.Money\n"
              "at 1 print MergeView.TextUnitMoney.text\n"
              "at 1 print MergeView.TextBallistaMoney.text\n"
              "at 1 print MergeView.ButtonAddUnitOff.activeSelf\n"
              "at 1 print TutorUIData.TutorStep\n"
              "at 1 print TutorView.PanelTutorBuy.activeSelf\n"
              "at 1 print WalletView.TextMoney.text\n"
              "at 1.2 click MergeView.ButtonAddUnit\n"
              "at 1.5 print WalletData.Money\n"
              "at 1.5 print WalletView.TextMoney.text\n"
              "at 1.5 print LevelsData.BlueArcherCounter\n"
              "at 1.5 print MergeView.TextUnitMoney.text\n"
              "at 1.5 print MergeView.ButtonAddUnitOff.activeSelf\n"
              "at 1.5 print TutorUIData.TutorStep\n"
              "at 1.5 print TutorView.PanelTutorMerge.activeSelf\n"
              // Money left (10) is below every price: the click does nothing.
              "at 1.7 click MergeView.ButtonAddBallista\n"
              "at 2 print WalletData.Money\n"
              "at 2 print LevelsData.BlueBallistaCounter\n"
              // The bought archer (the last unit registered) dragged onto the castle's own.
              "at 2.1 press-at UnitsData.Units[3]\n"
              "at 2.2 move-at UnitsData.Units[0]\n"
              "at 2.3 move-at UnitsData.Units[0]\n"
              "at 2.4 release\n"
              "at 2.6 print TutorUIData.TutorStep\n"
              "at 2.6 print MergeView.ButtonAddUnitOff.activeSelf\n"
              "at 2.7 click MergeView.ButtonStart\n"
              "at 3 print LevelsData.CurrentLevel.State\n"
              "at 3 print WalletData.MoneyBattle\n"
              "at 3.1 quit\n");
    Result r = Keepfire({"run", "--headless", "--script", dir / "story.txt", "--trace", "-", "--trace-events"},
                        dir.path());
    ASSERT_EQ(r.code, 0) << r.err << r.out;
    auto p = Prints(r.out);
    EXPECT_EQ(p["WalletData.Money"], (std::vector<Json>{30.0, 10.0, 10.0}));
    EXPECT_EQ(p["WalletView.TextMoney.text"], (std::vector<Json>{"30", "10"}));
    EXPECT_EQ(p["MergeView.TextUnitMoney.text"], (std::vector<Json>{"20", "28"}));
    EXPECT_EQ(p["MergeView.TextBallistaMoney.text"], (std::vector<Json>{"20"}));
    EXPECT_EQ(p["LevelsData.BlueArcherCounter"], (std::vector<Json>{1}));
    EXPECT_EQ(p["LevelsData.BlueBallistaCounter"], (std::vector<Json>{0}));
    EXPECT_EQ(p["TutorUIData.TutorStep"], (std::vector<Json>{1, 2, 10}));  // the merge completes it
    EXPECT_EQ(p["TutorView.PanelTutorBuy.activeSelf"], (std::vector<Json>{true}));
    EXPECT_EQ(Count(r.out, "event", "name", "MergeEvents.MergeComplete"), 1);
    // The hint is gone; the merge freed a room, but 10 is still below the price of 28.
    EXPECT_EQ(p["MergeView.ButtonAddUnitOff.activeSelf"], (std::vector<Json>{false, true, true}));
    EXPECT_EQ(p["TutorView.PanelTutorMerge.activeSelf"], (std::vector<Json>{true}));
    EXPECT_EQ(p["LevelsData.CurrentLevel.State"], (std::vector<Json>{11}));
    EXPECT_EQ(p["WalletData.MoneyBattle"], (std::vector<Json>{0.0}));
    EXPECT_EQ(Count(r.out, "event", "name", "LevelsEvents.LevelStart"), 1);
}
