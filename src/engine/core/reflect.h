// Reflection: a type's fields are listed once, next to the type, with Boost.Describe:
//
//   struct TowerData { Vec3 Position; int TowerID = 0; ... };
//   BOOST_DESCRIBE_STRUCT(TowerData, (), (Position, TowerID, RoomID, UnitID))
//
//   class UnitRef : public engine::Component { KF_COMPONENT(UnitRef) public: ... };
//   BOOST_DESCRIBE_STRUCT(UnitRef, (), (Animation, Ragdoll, ...))
//
// That one list serves content loading, instantiation (reference remapping), CopyComponent,
// stored-record JSON (members in declaration order), the scene dump and `print`.
//
// This header only declares a type's record (TypeOf<T>): the record itself, built from every
// field's complete type, is defined once per type by KF_TYPE / KF_RECORD_TYPE in one source file
// (engine/core/type_record.h), so including a class costs its declaration only.
#pragma once

#include <boost/describe.hpp>
#include <boost/mp11.hpp>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/json_fwd.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/type_info.h"

namespace engine {

// A settings asset or preset: authored content, shared and never changed at run time (a record
// the game rewrites lives in a run-time copy, see CloneAsset).
class Asset {
public:
    virtual ~Asset() = default;
    virtual const TypeInfo& Type() const = 0;
    std::string assetPath;  // content path it was loaded from; empty for run-time copies
};
template <class T>
using AssetPtr = std::shared_ptr<T>;

// ---- contexts ----

// Reading JSON into reflected values. Content loading is strict (unknown members are errors and
// references resolve); stored records are lenient (unknown members ignored, missing ones keep
// the prototype's value).
struct JsonReader {
    // Errors do not stop the reading: they pile up in the list below, so one pass can report
    // several problems.
    bool strict = true;
    std::string file;
    std::vector<std::string> errors;
    // "#id" -> object or component of the file being loaded (null when unknown).
    std::function<GameObject*(const std::string& id)> localObject;
    std::function<Component*(const std::string& id)> localComponent;
    // Content path -> root of the loaded prefab / the loaded asset (null when broken; the
    // loader reports why).
    std::function<GameObject*(const std::string& path, const std::string& ptr)> prefab;
    std::function<std::shared_ptr<Asset>(const std::string& path, const std::string& ptr)> asset;
    std::string ptr;  // JSON pointer of the value being read

    // With file "a.json" and ptr "/Data/0" the entry reads "a.json:/Data/0: message"; an empty
    // ptr, the document's root, shows as "/".
    void Error(const std::string& msg) { errors.push_back(file + ":" + (ptr.empty() ? "/" : ptr) + ": " + msg); }
};

struct JsonWriter {
    // The modes differ only for shared assets: Print always names them by type and path, while
    // Record writes out the fields of one that has no path.
    enum class Mode { Record, Print } mode = Mode::Record;
};

std::string ObjectPath(const GameObject* g);

struct PathWalk;  // engine/core/path_walk.h
struct HookRunLoops;  // engine/core/hook_run.h
bool WalkObjectPseudo(GameObject* g, const Component* c, PathWalk& w);

// ---- traits ----

template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type {};
template <class T> struct IsShared : std::false_type {};
template <class T> struct IsShared<std::shared_ptr<T>> : std::true_type {};
template <class T> struct IsStrMap : std::false_type {};
template <class V> struct IsStrMap<std::map<std::string, V>> : std::true_type {};
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
// ---- described fields ----

template <class T>
constexpr bool kDescribed = boost::describe::has_describe_members<T>::value;

// Calls f(name, reference) for each public described member, inherited ones included. Field types
// differ, so f has to be a generic callable; it cannot end the loop early, and callers that search
// keep a flag instead.
template <class T, class F>
void ForEachField(T& obj, F&& f) {
    using D = boost::describe::describe_members<std::remove_const_t<T>,
                                                boost::describe::mod_public | boost::describe::mod_inherited>;
    boost::mp11::mp_for_each<D>([&](auto d) { f(d.name, obj.*d.pointer); });
}

// An undescribed type gives an empty list, not a compile error.
template <class T>
std::vector<std::string> FieldNames() {
    std::vector<std::string> n;
    if constexpr (kDescribed<T>) {
        using D = boost::describe::describe_members<T, boost::describe::mod_public | boost::describe::mod_inherited>;
        boost::mp11::mp_for_each<D>([&](auto d) { n.emplace_back(d.name); });
    }
    return n;
}

// The type record of T, defined by KF_TYPE(T) or KF_RECORD_TYPE(T) in one source file.
template <class T>
TypeInfo& TypeOf();

// Registers T by name (content loading and `print` find types by name).
template <class T>
void RegisterType() {
    TypeRegistry::Get().Add(TypeOf<T>());
}

// A stored record as JSON text, and read back from text (lenient: unknown members ignored,
// missing ones keep obj's values). ReadRecordText is false when the text is empty or not a JSON
// object; `problems` (optional) receives "<JSON pointer>: <what>" for each member kept back.
std::string RecordText(const TypeInfo& type, const void* obj);
bool ReadRecordText(const TypeInfo& type, void* obj, const std::string& text, std::vector<std::string>* problems = nullptr);

// Parses a stored record from JSON text; nullopt when empty or not JSON (lenient reading).
template <class T>
std::optional<T> RecordFromJson(const std::string& text, const T& prototype = T{}) {
    T v = prototype;
    if (!ReadRecordText(TypeOf<T>(), &v, text)) return std::nullopt;
    return v;
}
template <class T>
std::string RecordToJson(const T& v) {
    return RecordText(TypeOf<T>(), &v);
}

}  // namespace engine

// Inside a component class: its type name; its type record comes from KF_TYPE(T) in one source.
#define KF_COMPONENT(T)                                     \
public:                                                     \
    static constexpr const char* kTypeName = #T;            \
    const ::engine::TypeInfo& Type() const override;        \
    friend struct ::engine::HookRunLoops;                   \
                                                            \
public:

// Inside an asset class (settings asset or preset); its record likewise comes from KF_TYPE(T).
#define KF_ASSET(T) KF_COMPONENT(T)

// Inside a plain record struct that `print` or the loader needs by name (KF_RECORD_TYPE(T) in one
// source file when its record is registered or read by name).
#define KF_RECORD(T) static constexpr const char* kTypeName = #T;
