// The loading scene's self-contained feature: settings, data and view held directly.
#pragma once

#include <string>

#include "engine/core/reflect.h"
#include "engine/ui/graphic.h"
#include "engine/ui/slider.h"

namespace game {

class LoaderSettings : public engine::Asset {
    KF_ASSET(LoaderSettings)
    std::string iconLoader;
    // Zero or less shows a full bar at once; the load itself does not wait for this time.
    float speedLoading = 5;  // seconds over which the bar fills
};
BOOST_DESCRIBE_STRUCT(LoaderSettings, (), (iconLoader, speedLoading))

struct LoaderData {
    KF_RECORD(LoaderData)
    float volume = 0;
};
BOOST_DESCRIBE_STRUCT(LoaderData, (), (volume))

class LoaderView : public engine::Component {
    // LoaderLogic shows and hides this component's whole game object.
    KF_COMPONENT(LoaderView)
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Slider> progressBar;
};
BOOST_DESCRIBE_STRUCT(LoaderView, (), (icon, progressBar))

class LoaderFeature : public engine::Component {
    // Must sit on the same game object as LoaderLogic, which fetches it in Awake; without it the
    // load never starts.
    KF_COMPONENT(LoaderFeature)
    engine::AssetPtr<LoaderSettings> Settings;
    LoaderData Data;
    // May be null: the scene still loads, with nothing shown.
    engine::Ref<LoaderView> View;
};
BOOST_DESCRIBE_STRUCT(LoaderFeature, (), (Settings, Data, View))

}  // namespace game
