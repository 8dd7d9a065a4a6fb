// Tower slots matched by position, the stored-list limit, and the content check that every kind
// a castle layout names has a template.
#include <gtest/gtest.h>

#include "castle/castle_template_check.h"
#include "castle/tower_slots.h"

using namespace game;
using engine::Vec3;

namespace {

// Checks castle layout handling on hand-made data: looking up a tower slot by position, counting
// the distinct slots of several layouts and limiting a stored list by that count, and reporting
// identifiers that have no template. The slot tests fill in positions alone, while the template
// test builds complete slots and spoils one ID at a time. It compares the whole message list, so
// wording, order and number of messages all count.
TowerData At(Vec3 p) {
    TowerData t;
    t.Position = p;
    return t;
}

// Positions across cell boundaries and at extreme values: the grid answers exactly as comparing
// every pair with engine::Approx would.
TEST(TowerSlots, MatchExactlyLikeApprox) {
    const std::vector<Vec3> held = {{0, 0, 0}, {3.5f, 0, 0}, {-0.0005f, 0, 0}, {1e30f, -1e30f, 0},
                                    {0.0019999f, 0, 0}};
    const std::vector<Vec3> queries = {{0, 0, 0},       {2e-6f, 0, 0},       {1e-4f, 0, 0},  {3.500001f, 0, 0},
                                       {-0.000502f, 0, 0}, {1e30f, -1e30f, 0}, {0.0020001f, 0, 0},
                                       {0.0021f, 0, 0}, {7, 7, 7}};
    std::vector<TowerData> list;
    for (const Vec3& p : held) list.push_back(At(p));
    TowerSlots slots(list);
    // The expected answer is worked out with Approx itself instead of being written down for each
    // query, so the test follows whatever tolerance Approx has. For instance, the query 0.0020001
    // is 2e-7 from the held 0.0019999, while 0.0021 is about 1e-4 away.
    for (const Vec3& q : queries) {
        bool pairwise = false;
        for (const Vec3& h : held) pairwise = pairwise || engine::Approx(h, q);
        EXPECT_EQ(slots.Contains(q), pairwise) << q.x << " " << q.y << " " << q.z;
    }
    const float nan = std::numeric_limits<float>::quiet_NaN();
    slots.Add({nan, 0, 0});
    EXPECT_FALSE(slots.Contains({nan, 0, 0}));  // never equal, as Approx says
}

TEST(TowerSlots, CountDistinctSlotsOverAllLayoutsAndLimitTheStoredList) {
    auto a = std::make_shared<CastlePreset>();
    a->Towers = {At({0, 0, 0}), At({3.5f, 0, 0})};
    auto b = std::make_shared<CastlePreset>();
    b->Towers = {At({0, 0, 0}), At({3.5f, 0, 0}), At({7, 0, 0})};
    // Layout a is passed twice and b repeats both of its positions, so x = 0, 3.5 and 7 are the
    // three slots left to count. The null layout adds nothing.
    EXPECT_EQ(CountTowerSlots({a, a, b, nullptr}), 3u);
    struct Case {
        size_t slots, limit;
    } cases[] = {{0, 64}, {3, 64}, {16, 64}, {17, 68}, {1000, 4000}};
    // The expected limits are four times the slot count with a floor of 64: 16 slots give exactly
    // 64, 17 give 68.
    for (const Case& c : cases) EXPECT_EQ(MaxStoredTowers(c.slots), c.limit) << c.slots;
}

TEST(CastleTemplates, EveryIdentifierWithoutATemplateIsReportedWhereItIsWritten) {
    engine::GameObject towerObj, roomObj, blueObj, redObj;
    auto* tower = towerObj.AddComponent<TowerRef>();
    tower->ID = 1;
    auto* room = roomObj.AddComponent<RoomRef>();
    room->ID = 1;
    auto* blue = blueObj.AddComponent<UnitGroup>();
    blue->ID = 1;
    auto* red = redObj.AddComponent<UnitGroup>();
    red->ID = 2;
    CastleSettings s;
    s.assetPath = "settings/Castle.json";
    s.Towers = {tower};
    s.Rooms = {room};
    s.BlueUnits = {blue};
    s.RedUnits = {red};

    CastlePreset layout;
    layout.assetPath = "presets/castles/Red01.json";
    TowerData ok = At({0, 0, 0});
    ok.TowerID = 1;
    ok.RoomID = 1;
    ok.UnitID = 2;
    // The spoiled entries start as copies of the good one and change a single ID, so one message
    // is due from each.
    TowerData bad = ok;
    bad.TowerID = 7;
    TowerData badRoom = ok;
    badRoom.RoomID = 5;
    TowerData badUnit = ok;
    badUnit.UnitID = 1;  // a blue kind in a red castle
    TowerData none;      // TowerID 0: nothing in it is read
    none.RoomID = 9;
    layout.Towers = {ok, bad, badRoom, badUnit, none};
    AirBalloonData balloon;
    balloon.AirBalloonID = 3;
    layout.AirBalloon = {balloon};

    engine::ErrorSink errors;
    // The same layout is passed twice, yet its messages are expected once.
    CheckCastleTemplates(s, {{&layout, UnitSide::Red}, {&layout, UnitSide::Red}}, errors);
    const std::vector<std::string> want = {
        "presets/castles/Red01.json:/fields/Towers/1/TowerID: no tower template with ID 7: add one to "
        "CastleSettings.Towers (settings/Castle.json) or use one of its IDs (1)",
        "presets/castles/Red01.json:/fields/Towers/2/RoomID: no room template with ID 5: add one to "
        "CastleSettings.Rooms (settings/Castle.json) or use one of its IDs (1)",
        "presets/castles/Red01.json:/fields/Towers/3/UnitID: no red unit group template with ID 1: add one to "
        "CastleSettings.RedUnits (settings/Castle.json) or use one of its IDs (2)",
        "presets/castles/Red01.json:/fields/AirBalloon/0/AirBalloonID: no balloon template with ID 3: add one to "
        "CastleSettings.AirBalloons (settings/Castle.json) or use one of its IDs (none)",
    };
    EXPECT_EQ(errors.messages(), want);
}

}  // namespace
