// The reflection templates behind the type records declared in reflect.h: reading, writing,
// reference remapping and `print` walking over a type's described fields, and TypeOf<T> itself.
//
// Include this only where a record is built (KF_TYPE / KF_RECORD_TYPE, the register_*.cpp files)
// or a field list is walked directly; each instantiation costs real compile time, so a header
// that many files include must not.
//
//   // src/army/register_army.cpp
//   KF_TYPE(game::UnitObject)          // component or asset: its record and Type()
//   KF_RECORD_TYPE(game::UnitsData)    // plain record registered or read by name
//
// Both stand at global scope, with the type's qualified name.
#pragma once

#include <algorithm>
#include <boost/mp11.hpp>
#include <concepts>
#include <functional>
#include <limits>
#include <map>
#include <type_traits>
#include <variant>

#include "engine/core/hook_run.h"
#include "engine/core/json.h"
#include "engine/core/path_walk.h"
#include "engine/core/reflect.h"

namespace engine {

// ---- reading ----

namespace reflect_detail {
// Extends the reader's JSON pointer by one segment for as long as the scope lives, so that errors
// name the place being read. The segment is escaped as JSON Pointer demands: with ptr at "/units",
// the key "a/b" gives "/units/a~1b", and "~" becomes "~0".
struct PtrScope {
    JsonReader& r;
    size_t len;
    PtrScope(JsonReader& rd, const std::string& seg) : r(rd), len(rd.ptr.size()) {
        std::string s;
        for (char c : seg) {
            if (c == '~') s += "~0";
            else if (c == '/') s += "~1";
            else s += c;
        }
        r.ptr += "/" + s;
    }
    // Cuts back to the length saved before the append, which is right only while scopes end in
    // reverse order of creation. Keep them as locals around the nested read.
    ~PtrScope() { r.ptr.resize(len); }
};
bool ReadFloats(const Json& j, float* out, int n, const char* const* names, JsonReader& r);
// A JSON number as a float; false (and an error) when it lies past float's range.
bool NumberToFloat(const Json& j, float& out, JsonReader& r);
// A described enumeration (BOOST_DESCRIBE_ENUM next to it) takes only its listed values; any
// other takes what fits its underlying type.
template <class T>
bool EnumHasValue(int64_t n) {
    using U = std::underlying_type_t<T>;
    // Both the listed value and n are compared as int64_t, after a pass through the underlying
    // type, so negative enumerators match too.
    if constexpr (boost::describe::has_describe_enumerators<T>::value) {
        bool found = false;
        // mp_for_each visits every enumerator and cannot stop early, hence the running "found ||".
        boost::mp11::mp_for_each<boost::describe::describe_enumerators<T>>(
            [&](auto e) { found = found || static_cast<int64_t>(static_cast<U>(e.value)) == n; });
        return found;
    } else if constexpr (std::is_signed_v<U>) {
        return n >= static_cast<int64_t>(std::numeric_limits<U>::min()) &&
               n <= static_cast<int64_t>(std::numeric_limits<U>::max());
    } else {
        // The sign is tested before the cast: with a uint64_t underlying type, -1 would turn into
        // the largest value and pass.
        return n >= 0 && static_cast<uint64_t>(n) <= static_cast<uint64_t>(std::numeric_limits<U>::max());
    }
}
// "0 None, 1 Blue, 2 Red" (described) or "from MIN to MAX".
template <class T>
std::string EnumValues() {
    using U = std::underlying_type_t<T>;
    std::string out;
    if constexpr (boost::describe::has_describe_enumerators<T>::value) {
        boost::mp11::mp_for_each<boost::describe::describe_enumerators<T>>([&](auto e) {
            if (!out.empty()) out += ", ";
            out += std::to_string(static_cast<int64_t>(static_cast<U>(e.value))) + " " + e.name;
        });
    } else {
        // For a uint8_t enumeration this gives "from 0 to 255"; to_string sees the limits promoted
        // to int, so they print as numbers and not as characters.
        out = "from " + std::to_string(std::numeric_limits<U>::min()) + " to " + std::to_string(std::numeric_limits<U>::max());
    }
    return out;
}
// A float as the shortest decimal that reads back as the same float (0.3f prints 0.3, not
// 0.30000001192092896); non-finite values as null.
Json FloatJson(float v);
}  // namespace reflect_detail

// Declared ahead because ReadFields and ReadValue call each other for nested records.
template <class T>
void ReadValue(T& v, const Json& j, JsonReader& r);

// Fills an object from JSON by going through the described fields, not the JSON keys. A field
// whose key is absent keeps the value it had, so defaults set by the constructor survive a partial
// record, and fields are read in their described order whatever the order in the text.
template <class T>
void ReadFields(T& obj, const Json& j, JsonReader& r) {
    if (!j.is_object()) {
        r.Error("expected an object");
        return;
    }
    // Only strict reading reports keys that match no field; otherwise they are skipped silently.
    // The scope puts the unknown key itself into the pointer of the error.
    if (r.strict) {
        auto names = FieldNames<T>();
        for (auto it = j.begin(); it != j.end(); ++it)
            if (std::find(names.begin(), names.end(), it.key()) == names.end()) {
                reflect_detail::PtrScope s(r, it.key());
                r.Error("unknown field '" + it.key() + "'");
            }
    }
    ForEachField(obj, [&](const char* name, auto& field) {
        auto it = j.find(name);
        if (it == j.end()) return;
        reflect_detail::PtrScope s(r, name);
        ReadValue(field, *it, r);
    });
}

// A field type that stands for one plain value (`using WrappedValue = V; V get() const;`,
// constructible from V) reads, writes and prints as that value.
template <class T>
concept WrapsValue = requires(const T& t) {
    typename T::WrappedValue;
    { t.get() } -> std::convertible_to<typename T::WrappedValue>;
};

// Picks one branch by type at compile time, and the order of the tests matters: bool must come
// before the integral types and float before the other floating-point ones, since the later tests
// would accept them too. Scalars keep their old value when the input is rejected, while references
// and shared pointers are emptied first.
template <class T>
void ReadValue(T& v, const Json& j, JsonReader& r) {
    using namespace reflect_detail;
    if constexpr (WrapsValue<T>) {
        // Starts from the current value, so when the inner read rejects the input, the assignment
        // below puts back what was there.
        typename T::WrappedValue x = v.get();
        ReadValue(x, j, r);
        v = T(x);
    } else if constexpr (std::is_same_v<T, bool>) {
        if (j.is_boolean()) v = j.get<bool>();
        else r.Error("expected a boolean");
    } else if constexpr (std::is_enum_v<T>) {
        // A value outside the enumeration is an error in content and rejected in stored records
        // (the field keeps its value, the problem names the key): a hand-edited save must not
        // carry a state the game never enters.
        if (!j.is_number_integer()) {
            r.Error("expected an integer (enumeration value)");
        } else {
            // nlohmann keeps large positive numbers as uint64_t. One above the int64_t maximum
            // would wrap in get<int64_t>(), for example 18446744073709551615 to -1, and could then
            // match a listed value; it is rejected instead.
            const bool fits = !j.is_number_unsigned() || j.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
            const int64_t n = fits ? j.get<int64_t>() : 0;
            if (fits && EnumHasValue<T>(n)) v = static_cast<T>(n);
            else r.Error(j.dump() + " is not one of the values " + EnumValues<T>());
        }
    } else if constexpr (std::is_integral_v<T>) {
        // Out-of-range values are errors in content and saturate in stored records (a hand-edited
        // save must not wrap a count around to a negative number).
        constexpr double lo = static_cast<double>(std::numeric_limits<T>::min());
        constexpr double hi = static_cast<double>(std::numeric_limits<T>::max());
        if (j.is_number()) {
            // True for signed and unsigned JSON integers alike, so the branches below still have
            // to ask which of the two is stored.
            bool integer = j.is_number_integer();
            double d = j.is_number_unsigned() ? static_cast<double>(j.get<uint64_t>()) : j.get<double>();
            if (!integer && r.strict) {
                r.Error("expected an integer");
            } else if (std::isnan(d)) {
                // Must come before the range test: NaN compares false with both bounds and would
                // reach the cast to T.
                r.Error("expected an integer");
            } else if (d < lo || d > hi) {
                if (r.strict) {
                    r.Error("integer out of range");
                } else {
                    // For a uint8_t field, a stored 300 reads as 255 and a stored -5 as 0, each
                    // with a message that quotes the stored number.
                    v = d < lo ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
                    // Named as stored: the saturated value alone would hide what the save held.
                    r.Error(j.dump() + " is out of range; read as " + std::to_string(v));
                }
            } else if (integer && !j.is_number_unsigned()) {
                // Converted from the stored integer and not from d: a double is exact only up to
                // 2^53, so 9007199254740993 would come out as 9007199254740992.
                v = static_cast<T>(j.get<int64_t>());
            } else if (integer) {
                v = static_cast<T>(j.get<uint64_t>());
            } else {
                v = static_cast<T>(d);  // toward zero; in range
            }
        } else {
            r.Error("expected an integer");
        }
    } else if constexpr (std::is_same_v<T, float>) {
        if (j.is_number()) NumberToFloat(j, v, r);  // v is kept when out of range
        else r.Error("expected a number");
    } else if constexpr (std::is_floating_point_v<T>) {
        // Fields wider than float, such as double. An infinite or NaN number leaves the field
        // unchanged and is reported.
        if (!j.is_number()) r.Error("expected a number");
        else if (std::isfinite(j.get<double>())) v = static_cast<T>(j.get<double>());
        else r.Error("number out of range");
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (j.is_string()) v = j.get<std::string>();
        else r.Error("expected a string");
    } else if constexpr (std::is_same_v<T, Vec2>) {
        static const char* const n[] = {"x", "y"};
        // The address of the first component stands for the whole vector, so the components must
        // stay adjacent floats in the order of the names. The same holds for the other vector,
        // color and quaternion reads.
        ReadFloats(j, &v.x, 2, n, r);
    } else if constexpr (std::is_same_v<T, Vec3>) {
        static const char* const n[] = {"x", "y", "z"};
        ReadFloats(j, &v.x, 3, n, r);
    } else if constexpr (std::is_same_v<T, Vec4>) {
        static const char* const n[] = {"x", "y", "z", "w"};
        ReadFloats(j, &v.x, 4, n, r);
    } else if constexpr (std::is_same_v<T, Color>) {
        static const char* const n[] = {"r", "g", "b", "a"};
        // Three numbers mean an opaque color: [1, 0.5, 0] becomes {1, 0.5, 0, 1}. They are read
        // into a local array first, so v changes only when all three were accepted.
        if (j.is_array() && j.size() == 3) {
            float c[3];
            if (ReadFloats(j, c, 3, n, r)) v = {c[0], c[1], c[2], 1.0f};
        } else {
            ReadFloats(j, &v.r, 4, n, r);
        }
    } else if constexpr (std::is_same_v<T, Quat>) {
        // Authored as Euler degrees [x, y, z] or {x, y, z}; or {x, y, z, w} as a quaternion.
        if (j.is_object() && j.contains("w")) {
            static const char* const n[] = {"x", "y", "z", "w"};
            ReadFloats(j, &v.x, 4, n, r);
        } else {
            Vec3 e;
            static const char* const n[] = {"x", "y", "z"};
            // The angles go through a local because they are not the quaternion's own components;
            // v is set only when the whole triple was read.
            if (ReadFloats(j, &e.x, 3, n, r)) v = Quat::Euler(e);
        }
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) {
            // Stored records may hold null for an empty list; strict content must write an array.
            if (j.is_null() && !r.strict) { v.clear(); return; }
            r.Error("expected an array");
            return;
        }
        v.clear();
        // Cleared and then resized, so each element starts from its default value. Without the
        // clear, an element whose JSON omits a field would keep that field from the element
        // previously at the same index.
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            PtrScope s(r, std::to_string(i));
            ReadValue(v[i], j[i], r);
        }
    } else if constexpr (IsStrMap<T>::value) {
        if (!j.is_object()) { r.Error("expected an object"); return; }
        // The map is replaced, not merged: old keys go away, and operator[] below creates each
        // value at its default before it is read.
        v.clear();
        for (auto it = j.begin(); it != j.end(); ++it) {
            PtrScope s(r, it.key());
            ReadValue(v[it.key()], it.value(), r);
        }
    } else if constexpr (IsRef<T>::value) {
        using U = std::remove_pointer_t<decltype(std::declval<T>().raw())>;
        // Emptied before anything is checked, so null, an empty string and each failure below
        // leave an empty reference, not the previous target.
        v.Reset();
        if (j.is_null()) return;
        if (!j.is_string()) { r.Error("expected a reference string ('#id' or a content path)"); return; }
        std::string s = j.get<std::string>();
        if (s.empty()) return;
        if (s[0] == '#') {
            std::string id = s.substr(1);
            // "#id" is tried as a component's own id first, then as an object's id with the
            // component looked up on it. A component found under the id but of another type is an
            // error at once, with no second try as an object. References to a GameObject skip the
            // component lookup.
            if constexpr (!std::is_same_v<U, GameObject>) {
                if (r.localComponent)
                    if (Component* c = r.localComponent(id)) {
                        if (U* u = dynamic_cast<U*>(c)) { v.Reset(u); return; }
                        r.Error("'" + s + "' is not a " + std::string(U::kTypeName));
                        return;
                    }
            }
            // The lookups are callbacks that a reader may leave unset; with no localObject, each
            // id that gets this far is reported as unknown.
            GameObject* g = r.localObject ? r.localObject(id) : nullptr;
            if (!g) { r.Error("unknown local id '" + s + "'"); return; }
            if constexpr (std::is_same_v<U, GameObject>) v.Reset(g);
            else if (U* u = g->GetComponent<U>()) v.Reset(u);
            else r.Error("object '" + s + "' has no " + std::string(U::kTypeName));
        } else {
            if (!r.prefab) { r.Error("prefab references are not allowed here"); return; }
            // A string without "#" is a content path. The callback also receives the current
            // pointer, and yields an object; a component reference then takes the component from
            // that object.
            GameObject* g = r.prefab(s, r.ptr);
            if (!g) return;  // reported by the loader
            if constexpr (std::is_same_v<U, GameObject>) v.Reset(g);
            else if (U* u = g->GetComponent<U>()) v.Reset(u);
            else r.Error("prefab '" + s + "' has no " + std::string(U::kTypeName) + " on its root");
        }
    } else if constexpr (IsShared<T>::value) {
        using U = typename T::element_type;
        // As with references, the pointer is emptied first and stays null on null, an empty path
        // or a failed load.
        v.reset();
        if (j.is_null()) return;
        if (j.is_string()) {
            std::string s = j.get<std::string>();
            if (s.empty()) return;
            if (!r.asset) { r.Error("asset references are not allowed here"); return; }
            auto a = r.asset(s, r.ptr);
            if (!a) return;  // reported by the loader
            // Shares ownership with the loaded asset; no copy is made. The cast yields null when
            // the asset is of another type than the field asks for, which the next line reports
            // with both type names.
            v = std::dynamic_pointer_cast<U>(a);
            if (!v) r.Error("asset '" + s + "' is a " + a->Type().name + ", expected " + U::kTypeName);
        } else if (j.is_object() && !r.strict) {
            // Stored records may nest a plain record by value.
            if constexpr (kDescribed<U> && std::is_default_constructible_v<U>) {
                // A fresh record is made for each read, so other holders of the old pointer do not
                // see the change.
                v = std::make_shared<U>();
                ReadFields(*v, j, r);
            }
        } else {
            r.Error("expected an asset path");
        }
    } else if constexpr (kDescribed<T>) {
        ReadFields(v, j, r);
    } else {
        // The condition depends on T, so it fails only when an unsupported type is actually
        // instantiated. A plain false could break the build for every type.
        static_assert(sizeof(T) == 0, "field type not supported by reflection");
    }
}

