// Turns the objects of one prefab or scene file into a detached hierarchy, in two passes:
// first every object and component is created and its local id recorded, then every
// component's fields are read, so "#id" references can point anywhere in the file.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/content/errors.h"
#include "engine/core/reflect.h"

namespace engine {

class World;

class ObjectBuilder {
public:
    // Objects are built detached (outside any world): nothing is woken while building.
    ObjectBuilder(std::string file, ErrorSink& errors);

    // Pass 1: the object at `pointer` with its components (fields not read yet) and children.
    // Null when the value is not an object; every problem is reported.
    std::unique_ptr<GameObject> Build(const Json& j, const std::string& pointer);

    // Pass 2: reads every component's fields. `reader` carries the file's prefab and asset
    // resolvers; local ids are added here. `validate` runs on each component afterwards.
    using ComponentCheck = std::function<void(Component&, const std::string& fieldsPointer)>;
    void ReadFields(JsonReader reader, const ComponentCheck& validate);

    // Objects nested deeper than this are refused (deep trees are recursed over everywhere).
    static constexpr int kMaxDepth = 128;

private:
    struct Local {
        GameObject* object = nullptr;
        Component* component = nullptr;
        std::string pointer;  // where the id was declared
    };
    struct Pending {
        Component* component;
        const Json* fields;   // null when the entry has no "fields"
        std::string pointer;  // of the "fields" member
    };

    std::unique_ptr<GameObject> BuildAt(const Json& j, const std::string& pointer, int depth);
    void BuildComponent(GameObject& g, const Json& j, const std::string& pointer);
    void RecordId(const Json& id, const std::string& pointer, GameObject* g, Component* c);
    template <class T>
    void ReadPlain(T& out, const Json& j, const std::string& pointer);
    void Err(const std::string& pointer, const std::string& message) { errors_.Add(file_, pointer, message); }

    std::string file_;
    ErrorSink& errors_;
    JsonReader plain_;  // for placement values: no references
    std::unordered_map<std::string, Local> ids_;
    std::vector<Pending> pending_;
};

}  // namespace engine
