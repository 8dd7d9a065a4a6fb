// The coins of a kill flying from its point on screen to the wallet's coin.
#include <algorithm>

#include "engine/core/world.h"
#include "screens/screen_position.h"
#include "screens/ui_system.h"
#include "screens/wallet_ui_logic.h"
#include "screens/wallet_ui_rules.h"

namespace game {

namespace {
// Sideways bow of the coins' paths, alternating sides and growing, as a share of the distance.
constexpr float kBowStep = 0.06f;
}  // namespace

void WalletUILogic::LaunchCoins(WalletView& view, int value, engine::Vec3 worldPoint) {
    const WalletUISettings& s = WalletUISystem::Settings();
    engine::RectTransform* tmpl = view.CoinFly.get();
    engine::World* w = world();
    if (!tmpl || !w || !view.WalletCoin || value <= 0) return;
    if (!_camera) _camera = GameCamera();
    if (!_canvas) _canvas = UISystem::Data().MainCanvas;
    const int n = std::min(value, std::max(0, s.CoinsMax));
    for (int i = 0; i < n; ++i) {
        engine::GameObject* copy = Tools::AddObject(&tmpl->gameObject(), &view.transform(), true);
        engine::RectTransform* node = copy ? copy->GetComponent<engine::RectTransform>() : nullptr;
        if (!node) continue;
        if (!PlaceOverWorldPoint(*node, worldPoint, _camera.get(), _canvas.get())) {
            w->Destroy(copy);
            continue;
        }
        const float side = (i % 2 == 0 ? 1.0f : -1.0f) * kBowStep * static_cast<float>(i / 2 + 1);
        _coins.push_back({engine::Ref<engine::RectTransform>(node), node->worldPosition(),
                          w->time() + static_cast<double>(s.CoinGap) * (i + 1), side});
        // Hidden until it sets off, and drawn under every label: coins must never hide the
        // amount they stand for.
        copy->SetActive(false);
        copy->transform().SetSiblingIndex(0);
    }
}

void WalletUILogic::MoveCoins(WalletView& view) {
    engine::World* w = world();
    engine::RectTransform* target = view.WalletCoin.get();
    if (!w) return;
    const float seconds = WalletUISystem::Settings().CoinSeconds;
    const engine::Vec3 to = target ? target->worldPosition() : engine::Vec3{};
    size_t kept = 0;
    for (Coin& c : _coins) {
        engine::RectTransform* node = c.node.get();
        if (!node) continue;
        const float t = seconds > 0 ? static_cast<float>((w->time() - c.start) / seconds) : 1.0f;
        if (!target || t >= 1) {
            w->Destroy(&node->gameObject());
            continue;
        }
        if (t < 0) {
            _coins[kept++] = c;
            continue;
        }
        if (!node->gameObject().activeSelf()) node->gameObject().SetActive(true);
        node->transform().SetPosition(CoinPoint(c.from, to, t, c.bow));
        _coins[kept++] = c;
    }
    _coins.resize(kept);
}

}  // namespace game
