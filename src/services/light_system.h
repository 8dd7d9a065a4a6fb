// Scene lighting: the main light takes its preset's colour and angles. A self-contained feature
// (settings, data and events held directly by the component).
#pragma once

#include "engine/core/reflect.h"
#include "engine/render/light.h"

namespace game {

class LightRef : public engine::Component {
    KF_COMPONENT(LightRef)
    engine::Ref<engine::Light> light;
};
BOOST_DESCRIBE_STRUCT(LightRef, (), (light))

class LightPreset : public engine::Asset {
    KF_ASSET(LightPreset)
    engine::Ref<LightRef> Ref;
    engine::Color color{1, 1, 1, 1};
    float height = 60;   // elevation, degrees about the light's x axis
    float rotate = -45;  // heading, degrees about the vertical axis
};
BOOST_DESCRIBE_STRUCT(LightPreset, (), (Ref, color, height, rotate))

class LightObject : public engine::Component {
    KF_COMPONENT(LightObject)
    engine::AssetPtr<LightPreset> Preset;
    engine::Ref<LightRef> Ref;
};
BOOST_DESCRIBE_STRUCT(LightObject, (), (Preset, Ref))

class LightSettings : public engine::Asset {
    KF_ASSET(LightSettings)
};
BOOST_DESCRIBE_STRUCT(LightSettings, (), ())

struct LightData {
    KF_RECORD(LightData)
    engine::Ref<LightObject> lightObject;
};
BOOST_DESCRIBE_STRUCT(LightData, (), (lightObject))

struct LightEvents {};

class LightSystem : public engine::Component {
    KF_COMPONENT(LightSystem)
    engine::AssetPtr<LightSettings> Settings;
    LightData Data;
    LightEvents Events;
};
BOOST_DESCRIBE_STRUCT(LightSystem, (), (Settings, Data))

class LightLogic : public engine::Component {
    KF_COMPONENT(LightLogic)
};
BOOST_DESCRIBE_STRUCT(LightLogic, (), ())

// Scenes are not saved from an editor that runs a preview, so the preset is applied once when
// the scene loads; changing the preset while the game runs has no effect.
class LightPreviewLogic : public engine::Component {
    KF_COMPONENT(LightPreviewLogic)
    void Awake() override { Apply(); }
    void Apply();

private:
    engine::Ref<LightSystem> _lightSystem;
};
BOOST_DESCRIBE_STRUCT(LightPreviewLogic, (), ())

}  // namespace game
