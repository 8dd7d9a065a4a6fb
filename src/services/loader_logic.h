// Loads the game scene in the background while the bar fills over `speedLoading` seconds.
// The bar shows elapsed time, not the real progress of the load.
#pragma once

#include <memory>

#include "engine/core/scene_loading.h"
#include "services/loader_feature.h"

namespace game {

class LoaderLogic : public engine::Component {
    KF_COMPONENT(LoaderLogic)
    // The scene it loads.
    static constexpr const char* kGameScene = "Game";
    void Awake() override;
    void Start() override;
    // The bar's value at game time `now`; full when speedLoading is not positive.
    static float BarValue(float timeStart, float timeEnd, float now);

private:
    engine::Routine Load();
    void ShowView(bool on);
    void SetBar();
    engine::Ref<LoaderFeature> LoaderFeature_;
    float _timeLoaderStart = 0;
    float _timeLoaderEnd = 0;
    std::shared_ptr<engine::SceneLoadOperation> _operation;
};
BOOST_DESCRIBE_STRUCT(LoaderLogic, (), ())

}  // namespace game
