/*
 * Turns typed records and scene objects into JSON and back, and resolves textual paths to the
 * values they name. Types are found by name in one process-wide registry, while copied objects are
 * matched to their originals through a table that must be sealed before it is searched. A path is
 * first parsed into segments, then walked with a shared cursor: each step consumes its segment and
 * either writes the result or hands the same cursor on to a component's own walk. Reading reports
 * problems through the reader rather than by throwing.
 */
#include "engine/core/type_record.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace engine {

// ---- copies ----

void RemapTable::Seal() {
    // Find's binary search relies on this order, so pairs added later need another Seal before
    // they can be looked up.
    std::sort(pairs_.begin(), pairs_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

Object* RemapTable::Find(const Object* from) const {
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), from,
                               [](const auto& p, const Object* k) { return p.first < k; });
    // lower_bound stops at the first key not below the one sought, which may be a different
    // object, hence the equality test. An object outside the table gives null.
    return it != pairs_.end() && it->first == from ? it->second : nullptr;
}

// ---- registry ----

TypeRegistry& TypeRegistry::Get() {
    static TypeRegistry r;
    return r;
}

// Only the address is kept, so the TypeInfo must outlive its use through the registry. A second
// type with the same name replaces the first.
void TypeRegistry::Add(const TypeInfo& t) { byName_[t.name] = const_cast<TypeInfo*>(&t); }

const TypeInfo* TypeRegistry::Find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

std::vector<std::string> TypeRegistry::Names() const {
    std::vector<std::string> n;
    for (const auto& [k, v] : byName_) n.push_back(k);
    std::sort(n.begin(), n.end());
    return n;
}

// ---- reading helpers ----

