/*
 * Compares the store's failing state with the last one seen and acts on it in two separate ways: a
 * log line is written when the state changes, while the node on screen is created or destroyed to
 * match the current state. The notice is built in code as a root canvas holding a band and its
 * text.
 */
#include "engine/app/save_notice.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/services/prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// Above every canvas the game authors, so nothing covers it.
constexpr int kNoticeSortOrder = 1000;
constexpr float kBandHeight = 90;

GameObject* MakeNotice(World& world) {
    GameObject* root = world.CreateObject("SaveFailingNotice");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->sortOrder = kNoticeSortOrder;
    GameObject* band = world.CreateObject("Band", &root->transform());
    auto* rt = band->AddComponent<RectTransform>();
    // Stretched along the top edge with the pivot on it, the band hangs down by kBandHeight.
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    rt->sizeDelta = {0, kBandHeight};
    auto* bg = band->AddComponent<Image>();
    bg->color = {0.6f, 0.05f, 0.05f, 0.85f};
    bg->raycastTarget = false;  // the game under it stays playable
    GameObject* label = world.CreateObject("Text", &band->transform());
    auto* lt = label->AddComponent<RectTransform>();
    lt->anchorMin = {0, 0};
    lt->anchorMax = {1, 1};
    lt->sizeDelta = {0, 0};
    auto* text = label->AddComponent<Text>();
    text->text = SaveNotice::kText;
    text->fontSize = 44;
    text->color = {1, 1, 1, 1};
    return root;
}

}  // namespace

void SaveNotice::Update(World& world, const PrefsStore* prefs) {
    const bool failing = prefs && prefs->savesFailing();
    if (failing != failing_) {
        failing_ = failing;
        if (failing)
            Log::Error(std::string(kText) + ": " + prefs->lastWriteError());
        else
            Log::Info("saving works again; progress is kept");
    }
    // Kept apart from the change test above: if the node is gone while saves still fail, it is
    // built again without a second log line.
    if (failing && !node_) node_.Reset(MakeNotice(world));
    if (!failing && node_) {
        world.Destroy(node_.get());
        node_.Reset();
    }
}

}  // namespace engine
