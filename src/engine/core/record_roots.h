// Named record roots: the records a PATH may start at besides a live component's type (`print
// WalletData.Money`, `CastleSettings.Towers[0]`). The game registers every feature's Data and
// Settings here when it registers the feature; the app's path resolver looks them up.
#pragma once

#include <functional>
#include <string>
#include <type_traits>

#include "engine/core/path_walk.h"
#include "engine/core/reflect.h"

namespace engine {

// Walks the rest of a path (w.pos is just past the root name); writes w.out or w.error.
using RecordRootWalk = std::function<bool(PathWalk&)>;

// Registers (or replaces) the root `name`; its value is got fresh at every walk, because the
// record behind it may be replaced (a new scene, a new singleton):
//   RegisterRecordRoot("WalletData", [] { return &WalletSystem::Data(); });
// A getter returning null makes the walk fail with "not available yet".
template <class Getter>
void RegisterRecordRoot(const std::string& name, Getter get);

class RecordRoots {
public:
    static const RecordRootWalk* Find(const std::string& name);
    static void Clear();  // tests

private:
    template <class Getter>
    friend void RegisterRecordRoot(const std::string& name, Getter get);
    static void Add(const std::string& name, RecordRootWalk walk);
};

template <class Getter>
void RegisterRecordRoot(const std::string& name, Getter get) {
    RecordRoots::Add(name, [get](PathWalk& w) -> bool {
        auto* got = get();
        if (!got) return w.Fail("'" + w.segs.front().name + "' is not available yet");
        using T = std::remove_cv_t<std::remove_pointer_t<decltype(got)>>;
        T* v = const_cast<T*>(got);  // walking only reads
        // Type records take the object as its Component / Asset base.
        if constexpr (std::is_base_of_v<Component, T>) {
            return v->Type().walk(static_cast<Component*>(v), w);
        } else if constexpr (std::is_base_of_v<Asset, T>) {
            return v->Type().walk(static_cast<Asset*>(v), w);
        } else {
            return TypeOf<T>().walk(v, w);
        }
    });
}

}  // namespace engine
