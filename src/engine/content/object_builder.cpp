/*
 * Checks the JSON of scene objects and builds GameObjects from it, reporting problems and carrying
 * on with the rest where it can. Build walks one object tree and fills ids_ and pending_;
 * ReadFields then uses both to fill in the components. Both last across Build calls, so ReadFields
 * belongs after the last one. pending_ holds bare pointers, so the JSON and the built objects must
 * stay alive until ReadFields returns.
 */
#include "engine/core/type_record.h"
#include "engine/content/object_builder.h"

#include <algorithm>
#include <array>

#include "engine/core/world.h"

namespace engine {

namespace {

// These lists decide which members are accepted and are also printed in the error messages, so a
// new member has to be added here as well as read below.
constexpr std::array<const char*, 8> kObjectMembers = {"name",  "id",       "active",    "position",
                                                       "rotation", "scale", "components", "children"};
constexpr std::array<const char*, 4> kComponentMembers = {"type", "id", "enabled", "fields"};

template <size_t N>
bool Known(const std::array<const char*, N>& names, const std::string& key) {
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return key == n; });
}

template <size_t N>
std::string List(const std::array<const char*, N>& names) {
    std::string s;
    for (const char* n : names) s += (s.empty() ? "" : ", ") + std::string(n);
    return s;
}

}  // namespace

ObjectBuilder::ObjectBuilder(std::string file, ErrorSink& errors)
    : file_(std::move(file)), errors_(errors) {
    plain_.strict = true;
    plain_.file = file_;
}

template <class T>
void ObjectBuilder::ReadPlain(T& out, const Json& j, const std::string& pointer) {
    // One reader serves every placement value, so its pointer is set anew for each. Append also
    // empties plain_.errors; otherwise the next read would report the old messages again.
    plain_.ptr = pointer;
    ReadValue(out, j, plain_);
    errors_.Append(plain_.errors);
}

std::unique_ptr<GameObject> ObjectBuilder::Build(const Json& j, const std::string& pointer) {
    return BuildAt(j, pointer, 0);
}

std::unique_ptr<GameObject> ObjectBuilder::BuildAt(const Json& j, const std::string& pointer, int depth) {
    if (!j.is_object()) {
        Err(pointer, "expected an object (a scene object with " + List(kObjectMembers) + ")");
        return nullptr;
    }
    // The root has depth 0, so an object at depth 128 is still built and one at 129 is refused
    // with its whole subtree.
    if (depth > kMaxDepth) {
        Err(pointer, "objects are nested deeper than " + std::to_string(kMaxDepth) + " levels");
        return nullptr;
    }
    // Unknown members are reported but do not stop the build, so one run can show further problems
    // too.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!Known(kObjectMembers, it.key()))
            Err(PointerJoin(pointer, it.key()),
                "unknown member '" + it.key() + "' (an object has " + List(kObjectMembers) + ")");

    auto g = std::make_unique<GameObject>();
    if (auto it = j.find("name"); it != j.end()) ReadPlain(g->name, *it, PointerJoin(pointer, "name"));
    if (auto it = j.find("id"); it != j.end()) RecordId(*it, PointerJoin(pointer, "id"), g.get(), nullptr);
    if (auto it = j.find("active"); it != j.end()) {
        bool active = true;
        ReadPlain(active, *it, PointerJoin(pointer, "active"));
        g->SetActive(active);  // detached: only the own flag changes, nothing wakes
    }
    Transform& t = g->transform();
    if (auto it = j.find("position"); it != j.end()) {
        Vec3 p;
        ReadPlain(p, *it, PointerJoin(pointer, "position"));
        t.SetLocalPosition(p);
    }
    if (auto it = j.find("rotation"); it != j.end()) {
        Quat q;  // Euler degrees [x, y, z]
        ReadPlain(q, *it, PointerJoin(pointer, "rotation"));
        t.SetLocalRotation(q);
    }
    if (auto it = j.find("scale"); it != j.end()) {
        Vec3 s = Vec3::One();
        ReadPlain(s, *it, PointerJoin(pointer, "scale"));
        t.SetLocalScale(s);
    }
    if (auto it = j.find("components"); it != j.end()) {
        const std::string base = PointerJoin(pointer, "components");
        if (!it->is_array()) Err(base, "expected an array of components");
        else
            for (size_t i = 0; i < it->size(); ++i) BuildComponent(*g, (*it)[i], PointerJoin(base, std::to_string(i)));
    }
    if (auto it = j.find("children"); it != j.end()) {
        const std::string base = PointerJoin(pointer, "children");
        // A child that is refused is left out while its siblings are still built. Pointers use the
        // index in the file, so they stay right after a gap.
        if (!it->is_array()) Err(base, "expected an array of objects");
        else
            for (size_t i = 0; i < it->size(); ++i)
                if (auto child = BuildAt((*it)[i], PointerJoin(base, std::to_string(i)), depth + 1))
                    g->AddChild(std::move(child));
    }
    return g;
}

