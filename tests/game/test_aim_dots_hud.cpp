// The aim dots and the HUD: which quads count as panels, and which dots they cover.
#include <gtest/gtest.h>

#include "combat/aim_dots_hud.h"

using namespace game;
using engine::UiDrawItem;
using engine::UiDrawKind;
using engine::Vec3;

TEST(AimDotsHud, OpaqueQuadsArePanelsGrownByTheMarginAndDotsUnderThemAreHidden) {
    engine::UiDrawList ui;
    auto quad = [](engine::UiRect r, float alpha, UiDrawKind kind = UiDrawKind::Quad) {
        UiDrawItem i;
        i.kind = kind;
        i.rect = r;
        i.color = {1, 1, 1, alpha};
        return i;
    };
    ui.items = {quad({0, 880, 260, 80}, 0.72f),             // an army's plate at the top left
                quad({0, 380, 120, 70}, 0.78f),             // the aim readout
                quad({300, 500, 50, 50}, 0.1f),             // a faint effect: not a panel
                quad({300, 600, 100, 40}, 1, UiDrawKind::Text)};  // a text on its own
    const auto panels = HudPanels(ui, 0.3f, 5);
    ASSERT_EQ(panels.size(), 2u);
    EXPECT_EQ(panels[0], (engine::UiRect{-5, 875, 270, 90}));
    const struct {
        const char* what;
        Vec3 at;
        bool clear;
    } cases[] = {
        {"in the open sky", {200, 700, 40}, true},
        {"under the plate", {100, 900, 40}, false},
        {"within a dot's radius of the plate's edge", {263, 900, 40}, false},
        {"just past that", {266, 900, 40}, true},
        {"under the readout", {60, 400, 40}, false},
        {"under the faint effect", {320, 520, 40}, true},
        {"under the lone text", {320, 620, 40}, true},
        {"behind the camera", {200, 700, -3}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(DotClearOfHud(c.at, panels), c.clear) << c.what;
}