// ---- writing ----

template <class T>
Json WriteValue(const T& v, const JsonWriter& w);

// Writes each described field under its name, defaults included, which gives the object form that
// ReadFields takes.
template <class T>
Json WriteFields(const T& obj, const JsonWriter& w) {
    Json o = Json::object();
    ForEachField(obj, [&](const char* name, const auto& field) { o[name] = WriteValue(field, w); });
    return o;
}

// Mirrors the branches of ReadValue; a field type added to one needs its counterpart in the other.
// Whole references are the exception, since they are written as a description and not as the
// string that ReadValue expects.
template <class T>
Json WriteValue(const T& v, const JsonWriter& w) {
    if constexpr (WrapsValue<T>) {
        // The cast fixes the type to WrappedValue: get() need only return something convertible to
        // it, and the branch must be chosen by the wrapped type.
        return WriteValue(static_cast<typename T::WrappedValue>(v.get()), w);
    } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
        return Json(v);
    } else if constexpr (std::is_enum_v<T>) {
        return Json(static_cast<int64_t>(v));
    } else if constexpr (std::is_same_v<T, float>) {
        return reflect_detail::FloatJson(v);
    } else if constexpr (std::is_arithmetic_v<T>) {
        if constexpr (std::is_floating_point_v<T>)
            if (!std::isfinite(v)) return Json(nullptr);
        // Reached by integers and by finite doubles; the non-finite ones have become null above,
        // as JSON has no number for them.
        return Json(v);
    } else if constexpr (std::is_same_v<T, Vec2>) {
        return Json{{"x", reflect_detail::FloatJson(v.x)}, {"y", reflect_detail::FloatJson(v.y)}};
    } else if constexpr (std::is_same_v<T, Vec3>) {
        return Json{{"x", reflect_detail::FloatJson(v.x)}, {"y", reflect_detail::FloatJson(v.y)}, {"z", reflect_detail::FloatJson(v.z)}};
    } else if constexpr (std::is_same_v<T, Vec4>) {
        return Json{{"x", reflect_detail::FloatJson(v.x)}, {"y", reflect_detail::FloatJson(v.y)}, {"z", reflect_detail::FloatJson(v.z)}, {"w", reflect_detail::FloatJson(v.w)}};
    } else if constexpr (std::is_same_v<T, Color>) {
        return Json{{"r", reflect_detail::FloatJson(v.r)}, {"g", reflect_detail::FloatJson(v.g)}, {"b", reflect_detail::FloatJson(v.b)}, {"a", reflect_detail::FloatJson(v.a)}};
    } else if constexpr (std::is_same_v<T, Quat>) {
        // Written as Euler degrees without a "w" key, and it is the missing "w" that makes
        // ReadValue take its Euler branch when this is read back.
        Vec3 e = v.EulerAngles();
        return Json{{"x", reflect_detail::FloatJson(e.x)}, {"y", reflect_detail::FloatJson(e.y)}, {"z", reflect_detail::FloatJson(e.z)}};
    } else if constexpr (IsVector<T>::value) {
        Json a = Json::array();
        for (const auto& e : v) a.push_back(WriteValue(e, w));
        return a;
    } else if constexpr (IsStrMap<T>::value) {
        Json o = Json::object();
        for (const auto& [k, e] : v) o[k] = WriteValue(e, w);
        return o;
    } else if constexpr (IsRef<T>::value) {
        auto* p = v.get();
        if (!p) return Json(nullptr);
        if constexpr (std::is_same_v<std::remove_pointer_t<decltype(p)>, GameObject>)
            return Json{{"type", "GameObject"}, {"path", ObjectPath(p)}};
        else
            return Json{{"type", p->Type().name}, {"path", ObjectPath(&p->gameObject())}};
    } else if constexpr (IsShared<T>::value) {
        if (!v) return Json(nullptr);
        using U = typename T::element_type;
        if constexpr (std::is_base_of_v<Asset, U>) {
            // An asset with a content path is written as type and path alone. One without a path,
            // such as a clone made by cloneAsset, has nothing to be found by, so outside Print
            // mode it falls through and is written by value.
            if (w.mode == JsonWriter::Mode::Print || !v->assetPath.empty())
                return Json{{"type", v->Type().name}, {"path", v->assetPath}};
        }
        if constexpr (kDescribed<U>) return WriteFields(*v, w);
        else return Json(nullptr);
    } else if constexpr (kDescribed<T>) {
        return WriteFields(v, w);
    } else {
        static_assert(sizeof(T) == 0, "field type not supported by reflection");
    }
}