void ObjectBuilder::BuildComponent(GameObject& g, const Json& j, const std::string& pointer) {
    if (!j.is_object()) {
        Err(pointer, "expected an object (a component with " + List(kComponentMembers) + ")");
        return;
    }
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!Known(kComponentMembers, it.key()))
            Err(PointerJoin(pointer, it.key()),
                "unknown member '" + it.key() + "' (a component has " + List(kComponentMembers) + ")");
    auto typeIt = j.find("type");
    // The returns from here down to the AddComponent check come before RecordId, so the id of a
    // rejected component is unknown to references.
    if (typeIt == j.end() || !typeIt->is_string()) {
        Err(typeIt == j.end() ? pointer : PointerJoin(pointer, "type"),
            typeIt == j.end() ? "missing member 'type' (the component's type name)"
                              : "expected a string (the component's type name)");
        return;
    }
    const std::string typeName = typeIt->get<std::string>();
    const TypeInfo* type = TypeRegistry::Get().Find(typeName);
    if (!type) {
        Err(PointerJoin(pointer, "type"), "unknown component type '" + typeName + "'");
        return;
    }
    if (type->kind != TypeInfo::Kind::Component || !type->addTo) {
        Err(PointerJoin(pointer, "type"), "'" + typeName + "' is not a component type");
        return;
    }
    Component* c = g.AddComponent(*type);
    if (!c) {
        Err(PointerJoin(pointer, "type"), "cannot create a '" + typeName + "'");
        return;
    }
    if (auto it = j.find("enabled"); it != j.end()) ReadPlain(c->enabled, *it, PointerJoin(pointer, "enabled"));
    if (auto it = j.find("id"); it != j.end()) RecordId(*it, PointerJoin(pointer, "id"), &g, c);
    auto fieldsIt = j.find("fields");
    const std::string fieldsPtr = PointerJoin(pointer, "fields");
    // An empty "fields" object passes for a type without a reader. With anything else the
    // component stays on the object but is not queued, so ReadFields neither reads nor validates
    // it.
    if (fieldsIt != j.end() && !type->read && !(fieldsIt->is_object() && fieldsIt->empty())) {
        Err(fieldsPtr, "'" + typeName + "' has no fields");
        return;
    }
    // Queued even without "fields", so that validation also runs on a component that sets none.
    pending_.push_back({c, fieldsIt == j.end() ? nullptr : &*fieldsIt, fieldsPtr});
}

// Objects and components share one set of ids within the builder. `c` is null for an object's id,
// which is how ReadFields tells the two apart.
void ObjectBuilder::RecordId(const Json& id, const std::string& pointer, GameObject* g, Component* c) {
    if (!id.is_string() || id.get_ref<const std::string&>().empty()) {
        Err(pointer, "expected a non-empty string (a local id, referenced as '#id')");
        return;
    }
    const std::string& s = id.get_ref<const std::string&>();
    if (s[0] == '#') {
        Err(pointer, "write the id without '#' ('" + s.substr(1) + "'); references add the '#'");
        return;
    }
    // try_emplace keeps the first declaration, so references go on resolving to it and the message
    // can name its place.
    auto [it, fresh] = ids_.try_emplace(s, Local{g, c, pointer});
    if (!fresh) Err(pointer, "duplicate id '" + s + "' (already used at " + it->second.pointer + ")");
}

// The reader is taken by value, so the resolvers set here, which capture this, are not left behind
// in the caller's reader.
void ObjectBuilder::ReadFields(JsonReader reader, const ComponentCheck& validate) {
    reader.strict = true;
    reader.file = file_;
    reader.localObject = [this](const std::string& id) -> GameObject* {
        auto it = ids_.find(id);
        if (it == ids_.end()) return nullptr;
        // An object reference to a component's id means the component's object.
        return it->second.component ? &it->second.component->gameObject() : it->second.object;
    };
    reader.localComponent = [this](const std::string& id) -> Component* {
        auto it = ids_.find(id);
        // Null for an object's id as well as for an unknown one: an object does not stand for one
        // of its components.
        return it == ids_.end() ? nullptr : it->second.component;
    };
    for (const Pending& p : pending_) {
        const TypeInfo& type = p.component->Type();
        if (p.fields && type.read) {
            reader.ptr = p.pointer;
            type.read(p.component, *p.fields, reader);
            errors_.Append(reader.errors);
        }
    }
    // A second loop, so that a validator looking at another queued component finds its fields
    // already read.
    if (validate)
        for (const Pending& p : pending_) validate(*p.component, p.pointer);
}

}  // namespace engine
