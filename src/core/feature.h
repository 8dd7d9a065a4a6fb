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
#include "engine/core/transient.h"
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
    // Never authored; a copied singleton starts with no subscribers (they belong to live
    // components).
    engine::Transient<EventsT> events;

    // The first singleton of this type on an active object of the current world; searched again
    // once the previous one's object is destroyed or belongs to another world.
    static Sys* CheckInstance() {
        engine::World* w = engine::World::Current();
        if (Sys* s = instance_.get(); s && s->gameObject().world() == w) return s;
        instance_.Reset();
        if (w) instance_.Reset(w->template FindObjectOfType<Sys>());
        return instance_.get();
    }
    static Sys* Instance() { return instance_.get(); }

    static SettingsT& Settings() {
        Sys* s = CheckInstance();
        if (!s) return Missing().settings;
        if (!s->settings) s->settings = std::make_shared<SettingsT>();
        return *s->settings;
    }
    static DataT& Data() {
        Sys* s = CheckInstance();
        return s ? s->data : Missing().data;
    }
    static EventsT& Events() {
        Sys* s = CheckInstance();
        return s ? *s->events : Missing().events;
    }

private:
    // A scene without the singleton is a configuration fault: it is logged once per scene and the
    // caller gets a detached record, so the game carries on instead of crashing. The record
    // belongs to the current world and lasts as long as its scene, as the singleton would:
    // subscriptions made to it end with the scene instead of outliving their components.
    struct Records {
        SettingsT settings;
        DataT data;
        EventsT events;
    };
    struct Detached : engine::WorldModule {
        Detached() = default;
        explicit Detached(engine::World&) {}
        std::unique_ptr<Records> records = std::make_unique<Records>();
        std::unique_ptr<Records> retired;  // kept to the frame's end: Clear may run inside a raise
        bool warned = false;
        void SceneCleared() override {
            retired = std::move(records);
            records = std::make_unique<Records>();
            warned = false;
        }
        void EndFrame() override { retired.reset(); }
    };
    static Records& Missing() {
        Detached* d;
        if (engine::World* w = engine::World::Current()) {
            d = &w->template Module<Detached>();
        } else {
            static Detached noWorld;  // no world, no component: nothing can subscribe from a scene
            d = &noWorld;
        }
        if (!d->warned) {
            d->warned = true;
            engine::Log::Error(std::string(Sys::kTypeName) + " is missing from the scene");
        }
        return *d->records;
    }
    inline static engine::Ref<Sys> instance_;
};

// Creates one instance of a triad (XxxObject, XxxPreset, XxxRef): a new object under parent
// carrying an ObjectT, its `Preset` set, the preset's `Template` (if any) copied under it (keeping
// the template's active flag) and its RefT stored in `Ref`. The whole tree is built detached and
// put under parent in one step, so its first hooks already see the parent, the preset and the
// copy. The caller copies the kind's parameters and lists it.
template <class ObjectT, class PresetT>
ObjectT* CreateTriadInstance(engine::Transform* parent, const engine::AssetPtr<PresetT>& preset,
                             const std::string& name = "") {
    engine::World* w = engine::World::Current();
    if (!w) return nullptr;
    auto g = std::make_unique<engine::GameObject>(name.empty() ? std::string(ObjectT::kTypeName) : name);
    auto* obj = g->template AddComponent<ObjectT>();
    obj->Preset = preset;
    if (preset && preset->Template) {
        auto copy = engine::World::Copy(preset->Template->gameObject(), true);
        using RefT = std::remove_pointer_t<decltype(preset->Template.get())>;
        obj->Ref = copy->template GetComponent<RefT>();
        g->AddChild(std::move(copy));
    }
    w->Adopt(std::move(g), parent);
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