// ---- remapping references after a copy ----

template <class T>
void RemapValue(T& v, const RemapTable& map) {
    // Redirects references inside a copied object to the copied counterparts, going down through
    // lists, maps and nested records. Values of other types match no branch and stay as they are.
    if constexpr (IsRef<T>::value) {
        using U = std::remove_pointer_t<decltype(v.raw())>;
        if (!v.raw()) return;
        // Find gives null for a target outside the copied hierarchy, and the reference then keeps
        // pointing at the original. So a reference to a copied child moves to the new child, while
        // one to an unrelated object stays.
        if (Object* to = map.Find(static_cast<const Object*>(v.raw()))) v.Reset(dynamic_cast<U*>(to));
    } else if constexpr (IsVector<T>::value) {
        for (auto& e : v) RemapValue(e, map);
    } else if constexpr (IsStrMap<T>::value) {
        for (auto& [k, e] : v) RemapValue(e, map);
    } else if constexpr (kDescribed<T> && !IsShared<T>::value) {
        // Shared pointers are left out on purpose of the descent: the copy and its original hold
        // the same pointee, and remapping inside it would redirect the original's references as
        // well.
        ForEachField(v, [&](const char*, auto& f) { RemapValue(f, map); });
    }
}

// ---- path walking for `print` ----

