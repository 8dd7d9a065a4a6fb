// The feature pattern every part of the game follows.
//
// A feature Xxx has one singleton component `XxxSystem` in the game scene that gives static
// access to its settings asset, its run-time data record and its event slots:
//
//   XxxSystem::Settings()   the authored settings (class defaults when none is assigned)
//   XxxSystem::Data()       the run-time record, authored with the scene (wired references)
//   XxxSystem::Events()     the slots; never authored
//
// Features meet only through these accessors.
#pragma once

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"

namespace game {

template <class Sys, class SettingsT, class DataT, class EventsT>
class FeatureSystem : public engine::Component {
public:
    using Settings_t = SettingsT;
    using Data_t = DataT;
    using Events_t = EventsT;

    engine::AssetPtr<SettingsT> settings;  // assigned in the scene
    DataT data;                            // stored with the scene
    EventsT events;                        // never authored

    FeatureSystem() = default;
    // A copied singleton starts with no subscribers: subscriptions belong to live components.
    FeatureSystem(const FeatureSystem& o) : engine::Component(o), settings(o.settings), data(o.data) {}

    // The first singleton of this type on an active object of the current world; searched again
    // once the previous one's object is destroyed.
    static Sys* CheckInstance() {
        if (Sys* s = instance_.get()) return s;
        instance_.Reset();
        if (engine::World* w = engine::World::Current()) instance_.Reset(w->template FindObjectOfType<Sys>());
        return instance_.get();
    }
    static Sys* Instance() { return instance_.get(); }

    static SettingsT& Settings() {
        Sys* s = Require();
        if (!s) return Fallback().settingsValue;
        if (!s->settings) s->settings = std::make_shared<SettingsT>();
        return *s->settings;
    }
    static DataT& Data() {
        Sys* s = Require();
        return s ? s->data : Fallback().dataValue;
    }
    static EventsT& Events() {
        Sys* s = Require();
        return s ? s->events : Fallback().eventsValue;
    }

private:
    // A scene without the singleton is a configuration fault: it is logged once and the
    // caller gets a detached record, so the game carries on instead of crashing.
    struct Detached {
        SettingsT settingsValue;
        DataT dataValue;
        EventsT eventsValue;
    };
    static Detached& Fallback() {
        static Detached d;
        return d;
    }
    static Sys* Require() {
        Sys* s = CheckInstance();
        if (!s && !warned_) {
            warned_ = true;
            engine::Log::Error(std::string(Sys::kTypeName) + " is missing from the scene");
        }
        if (s) warned_ = false;
        return s;
    }
    inline static engine::Ref<Sys> instance_;
    inline static bool warned_ = false;
};

// Creates one instance of a triad (XxxObject, XxxPreset, XxxRef): a new object under parent
// carrying an ObjectT, its `Preset` set, the preset's `Template` (if any) copied under it (not
// activated) and its RefT stored in `Ref`. The caller copies the kind's parameters and lists it.
template <class ObjectT, class PresetT>
ObjectT* CreateTriadInstance(engine::Transform* parent, const engine::AssetPtr<PresetT>& preset,
                             const std::string& name = "") {
    engine::World* w = engine::World::Current();
    if (!w) return nullptr;
    engine::GameObject* g = w->CreateObject(name.empty() ? std::string(ObjectT::kTypeName) : name);
    auto* obj = g->AddComponent<ObjectT>();
    if (parent) g->transform().SetParent(parent, false);
    g->transform().SetLocalPosition({});
    g->transform().SetLocalRotation({});
    g->transform().SetLocalScale(engine::Vec3::One());
    obj->Preset = preset;
    if (preset && preset->Template) {
        engine::GameObject* copy = w->Instantiate(preset->Template->gameObject(), &g->transform(), false, true);
        using RefT = std::remove_pointer_t<decltype(preset->Template.get())>;
        obj->Ref = copy->GetComponent<RefT>();
    }
    return obj;
}

}  // namespace game

// Declares `NameSystem` over NameSettings / NameData / NameEvents (defined before the macro).
#define KF_FEATURE_SYSTEM(Name)                                                              \
    class Name##System : public ::game::FeatureSystem<Name##System, Name##Settings, Name##Data, \
                                                      Name##Events> {                        \
        KF_COMPONENT(Name##System)                                                           \
    };                                                                                       \
    BOOST_DESCRIBE_STRUCT(Name##System, (), (settings, data))