namespace reflect_detail {
bool NumberToFloat(const Json& j, float& out, JsonReader& r) {
    const double d = j.get<double>();
    // Past float's range the conversion gives infinity, which no position, speed or colour means.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
        r.Error("number out of range (" + j.dump() + " is beyond a float's +-3.4e38)");
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

// Fills out from an array or a named-member object. Values gather in tmp and are copied only once
// all n have passed, so a failure halfway leaves out untouched. n must not exceed tmp's 4 entries.
bool ReadFloats(const Json& j, float* out, int n, const char* const* names, JsonReader& r) {
    float tmp[4];
    if (j.is_array()) {
        if (static_cast<int>(j.size()) != n) {
            r.Error("expected an array of " + std::to_string(n) + " numbers");
            return false;
        }
        for (int i = 0; i < n; ++i) {
            if (!j[i].is_number()) {
                r.Error("expected an array of " + std::to_string(n) + " numbers");
                return false;
            }
            PtrScope at(r, std::to_string(i));
            if (!NumberToFloat(j[i], tmp[i], r)) return false;
        }
    } else if (j.is_object()) {
        for (int i = 0; i < n; ++i) {
            auto it = j.find(names[i]);
            if (it == j.end() || !it->is_number()) {
                // A lenient reader keeps the current value of a missing member: {"x": 5} read onto
                // (1, 2, 3) gives (5, 2, 3). A member that is present but not a number still
                // fails.
                if (it == j.end() && !r.strict) {
                    tmp[i] = out[i];
                    continue;
                }
                r.Error(std::string("expected a number member '") + names[i] + "'");
                return false;
            }
            PtrScope at(r, names[i]);
            if (!NumberToFloat(*it, tmp[i], r)) return false;
        }
    } else {
        r.Error("expected an array or object of " + std::to_string(n) + " numbers");
        return false;
    }
    std::copy(tmp, tmp + n, out);
    return true;
}
Json FloatJson(float v) {
    if (!std::isfinite(v)) return Json(nullptr);
    char buf[32];
    // to_chars writes no terminator, so one byte is held back for the zero that strtod needs. 0.1f
    // becomes "0.1" here, where a direct cast to double would print as 0.10000000149011612.
    auto res = std::to_chars(buf, buf + sizeof buf - 1, v);
    *res.ptr = 0;
    // The shortest float text read as a double prints back as that same text.
    return Json(std::strtod(buf, nullptr));
}
}  // namespace reflect_detail

// ---- print paths ----

std::optional<PathWalk> PathWalk::Parse(const std::string& path, std::string& err) {
    // "A.B[2].C" becomes the segments A, B, index 2 and C; an index segment has an empty name, a
    // named one has index -1.
    PathWalk w;
    size_t i = 0;
    const size_t n = path.size();
    auto ident = [&](size_t& k) {
        size_t s = k;
        while (k < n && (std::isalnum(static_cast<unsigned char>(path[k])) || path[k] == '_')) ++k;
        return path.substr(s, k - s);
    };
    while (i < n) {
        if (path[i] == '[') {
            size_t close = path.find(']', i);
            if (close == std::string::npos) {
                err = "unclosed '[' at " + std::to_string(i);
                return std::nullopt;
            }
            std::string num = path.substr(i + 1, close - i - 1);
            // Nine digits at most keep stoi from overflowing: 999999999 fits in an int, while some
            // ten-digit numbers do not.
            if (num.empty() || !std::all_of(num.begin(), num.end(), ::isdigit) || num.size() > 9) {
                err = "bad index '" + num + "'";
                return std::nullopt;
            }
            w.segs.push_back({"", std::stoi(num)});
            i = close + 1;
        } else if (path[i] == '.') {
            if (w.segs.empty() || i + 1 >= n || path[i + 1] == '.' || path[i + 1] == '[') {
                err = "misplaced '.' at " + std::to_string(i);
                return std::nullopt;
            }
            ++i;
        } else {
            std::string id = ident(i);
            if (id.empty()) {
                err = std::string("unexpected '") + path[i] + "' at " + std::to_string(i);
                return std::nullopt;
            }
            w.segs.push_back({id, -1});
        }
    }
    if (w.segs.empty()) {
        err = "empty path";
        return std::nullopt;
    }
    return w;
}

// Resolves the segment at w.pos against the object g, which must not be null. c may be null, and
// then the component-specific names are skipped. Built-in names are tried before component types,
// so they win a clash.
bool WalkObjectPseudo(GameObject* g, const Component* c, PathWalk& w) {
    if (w.AtEnd()) {
        w.out = Json{{"type", "GameObject"}, {"path", g->Path()}};
        return true;
    }
    const auto& seg = w.segs[w.pos];
    if (seg.name.empty()) return w.Fail("cannot index a scene object");
    const std::string& n = seg.name;
    Json v;
    if (n == "name") v = g->name;
    else if (n == "path") v = g->Path();
    else if (n == "active") v = g->activeInHierarchy();
    else if (n == "activeSelf") v = g->activeSelf();
    else if (n == "childCount") v = g->transform().childCount();
    else if (n == "position") v = WriteValue(g->transform().position(), JsonWriter{});
    else if (n == "localPosition") v = WriteValue(g->transform().localPosition(), JsonWriter{});
    else if (n == "enabled" && c) v = c->enabled;
    else if (c && c->PseudoField(n, v)) {
    } else {
        // A component on this object, by type name.
        for (const auto& comp : g->components())
            if (comp->Type().name == n) {
                // The component's walk continues from w.pos, so its type name has to be consumed
                // first. With several components of one type, the first is used.
                ++w.pos;
                return comp->Type().walk(comp.get(), w);
            }
        return w.Fail("no field '" + n + "'");
    }
    ++w.pos;
    // These values are leaves: "position.x" fails here, before w.out is written.
    if (!w.AtEnd()) return w.Fail("cannot walk past '" + n + "'");
    w.out = std::move(v);
    return true;
}

// ---- stored records as text ----

std::string RecordText(const TypeInfo& type, const void* obj) { return type.write(obj, JsonWriter{}).dump(); }

// False means the text was empty, malformed or not an object, and obj was not touched. True can
// still come with field errors, which are lost if problems is null.
bool ReadRecordText(const TypeInfo& type, void* obj, const std::string& text, std::vector<std::string>* problems) {
    if (text.empty()) return false;
    // The false argument turns off exceptions, so malformed text comes back as a discarded value.
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return false;
    JsonReader reader;
    reader.strict = false;
    type.read(obj, j, reader);
    if (problems)
        for (std::string& e : reader.errors)  // "<file>:<pointer>: <what>", with no file here
            problems->push_back(!e.empty() && e[0] == ':' ? e.substr(1) : std::move(e));
    return true;
}

}  // namespace engine