template <class T>
bool WalkValue(T& v, PathWalk& w);

// Requires that the path is not at its end, since segs[pos] is read at once; the callers test
// AtEnd first.
template <class T>
bool WalkFields(T& obj, PathWalk& w) {
    const auto& seg = w.segs[w.pos];
    if (seg.name.empty()) return w.Fail("cannot index a record");
    bool found = false, ok = false;
    // ForEachField cannot be left early, so found turns the remaining calls into no-ops once a
    // field has matched.
    ForEachField(obj, [&](const char* name, auto& f) {
        if (found || seg.name != name) return;
        found = true;
        // Each level consumes its own segment before going down. For the segments "units", index
        // 2, "name", pos goes to 1 here, to 2 in the list branch of WalkValue and to 3 in the next
        // WalkFields, where AtEnd makes WalkValue print the value.
        ++w.pos;
        ok = WalkValue(f, w);
    });
    if (!found) return w.Fail("no field '" + seg.name + "'");
    return ok;
}

// Walks from a component. Its described fields come first, so a field hides a pseudo name spelled
// the same; any other name goes to WalkObjectPseudo with both the object and this component.
template <class T>
bool WalkComponent(T& c, PathWalk& w) {
    if (w.AtEnd()) {
        w.out = WriteFields(c, JsonWriter{JsonWriter::Mode::Print});
        return true;
    }
    const auto& seg = w.segs[w.pos];
    if (!seg.name.empty()) {
        bool isField = false;
        if constexpr (kDescribed<T>) {
            for (const auto& n : FieldNames<T>())
                if (n == seg.name) isField = true;
        }
        if (!isField) return WalkObjectPseudo(&c.gameObject(), &c, w);
    }
    // Gets here with a known field name or with an index segment, which has no name and which
    // WalkFields refuses.
    if constexpr (kDescribed<T>) return WalkFields(c, w);
    return w.Fail("no field '" + seg.name + "'");
}

