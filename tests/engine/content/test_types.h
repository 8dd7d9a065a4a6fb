// Small component and asset types the content tests (and the content fuzzer) load, covering
// every kind of field.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/core/world.h"

namespace content_test {

using namespace engine;

// Defines the record, asset and component types that content files name in the tests, with fields
// ranging from plain numbers to nested records, maps, object references and shared assets. A macro
// inside each type marks its kind, and the BOOST_DESCRIBE_STRUCT after it lists the fields open to
// reflection. RegisterTypes then makes the types known, which the tests do before they open
// content. Probe differs from the rest: it also records the state of the world from its hooks.
struct Stats {
    KF_RECORD(Stats)
    int hp = 1;
    float armor = 0;
};
BOOST_DESCRIBE_STRUCT(Stats, (), (hp, armor))

enum class Mode : int { None = 0, Fast = 1, Slow = 2 };

class TestPalette : public Asset {
    KF_ASSET(TestPalette)
    Color tint;
};
BOOST_DESCRIBE_STRUCT(TestPalette, (), (tint))

class TestSettings : public Asset {
    KF_ASSET(TestSettings)
    int count = 0;
    std::vector<std::string> names;
    AssetPtr<TestPalette> palette;
    Ref<GameObject> prefab;
    // An asset may refer to another of its own type, so chains of assets can be written.
    AssetPtr<TestSettings> next;
};
BOOST_DESCRIBE_STRUCT(TestSettings, (), (count, names, palette, prefab, next))

class Marker : public Component {
    KF_COMPONENT(Marker)
    int value = 0;
};
BOOST_DESCRIBE_STRUCT(Marker, (), (value))

class Spinner : public Component {
    KF_COMPONENT(Spinner)
    float speed = 0;
    Vec3 axis;
    Quat tilt;
    Mode mode = Mode::None;
    Stats stats;
    std::map<std::string, int> tags;
    Ref<GameObject> target;
    Ref<GameObject> owner;
    // Refers to a component, where target and owner refer to whole objects.
    Ref<Spinner> buddy;
    Ref<Marker> marker;
    std::vector<Ref<GameObject>> targets;
    AssetPtr<TestSettings> settings;
    std::vector<AssetPtr<TestPalette>> palettes;
};
BOOST_DESCRIBE_STRUCT(Spinner, (),
                      (speed, axis, tilt, mode, stats, tags, target, owner, buddy, marker, targets, settings, palettes))

// Records what the world looked like when its hooks ran.
class Probe : public Component {
    KF_COMPONENT(Probe)
    Ref<GameObject> other;
    // The count goes up first, so it includes this Probe. The rest is a snapshot of the world at
    // this moment, kept for the test to read later.
    void Awake() override {
        ++awakes;
        sawHud = world()->FindByPath("Hud") != nullptr;
        rootsAtAwake = static_cast<int>(world()->roots().size());
        worldWasCurrent = World::Current() == world();
    }
    // Stores the total over all Probes so far. If it equals the number of Probes that woke, no
    // Start came before an Awake.
    void Start() override { awakesAtStart = awakes; }

    bool sawHud = false;
    int rootsAtAwake = 0;
    bool worldWasCurrent = false;
    // -1 means that Start has not run, a value the count itself never takes.
    int64_t awakesAtStart = -1;
    // Shared by all Probes and kept between tests: reset it, or compare with an earlier value.
    static inline int64_t awakes = 0;
};
// Lists just the reference. The recorded values are results for the tests, not fields for content
// to fill.
BOOST_DESCRIBE_STRUCT(Probe, (), (other))

// An asset type with no reflected fields.
class Blank : public Asset {
    KF_ASSET(Blank)
};
BOOST_DESCRIBE_STRUCT(Blank, (), ())

inline void RegisterTypes() {
    RegisterType<TestPalette>();
    RegisterType<TestSettings>();
    RegisterType<Blank>();
    RegisterType<Marker>();
    RegisterType<Spinner>();
    RegisterType<Probe>();
    RegisterType<Stats>();
}

}  // namespace content_test
