// Resolving the script's PATHs (`print`, `press-at`, `click`) against a live world.
//
// A PATH starts at either
//   - the type name of a live component: its first active instance in hierarchy order
//     (`MergeView.TextUnitMoney.text`), or
//   - a record root registered by the game (`WalletData.Money`, `CastleSettings.Towers[0]`),
// then walks reflected fields, list indices and the scene-object pseudo-fields.
// Component types win over record roots of the same name only when an instance is live.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/json.h"
#include "engine/core/math.h"
#include "engine/core/reflect.h"

namespace engine {

class World;
class GameObject;

// Walks the rest of a path (w.pos is just past the root name); writes w.out or w.error.
using RecordRootWalk = std::function<bool(PathWalk&)>;

class RecordRoots {
public:
    static void Register(const std::string& name, RecordRootWalk walk);
    static const RecordRootWalk* Find(const std::string& name);
    static void Clear();  // tests
};

// Registers a root whose value is got fresh at every walk (the record may be replaced).
//   RegisterRecordRoot("WalletData", [] { return &WalletSystem::Data(); });
template <class Getter>
void RegisterRecordRoot(const std::string& name, Getter get) {
    RecordRoots::Register(name, [get](PathWalk& w) -> bool {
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
            return WalkValue(*v, w);
        }
    });
}

// Parses a PATH: a name, then any of ".Name" and "[index]" ("CastleData.Rooms[0].UnitPoint").
// Stricter than PathWalk::Parse alone: empty segments ("A..B", "A.", ".A", "A.[0]") are errors.
std::optional<PathWalk> ParsePath(const std::string& path, std::string& error);

// The first active component whose type is named `typeName`, in hierarchy order of the roots.
Component* FindLiveComponent(const World& world, const std::string& typeName);

struct PathValue {
    bool ok = false;
    Json value;         // the value in print form (ok)
    std::string error;  // what went wrong and where in the path (!ok)
};
PathValue ResolvePath(const World& world, const std::string& path);

// The scene object a PATH names: the root component's object when the path is a bare type name,
// else the object or component a reference at the end of the path points to.
struct PathObject {
    GameObject* object = nullptr;
    std::string error;
};
PathObject ResolvePathObject(const World& world, const std::string& path);

// A world point for `press-at` / `move-at`: a path ending at a 3-vector gives that point, a path
// naming a scene object gives the object's world position.
struct PathPoint {
    bool ok = false;
    Vec3 point{};
    GameObject* object = nullptr;  // when the point is an object's position
    std::string error;
};
PathPoint ResolvePathPoint(const World& world, const std::string& path);

}  // namespace engine
