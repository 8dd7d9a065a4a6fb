/*
 * Looks up a textual path in a live world and gives back a JSON value, a scene object or a point.
 * ParsePath checks the grammar and splits the path into segments; ResolvePath picks a live
 * component or a record root and lets its reflected walk produce the value. ResolvePathObject and
 * ResolvePathPoint build on that value, recognising a reference or a vector by its JSON shape.
 * Problems come back as text in the error.
 */
#include "engine/app/print_path.h"
#include "engine/core/json.h"
#include "engine/core/path_walk.h"

#include <cctype>

#include "engine/core/world.h"

namespace engine {
namespace {

// The cast matters: isalnum is undefined for a negative char, which a non-ASCII byte can be.
bool NameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Where the path first breaks the grammar, or empty.
std::string GrammarProblem(const std::string& p) {
    if (p.empty()) return "empty path";
    if (!NameChar(p[0])) return p[0] == '[' ? "must start with a name" : "must start with a name, not '" + std::string(1, p[0]) + "'";
    // Only the character after each dot is checked; brackets and the rest are left to
    // PathWalk::Parse. In "A..B" the dot at index 1 is followed by another dot, so the error names
    // position 1.
    for (size_t i = 0; i < p.size(); ++i) {
        if (p[i] != '.') continue;
        if (i + 1 >= p.size()) return "ends with '.'";
        if (!NameChar(p[i + 1])) return "expected a name after '.' at " + std::to_string(i);
    }
    return {};
}

bool IsNumber(const Json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_number();
}

}  // namespace

std::optional<PathWalk> ParsePath(const std::string& path, std::string& error) {
    std::string err = GrammarProblem(path);
    std::optional<PathWalk> w;
    if (err.empty()) w = PathWalk::Parse(path, err);
    if (!w) error = "bad path '" + path + "': " + err;
    return w;
}

Component* FindLiveComponent(const World& world, const std::string& typeName) {
    Component* found = nullptr;
    for (const auto& root : world.roots()) {
        root->Walk(
            [&](GameObject& g) {
                // Once a match is held, any further call declines at once, so a later component
                // cannot replace the first.
                if (found) return false;
                for (const auto& c : g.components())
                    if (c->Type().name == typeName) {
                        found = c.get();
                        return false;
                    }
                return true;
            },
            false);
        if (found) break;
    }
    return found;
}

PathValue ResolvePath(const World& world, const std::string& path) {
    PathValue r;
    auto w = ParsePath(path, r.error);
    if (!w) return r;
    const std::string& root = w->segs.front().name;
    // Segment 0 chose the root and is used up here; the walk starts at the field after it.
    w->pos = 1;
    bool ok = false;
    const TypeInfo* type = TypeRegistry::Get().Find(root);
    const bool isComponentType = type && type->kind == TypeInfo::Kind::Component;
    // A live component wins. If the type has no instance, a record root of the same name is tried,
    // and only then does the path fail, with separate messages for a known type that is not live
    // and a name nobody knows.
    if (Component* c = isComponentType ? FindLiveComponent(world, root) : nullptr) {
        ok = c->Type().walk(c, *w);
    } else if (const RecordRootWalk* walk = RecordRoots::Find(root)) {
        ok = (*walk)(*w);
    } else if (isComponentType) {
        r.error = "'" + path + "': no live " + root + " in the scene";
        return r;
    } else {
        r.error = "'" + path + "': unknown root '" + root + "' (not a component type or a record)";
        return r;
    }
    if (!ok) {
        r.error = "'" + path + "': " + (w->error.empty() ? "cannot walk this path" : w->error);
        return r;
    }
    r.ok = true;
    r.value = std::move(w->out);
    return r;
}

PathObject ResolvePathObject(const World& world, const std::string& path) {
    PathObject r;
    auto w = ParsePath(path, r.error);
    if (!w) return r;
    // A bare type name needs no value, so the component's object is returned directly. If none is
    // live, the path goes on to ResolvePath, which may find a record root or explain the failure.
    if (w->segs.size() == 1) {
        const std::string& root = w->segs.front().name;
        if (Component* c = FindLiveComponent(world, root)) {
            r.object = &c->gameObject();
            return r;
        }
    }
    PathValue v = ResolvePath(world, path);
    if (!v.ok) {
        r.error = v.error;
        return r;
    }
    // This is the printed form of a reference: an object with a string "path" and a "type". The
    // object is then looked up in the world again by that path.
    if (v.value.is_object() && v.value.contains("path") && v.value["path"].is_string() && v.value.contains("type")) {
        const std::string objPath = v.value["path"].get<std::string>();
        r.object = world.FindByPath(objPath);
        if (!r.object) r.error = "'" + path + "': the object '" + objPath + "' is no longer in the scene";
        return r;
    }
    // The replace handler keeps dump from throwing when a string in the value is not valid UTF-8.
    r.error = "'" + path + "': does not name a scene object (" + (v.value.is_null() ? "empty reference" : v.value.dump(-1, ' ', false, Json::error_handler_t::replace)) + ")";
    return r;
}

PathPoint ResolvePathPoint(const World& world, const std::string& path) {
    PathPoint r;
    // A path ending at a vector value is a point in the world.
    PathValue v = ResolvePath(world, path);
    // Exactly three numeric keys are required: {x:1, y:2, z:0} gives the point (1, 2, 0), while an
    // object with a fourth key such as w is not taken as a point.
    if (v.ok && v.value.is_object() && IsNumber(v.value, "x") && IsNumber(v.value, "y") && IsNumber(v.value, "z") &&
        v.value.size() == 3) {
        r.ok = true;
        r.point = {v.value["x"].get<float>(), v.value["y"].get<float>(), v.value["z"].get<float>()};
        return r;
    }
    // Anything that is not a vector, a failed lookup included, is tried as a scene object, so a
    // bare component name yields its object's position.
    PathObject o = ResolvePathObject(world, path);
    if (!o.object) {
        r.error = o.error.empty() ? v.error : o.error;
        return r;
    }
    r.ok = true;
    r.object = o.object;
    r.point = o.object->transform().position();
    return r;
}

}  // namespace engine