// Prints v when the path ends here, otherwise consumes segments and goes further in. Failures go
// through w.Fail, whose result is handed straight back up.
template <class T>
bool WalkValue(T& v, PathWalk& w) {
    if (w.AtEnd()) {
        w.out = WriteValue(v, JsonWriter{JsonWriter::Mode::Print});
        return true;
    }
    const auto& seg = w.segs[w.pos];
    if constexpr (IsVector<T>::value) {
        if (!seg.name.empty()) {
            if (seg.name == "Count" || seg.name == "count") {
                ++w.pos;
                w.out = static_cast<int64_t>(v.size());
                // A count is a plain number, so it must be the last segment of the path.
                return w.AtEnd() ? true : w.Fail("cannot walk past Count");
            }
            return w.Fail("expected an index into a list");
        }
        // Valid indices run from 0 to size - 1; an index of 3 into a list of 3 fails. The negative
        // test comes first because the cast to size_t would hide the sign.
        if (seg.index < 0 || static_cast<size_t>(seg.index) >= v.size())
            return w.Fail("index " + std::to_string(seg.index) + " out of range (size " + std::to_string(v.size()) + ")");
        ++w.pos;
        return WalkValue(v[seg.index], w);
    } else if constexpr (IsStrMap<T>::value) {
        auto it = v.find(seg.name);
        if (it == v.end()) return w.Fail("no key '" + seg.name + "'");
        ++w.pos;
        return WalkValue(it->second, w);
    } else if constexpr (IsRef<T>::value) {
        auto* p = v.get();
        if (!p) return w.Fail("reference is empty");
        if constexpr (std::is_same_v<std::remove_pointer_t<decltype(p)>, GameObject>) {
            return WalkObjectPseudo(p, nullptr, w);
        } else {
            // Type() gives the record of the actual component, so fields of a derived class can be
            // reached through a base reference. walk takes a void* and casts it back from
            // Component*, so the pointer must be converted to Component* here; the addresses may
            // differ under multiple inheritance.
            return p->Type().walk(static_cast<Component*>(p), w);
        }
    } else if constexpr (IsShared<T>::value) {
        if (!v) return w.Fail("reference is empty");
        using U = typename T::element_type;
        // The same rule as for components, with Asset* as the agreed pointer type. The segment is
        // not consumed, as following a pointer takes no step in the path.
        if constexpr (std::is_base_of_v<Asset, U>) return v->Type().walk(static_cast<Asset*>(v.get()), w);
        else if constexpr (kDescribed<U>) return WalkFields(*v, w);
        else return w.Fail("cannot walk into this value");
    } else if constexpr (kDescribed<T>) {
        return WalkFields(v, w);
    } else {
        return w.Fail("cannot walk into a plain value");
    }
}

