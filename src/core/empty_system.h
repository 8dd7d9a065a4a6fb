// The template of the feature pattern: copy it to start a new feature.
#pragma once

#include <string>
#include <vector>

#include "core/feature.h"

namespace game {

class EmptyRef : public engine::Component {
    KF_COMPONENT(EmptyRef)
    // A real feature lists the parts of its template here (child nodes, renderers, effects).
};
BOOST_DESCRIBE_STRUCT(EmptyRef, (), ())

class EmptyPreset : public engine::Asset {
    KF_ASSET(EmptyPreset)
    std::string Name;
    std::string Icon;
    engine::Ref<EmptyRef> Template;
};
BOOST_DESCRIBE_STRUCT(EmptyPreset, (), (Name, Icon, Template))

class EmptyObject : public engine::Component {
    KF_COMPONENT(EmptyObject)
    engine::AssetPtr<EmptyPreset> Preset;
    engine::Ref<EmptyRef> Ref;
};
BOOST_DESCRIBE_STRUCT(EmptyObject, (), (Preset, Ref))

class EmptySettings : public engine::Asset {
    KF_ASSET(EmptySettings)
};
BOOST_DESCRIBE_STRUCT(EmptySettings, (), ())

struct EmptyData {
    KF_RECORD(EmptyData)
    std::vector<engine::Ref<EmptyObject>> listObjects;
};
BOOST_DESCRIBE_STRUCT(EmptyData, (), (listObjects))

struct EmptyEvents {};

KF_FEATURE_SYSTEM(Empty)

class EmptyLogic : public engine::Component {
    KF_COMPONENT(EmptyLogic)
};
BOOST_DESCRIBE_STRUCT(EmptyLogic, (), ())

}  // namespace game
