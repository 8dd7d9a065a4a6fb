// The battle views of the camera: what the view must hold in each level state, the aim's box
// (the tower a volley leaves from and the nearest enemy tower), and in the default content's game
// scene at the phone and tablet shapes: the nearest red tower in view while the player aims, and
// the followed red castle whole, and the arc of a pull drawn on to it clear of the HUD.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "castle/castle_system.h"
#include "combat/aim_dots_hud.h"
#include "combat/aim_dots_hud_logic.h"
#include "combat/aim_system.h"
#include "engine/app/app.h"
#include "engine/core/json.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_draw_list.h"
#include "game/register_game.h"
#include "levels/levels_system.h"
#include "services/camera_framing.h"
#include "test_viewport.h"

using namespace game;
using engine::Bounds;
using engine::Vec3;
using namespace kf_view_test;

TEST(BattleViewRules, EachStateShowsWhatItsTurnIsAbout) {
    using S = LevelState;
    // The volley views are the same for both sides, but what follows differs: the blue volley ends
    // on the red castle, the red volley on the blue one, the only row here that frames blue.
    const struct {
        S state;
        CameraView view;
    } cases[] = {
        {S::None, CameraView::Authored},          {S::BlueMerge, CameraView::Merge},
        {S::BlueShowRedCastle, CameraView::FrameRed}, {S::BlueAimReady, CameraView::Aim},
        {S::BlueAimProgress, CameraView::Aim},    {S::BlueFire, CameraView::Aim},
        {S::BlueArrowsFly, CameraView::Volley},   {S::BlueArrowsFlyEnd, CameraView::FrameRed},
        {S::RedAimReady, CameraView::FrameRed},   {S::RedAimProgress, CameraView::FrameRed},
        {S::RedFire, CameraView::FrameRed},       {S::RedArrowsFly, CameraView::Volley},
        {S::RedArrowsFlyEnd, CameraView::FrameBlue}, {S::BattleComplete, CameraView::Hold},
    };
    // The state is printed as its number, which tells which row failed.
    for (const auto& c : cases) EXPECT_EQ(ViewFor(c.state), c.view) << static_cast<int>(c.state);
}