// ---- type records ----

namespace reflect_detail {
// Finds overridden hooks from the type of the member pointer: &T::Update has type void
// (Component::*)() when the function is inherited from Component, and names another class once T
// or a base in between declares its own. A hook declared with another signature would count as an
// override too.
template <class T>
constexpr uint32_t HookMask() {
    uint32_t m = 0;
    if constexpr (std::is_base_of_v<Component, T>) {
        if (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= kHookUpdate;
        if (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) m |= kHookLateUpdate;
        if (!std::is_same_v<decltype(&T::Start), void (Component::*)()>) m |= kHookStart;
    }
    return m;
}
}  // namespace reflect_detail

// Builds the record on the first call and returns the same one afterwards; initialization of a
// local static is thread-safe. Nothing here adds it to the TypeRegistry. The lambdas capture
// nothing, which is what lets them convert to the record's plain function pointers.
template <class T>
TypeInfo& TypeOf() {
    static TypeInfo info = [] {
        TypeInfo t;
        t.name = T::kTypeName;
        t.fieldNames = FieldNames<T>();
        if constexpr (std::is_base_of_v<Component, T>) {
            t.kind = TypeInfo::Kind::Component;
            t.hooks = reflect_detail::HookMask<T>();
            t.cppType = &typeid(T);
            // Tested with if constexpr so that the loop is instantiated only for a type that
            // overrides the hook. Slot 0 is Update and slot 1 is LateUpdate; Start has only its
            // bit in hooks.
            if constexpr ((reflect_detail::HookMask<T>() & kHookUpdate) != 0) t.hookLoop[0] = &HookRunLoops::Walk<T, 0>;
            if constexpr ((reflect_detail::HookMask<T>() & kHookLateUpdate) != 0) t.hookLoop[1] = &HookRunLoops::Walk<T, 1>;
            // A component type states its hook order next to its declaration (static constexpr
            // int kHookOrder, public; the game's KF_HOOK_ORDER); without one it runs at the default.
            if constexpr (requires { { T::kHookOrder } -> std::convertible_to<int>; }) t.order = T::kHookOrder;
            t.addTo = [](GameObject& g) -> Component* { return g.AddComponent<T>(); };
            // The argument must really be a T, as the static_cast does not check. The copy is made
            // by T's copy constructor, so Transient members start fresh and references still point
            // at the original's targets until remap runs.
            t.clone = [](const Component& c) -> std::unique_ptr<Component> {
                return std::make_unique<T>(static_cast<const T&>(c));
            };
            t.walk = [](void* o, PathWalk& w) { return WalkComponent(*static_cast<T*>(static_cast<Component*>(o)), w); };
        } else if constexpr (std::is_base_of_v<Asset, T>) {
            t.kind = TypeInfo::Kind::Asset;
            t.createAsset = []() -> std::shared_ptr<Asset> { return std::make_shared<T>(); };
            t.cloneAsset = [](const Asset& a) -> std::shared_ptr<Asset> {
                auto c = std::make_shared<T>(static_cast<const T&>(a));
                // The copy no longer stands for the content file; with the path kept, WriteValue
                // would write only that path and lose changes made to the copy.
                c->assetPath.clear();
                return c;
            };
            t.walk = [](void* o, PathWalk& w) {
                T& a = *static_cast<T*>(static_cast<Asset*>(o));
                if (w.AtEnd()) {
                    w.out = WriteFields(a, JsonWriter{JsonWriter::Mode::Print});
                    return true;
                }
                return WalkFields(a, w);
            };
        } else {
            // Plain records have no common base, so here the void* must be the address of the T
            // itself.
            t.walk = [](void* o, PathWalk& w) { return WalkValue(*static_cast<T*>(o), w); };
        }
        // A type without a described field list leaves remap, read, write and copyFields null,
        // while walk is set for every type.
        if constexpr (kDescribed<T>) {
            t.remap = [](void* o, const RemapTable& m) {
                if constexpr (std::is_base_of_v<Component, T>)
                    RemapValue(*static_cast<T*>(static_cast<Component*>(o)), m);
                else
                    RemapValue(*static_cast<T*>(o), m);
            };
            // Here and in write and copyFields the void* must come from a Component* for
            // components, from an Asset* for assets and from a T* for plain records. The casts
            // retrace that step; passing a T* directly could give a wrong address when the base is
            // not at offset zero.
            t.read = [](void* o, const Json& j, JsonReader& r) {
                if constexpr (std::is_base_of_v<Component, T>) ReadFields(*static_cast<T*>(static_cast<Component*>(o)), j, r);
                else if constexpr (std::is_base_of_v<Asset, T>) ReadFields(*static_cast<T*>(static_cast<Asset*>(o)), j, r);
                else ReadFields(*static_cast<T*>(o), j, r);
            };
            t.write = [](const void* o, const JsonWriter& w) -> Json {
                if constexpr (std::is_base_of_v<Component, T>) return WriteFields(*static_cast<const T*>(static_cast<const Component*>(o)), w);
                else if constexpr (std::is_base_of_v<Asset, T>) return WriteFields(*static_cast<const T*>(static_cast<const Asset*>(o)), w);
                else return WriteFields(*static_cast<const T*>(o), w);
            };
            // Assigns the described fields one by one, inherited ones included, into an object
            // that already exists. Both pointers must be to a T. Members that are not described
            // keep their value in the destination, and references are copied without remapping.
            t.copyFields = [](void* d, const void* s) {
                T* dst;
                const T* src;
                if constexpr (std::is_base_of_v<Component, T>) {
                    dst = static_cast<T*>(static_cast<Component*>(d));
                    src = static_cast<const T*>(static_cast<const Component*>(s));
                } else if constexpr (std::is_base_of_v<Asset, T>) {
                    dst = static_cast<T*>(static_cast<Asset*>(d));
                    src = static_cast<const T*>(static_cast<const Asset*>(s));
                } else {
                    dst = static_cast<T*>(d);
                    src = static_cast<const T*>(s);
                }
                using D = boost::describe::describe_members<T, boost::describe::mod_public | boost::describe::mod_inherited>;
                // Each descriptor carries a pointer to member, applied to both objects, so the
                // fields are assigned with their own operator=.
                boost::mp11::mp_for_each<D>([&](auto m) { (*dst).*m.pointer = (*src).*m.pointer; });
            };
        }
        return t;
    }();
    return info;
}

}  // namespace engine

// Defines the type record of a component or asset class T (and its Type()), once, in one source.
#define KF_TYPE(T)                                      \
    template ::engine::TypeInfo& ::engine::TypeOf<T>(); \
    const ::engine::TypeInfo& T::Type() const { return ::engine::TypeOf<T>(); }

// Defines the type record of a plain record T, once, in one source.
#define KF_RECORD_TYPE(T) template ::engine::TypeInfo& ::engine::TypeOf<T>();
