// Run-time type records: one per component, asset or record type, built from the type's single
// field list (reflect.h) and kept in a registry by name for content loading and `print`.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/json_fwd.h"
#include "engine/core/object.h"

namespace engine {

class Component;
class GameObject;
class Asset;
struct JsonReader;
struct JsonWriter;
struct PathWalk;
struct HookRun;
// Original -> copy, for every object and component of a copied hierarchy. Filled in one go,
// then sorted once: lookups are binary searches over one flat array.
class RemapTable {
public:
    void Reserve(size_t n) { pairs_.reserve(n); }
    void Clear() { pairs_.clear(); }  // keeps the storage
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

// The hook order of a type that states none.
inline constexpr int kDefaultHookOrder = 1000;

// Whether components of one type are also of a given C++ type (GetComponent<T>), learned once per
// pair of types by a cast and kept on the record. Every concrete component class has a record of
// its own (KF_COMPONENT), so the answer holds for every component of the type.
class CastMemo {
public:
    static constexpr int kTargets = 128;  // target types beyond these are cast every time
    CastMemo() = default;
    CastMemo(const CastMemo&) {}  // a copied record learns afresh
    CastMemo& operator=(const CastMemo&) { return *this; }

    enum Answer : uint8_t { kUnknown = 0, kNo = 1, kYes = 2 };
    Answer Get(int target) const {
        return target < kTargets ? static_cast<Answer>(v_[target].load(std::memory_order_relaxed)) : kUnknown;
    }
    void Set(int target, bool yes) const {
        if (target < kTargets) v_[target].store(yes ? kYes : kNo, std::memory_order_relaxed);
        if (target < kMaskTargets) {
            const uint64_t bit = uint64_t{1} << target;
            if (yes) yes_.fetch_or(bit, std::memory_order_release);
            known_.fetch_or(bit, std::memory_order_release);  // after yes_: a known bit's answer is there
        }
    }
    // True when the answers for every target in `want` (bits of target numbers below
    // kMaskTargets) are known to be "no": a search for several types passes such a component
    // with one test instead of one per type.
    bool NoneOf(uint64_t want) const {
        return (known_.load(std::memory_order_acquire) & want) == want &&
               (yes_.load(std::memory_order_relaxed) & want) == 0;
    }
    // The bit of a target in the masks NoneOf takes; 0 for a target past them (never "none").
    static uint64_t MaskBit(int target) { return target < kMaskTargets ? uint64_t{1} << target : 0; }
    // A small dense number per target type.
    template <class T>
    static int Target() {
        static const int n = next_.fetch_add(1, std::memory_order_relaxed);
        return n;
    }

private:
    static constexpr int kMaskTargets = 64;  // targets also answered as bits (NoneOf)
    static inline std::atomic<int> next_{0};
    mutable std::atomic<uint8_t> v_[kTargets] = {};
    mutable std::atomic<uint64_t> known_{0}, yes_{0};
};

struct TypeInfo {
    enum class Kind { Component, Asset, Record };
    std::string name;
    Kind kind = Kind::Record;
    uint32_t hooks = 0;
    // Hook order number: lower runs first; equal numbers run in creation order. Taken from the
    // type's own kHookOrder when it has one.
    int order = kDefaultHookOrder;

    // Components.
    Component* (*addTo)(GameObject&) = nullptr;
    std::unique_ptr<Component> (*clone)(const Component&) = nullptr;
    // The C++ type the record was built for, and its own loops over a stretch of a hook list
    // (Update, LateUpdate; null for a hook it does not override). A component is given to them
    // only when its dynamic type is exactly this one.
    const std::type_info* cppType = nullptr;
    size_t (*hookLoop[2])(const HookRun& run, size_t from) = {nullptr, nullptr};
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
    CastMemo casts;
};

class TypeRegistry {
public:
    static TypeRegistry& Get();
    void Add(const TypeInfo& t);
    const TypeInfo* Find(const std::string& name) const;
    std::vector<std::string> Names() const;

private:
    std::unordered_map<std::string, const TypeInfo*> byName_;
};

}  // namespace engine