TEST(BattleViewRules, TheAimHoldsTheLaunchTowerAndTheNearestEnemyTower) {
    // A tower is 3 wide and 10 high around its x, so the one at -18 spans -19.5 to -16.5 and the
    // one at 18 spans 16.5 to 19.5. Those two give the expected box, -19.5 to 19.5; a farther
    // tower in it would widen it.
    auto tower = [](float x) { return Bounds{{x - 1.5f, 0, -1.5f}, {x + 1.5f, 10, 1.5f}}; };
    const std::vector<Bounds> blue = {tower(-18), tower(-21.5f), tower(-25)};
    struct Case {
        const char* what;
        std::vector<Bounds> red;
        float minX, maxX;
    };
    const Case cases[] = {
        {"towers in row order", {tower(18), tower(21.5f)}, -19.5f, 19.5f},
        {"the nearest listed last", {tower(25), tower(21.5f), tower(18)}, -19.5f, 19.5f},
        {"a tall enemy tower", {{{16.5f, 0, -1.5f}, {19.5f, 16, 1.5f}}}, -19.5f, 19.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<Bounds> box = NearestPairBox(blue, c.red);
        ASSERT_TRUE(box);
        EXPECT_FLOAT_EQ(box->min.x, c.minX);
        EXPECT_FLOAT_EQ(box->max.x, c.maxX);
        // The third letter of the case's name picks the height: only "a tall enemy tower" has a
        // 't' there, and its box must reach the taller tower's 16. Renaming a case can change what
        // is expected of it.
        EXPECT_FLOAT_EQ(box->max.y, c.what[2] == 't' ? 16 : 10);
    }
    // With either side empty there is no pair, and so no box.
    EXPECT_FALSE(NearestPairBox(blue, {}));
    EXPECT_FALSE(NearestPairBox({}, blue));
}

TEST(BattleViewRules, ASmallBoxIsSeenNoNearerThanTheMinimumDistanceAndStaysCentred) {
    const Bounds small{{-1, 0, -1}, {1, 2, 1}};
    // The camera looks along +z at a box centred on z = 0, so the negated z of the returned
    // position is its distance from the box's centre.
    const Vec3 forward{0, 0, 1}, up{0, 1, 0};
    const std::optional<Vec3> near = FrameBox(small, forward, up, 60, 0.5625f, {});
    const std::optional<Vec3> far = FrameBox(small, forward, up, 60, 0.5625f, {}, 31.5f);
    ASSERT_TRUE(near && far);
    EXPECT_LT(-near->z, 31.5f) << "the box alone would be filled from close up";
    EXPECT_NEAR(-far->z, 31.5f, 1e-3f);
    EXPECT_NEAR(far->x, 0, 1e-4f);
    // Still centred in the band (15 % top, 25 % bottom: its middle 0.1 above the screen's in
    // device units), up to the box's own depth.
    const float middle = (small.center().y - far->y) / (small.center().z - far->z);
    EXPECT_NEAR(middle, 0.1f * std::tan(30 * engine::kDeg2Rad), 0.003f);
    // The minimum is only a lower bound. Half the width, 30, over tan 30 * 0.5625, about 0.325,
    // already needs some 92 of distance.
    const std::optional<Vec3> big = FrameBox({{-30, 0, -1}, {30, 10, 1}}, forward, up, 60, 0.5625f, {}, 31.5f);
    ASSERT_TRUE(big);
    EXPECT_GT(-big->z, 60) << "a wide box is framed from as far as it needs";
}

namespace {

// Level 1 past the tutorial, an archer in each blue room.
std::string LevelOne() {
    engine::Json towers = engine::Json::array();
    // Two towers, at x = 0 and x = -3.5, with IDs 1 and 2.
    for (int i = 0; i < 2; ++i)
        towers.push_back({{"Position", {{"x", -3.5 * i}, {"y", 0}, {"z", 0}}},
                          {"TowerID", i + 1},
                          {"RoomID", 1},
                          {"UnitID", 1}});
    return engine::Json{{"LevelNumber", 1}, {"LevelCount", 0}, {"BlueCastleIndex", 0}, {"BlueArcherCounter", 0},
                        {"BlueBallistaCounter", 0}, {"UsedUnits", engine::Json::array()}, {"AmountBombs", 2},
                        {"Towers", towers}, {"TutorStep", 10}}
        .dump();
}

}  // namespace

TEST(BattleViewScene, TheNearestRedTowerIsInViewWhileAimingAndTheFollowedCastleIsWhole) {
    engine::RegisterEngineTypes();
    RegisterGameTypes();
    // Width over height is 0.5625, 0.75 and 0.45. Each shape starts an app of its own, so no state
    // of the level or camera carries over from the shape before.
    for (const auto [w, h] : {std::pair{540, 960}, {768, 1024}, {1080, 2400}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        engine::AppConfig cfg;
        cfg.contentDir = KF_CONTENT_DIR;
        cfg.scene = "Game";
        cfg.waitForSceneLoads = true;
        cfg.screenWidth = w;
        cfg.screenHeight = h;
        auto started = engine::App::Start(cfg);
        ASSERT_TRUE(started.app) << (started.errors.empty() ? "" : started.errors[0]);
        engine::App& app = *started.app;
        // The save has to be in place before the first frames are run, since the checks below
        // count on the level it describes.
        ASSERT_TRUE(app.services().prefs->Set("level_data", LevelOne()).ok);
        auto frames = [&](double seconds) {
            // Time passes in whole frames of 1/60 second: 2.5 seconds are 150 frames.
            for (int i = 0; i < static_cast<int>(seconds * 60); ++i) app.Frame(1.0 / 60);
        };
        frames(1);
        LevelObject* level = LevelsSystem::Data().CurrentLevel.get();
        ASSERT_TRUE(level && level->State == LevelState::BlueMerge);
        const CastleData& castles = CastleSystem::Data();
        const Bounds red = *WorldBounds(*castles.RedCastle->Ref->Towers);
        std::vector<Bounds> redTowers = ChildBounds(*castles.RedCastle->Ref->Towers);
        ASSERT_EQ(redTowers.size(), 3u);  // level 1's red castle
        // The blue side lies towards lower x, so the red tower with the smallest left edge is the
        // nearest, whatever order the children come in.
        const Bounds nearest = *std::min_element(redTowers.begin(), redTowers.end(), [](auto& a, auto& b) {
            return a.min.x < b.min.x;
        });
        const engine::Camera& cam = *engine::Camera::Main(app.world());

        // The state is set by hand to skip the merge turn; from here the level moves on by itself.
        // The preview must still be running after 2.5 seconds and have given way to the aim 3
        // seconds later, so changing its length can break these waits.
        level->State = LevelState::BlueShowRedCastle;
        frames(2.5);  // the preview, settled
        ASSERT_EQ(level->State, LevelState::BlueShowRedCastle);
        Seen s = Look(cam, red);
        EXPECT_GT(s.left, 0.0f) << "the red castle whole";
        EXPECT_LT(s.right, 1.0f) << "its far tower not cut at the right edge";
        EXPECT_GT(s.bottom, 0.0f);
        EXPECT_LT(s.top, 1.0f);

        frames(3);  // into the aim, settled
        ASSERT_EQ(level->State, LevelState::BlueAimReady);
        s = Look(cam, nearest);
        EXPECT_GT(s.left, 0.0f) << "the nearest red tower in view";
        EXPECT_LT(s.right, 1.0f);
        EXPECT_GT(s.bottom, 0.0f);
        EXPECT_LT(s.top, 0.9f) << "below the armies' plates";
        const Vec3 launch = cam.WorldToViewportPoint(AimSystem::Data().Aim->transform().position());
        EXPECT_GT(launch.x, 0.0f) << "and where the volley leaves from";
        EXPECT_LT(launch.x, 0.5f);

        // A pull down and back at 45 degrees, three quarters of full force: the arc drawn on to
        // the red castle, no dot of it under a HUD panel (the aim readout sits at its start).
        engine::Input& input = app.world().input();
        const engine::Vec2 from{w * 0.6f, h * 0.55f};
        // The length is split evenly between x and y by the root of 2. At a width of 540 full
        // force takes 0.9 * 270 = 243 pixels, three quarters of it is 182, and each axis moves by
        // about 129.
        const float pull = 0.75f * 0.9f * w * 0.5f / std::sqrt(2.0f);
        input.SetPointer(true, from);
        // The press gets frames of its own before the move, so the pull is measured from where the
        // pointer went down.
        frames(0.1);
        input.MovePointer({from.x - pull, from.y - pull});
        frames(0.3);
        ASSERT_EQ(level->State, LevelState::BlueAimProgress);
        EXPECT_NEAR(AimSystem::Data().Aim->Force, 75, 1);
        const auto panels = HudPanels(engine::CollectUiDrawList(app.world(), w, h), AimDotsHudLogic::kPanelAlpha, 0);
        ASSERT_FALSE(panels.empty());
        // Starts far to the left, so the reach check fails if no dot is shown above height 0.
        float reach = -1e9f;
        int hidden = 0;
        for (const auto& dot : AimSystem::Data().Aim->AimLinePoints) {
            const Vec3 p = dot->transform().position();
            // A hidden dot is excused from the panel check, so the count is limited below;
            // otherwise hiding dots freely would pass as keeping clear of the HUD.
            if (!dot->activeSelf()) {
                ++hidden;
                continue;
            }
            EXPECT_TRUE(DotClearOfHud(cam.WorldToScreenPoint(p), panels)) << "a shown dot under the HUD";
            // Dots at or below height 0 do not count, so the line has to reach the castle while
            // still in the air.
            if (p.y > 0) reach = std::max(reach, p.x);
        }
        EXPECT_GT(reach, nearest.min.x) << "the dots run on to the red castle";
        EXPECT_LT(hidden, 4) << "only the few under the readout are hidden";
        // Released at the point the pull ended on, which leaves the aim as it was checked; within
        // 6 frames the volley must be flying.
        input.SetPointer(false, {from.x - pull, from.y - pull});
        frames(0.1);
        EXPECT_EQ(level->State, LevelState::BlueArrowsFly);
    }
}
