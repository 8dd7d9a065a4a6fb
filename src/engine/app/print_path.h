// Resolving the script's PATHs (`print`, `press-at`, `click`) against a live world.
//
// A PATH starts at either
//   - the type name of a live component: its first active instance in hierarchy order
//     (`MergeView.TextUnitMoney.text`), or
//   - a record root (engine/core/record_roots.h: `WalletData.Money`, `CastleSettings.Towers[0]`),
// then walks reflected fields, list indices and the scene-object pseudo-fields.
// Component types win over record roots of the same name only when an instance is live.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/json.h"
#include "engine/core/math.h"
#include "engine/core/record_roots.h"
#include "engine/core/reflect.h"

namespace engine {

class World;
class GameObject;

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
