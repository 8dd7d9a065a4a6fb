// Run-time type records: one per component, asset or record type, built from the type's single
// field list (reflect.h) and kept in a registry by name for content loading and `print`.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/json.h"
#include "engine/core/object.h"

namespace engine {

class Component;
class GameObject;
class Asset;
struct JsonReader;
struct JsonWriter;
struct PathWalk;
// Original -> copy, for every object and component of a copied hierarchy. Filled in one go,
// then sorted once: lookups are binary searches over one flat array.
class RemapTable {
public:
    void Reserve(size_t n) { pairs_.reserve(n); }
    void Add(const Object* from, Object* to) { pairs_.emplace_back(from, to); }
    void Seal();
    Object* Find(const Object* from) const;

private:
    std::vector<std::pair<const Object*, Object*>> pairs_;
};

enum HookBits : uint32_t {
    kHookUpdate = 1u << 0,
    kHookLateUpdate = 1u << 1,
    kHookStart = 1u << 2,
};

struct TypeInfo {
    enum class Kind { Component, Asset, Record };
    std::string name;
    Kind kind = Kind::Record;
    uint32_t hooks = 0;
    // Hook order number: lower runs first; equal numbers run in creation order.
    int order = 1000;

    // Components.
    Component* (*addTo)(GameObject&) = nullptr;
    std::unique_ptr<Component> (*clone)(const Component&) = nullptr;
    // Assets.
    std::shared_ptr<Asset> (*createAsset)() = nullptr;
    std::shared_ptr<Asset> (*cloneAsset)(const Asset&) = nullptr;
    // Every reflected type.
    void (*remap)(void* obj, const RemapTable& map) = nullptr;
    void (*read)(void* obj, const Json& j, JsonReader& r) = nullptr;
    Json (*write)(const void* obj, const JsonWriter& w) = nullptr;
    void (*copyFields)(void* dst, const void* src) = nullptr;
    bool (*walk)(void* obj, PathWalk& w) = nullptr;
    std::vector<std::string> fieldNames;
};

class TypeRegistry {
public:
    static TypeRegistry& Get();
    void Add(const TypeInfo& t);
    const TypeInfo* Find(const std::string& name) const;
    // Changes the hook order number of a type (the late-hook order list of the game).
    void SetOrder(const std::string& name, int order);
    std::vector<std::string> Names() const;

private:
    std::unordered_map<std::string, const TypeInfo*> byName_;
};

}  // namespace engine
