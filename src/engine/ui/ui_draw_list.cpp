/*
 * Flattens the active canvases into one list of quads and labels. WalkCanvas lays out a node and
 * calls the lambda on it before its children, so items are appended back to front. Collecting also
 * writes layout results into the scene.
 */
#include "engine/ui/ui_draw_list.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_layout.h"

namespace engine {

UiDrawList CollectUiDrawList(World& world, int screenW, int screenH) {
    UiDrawList list;
    list.screenWidth = screenW;
    list.screenHeight = screenH;
    for (Canvas* canvas : ActiveCanvases(world)) {
        WalkCanvas(*canvas, screenW, screenH, [&](GameObject& g, const UiNodeLayout& l) {
            const UiRect r = l.ScreenRect();
            for (const auto& c : g.components()) {
                auto* gr = dynamic_cast<Graphic*>(c.get());
                if (!gr || !gr->isActiveAndEnabled()) continue;
                UiDrawItem item;
                item.rect = r;
                item.color = gr->color;
                item.color.a *= l.alpha;
                // Negated so that a NaN alpha is dropped as well.
                if (!(item.color.a > 0)) continue;
                if (auto* img = dynamic_cast<Image*>(gr)) {
                    // Only images need an area; a label is not clipped to its rect, so it can show
                    // even in an empty one.
                    if (!(r.width > 0) || !(r.height > 0)) continue;
                    item.kind = UiDrawKind::Quad;
                    item.sprite = img->sprite;
                    item.border = img->border;
                    item.borderScale = std::fabs(l.scale.y);
                    item.preserveAspect = img->preserveAspect;
                } else if (auto* txt = dynamic_cast<Text*>(gr)) {
                    item.kind = UiDrawKind::Text;
                    item.text = txt->text;
                    // Size 40 at scale 1.5 gives 60 pixels; fabs keeps mirrored nodes positive.
                    item.fontSizePx = txt->fontSize * std::fabs(l.scale.y);
                    item.alignment = txt->alignment;
                    if (item.text.empty() || !(item.fontSizePx > 0)) continue;
                } else {
                    continue;
                }
                list.items.push_back(std::move(item));
            }
            // Descends even below a transparent node, since a group with ignoreParentGroups sets
            // its own alpha.
            return true;
        });
    }
    return list;
}

}  // namespace engine
