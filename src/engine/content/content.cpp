#include "engine/core/type_record.h"
#include "engine/content/content.h"

#include <algorithm>

#include "engine/content/content_path.h"
#include "engine/content/object_builder.h"
#include "engine/core/world.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Pops the load stack however the load ends.
template <class Stack>
struct StackScope {
    Stack& stack;
    // The depth before the load pushes its own frame; going back to it also works while an
    // exception unwinds.
    size_t size;
    ~StackScope() { stack.resize(size); }
};

// Only words the failure messages. The first match wins: a file with both "prefab" and "type" is
// described as a prefab.
std::string Holds(const Json& j) {
    if (!j.is_object()) return "it does not hold a JSON object";
    if (j.contains("prefab")) return "it holds a prefab";
    if (j.contains("scene")) return "it holds a scene";
    if (j.contains("type")) return "it holds an asset";
    return "it holds no asset, prefab or scene";
}

// A path refused before anything is read; the reason goes where the path was named.
bool Refused(ErrorSink& errors, const std::string& path, const std::string& file, const std::string& ptr) {
    auto bad = CheckContentPath(path);
    if (bad) errors.Add(file, ptr, *bad);
    return bad.has_value();
}

// A prefab's root or an asset, from its cache entry, for a reference made from `file` at `ptr`:
// null, with the reason at the reference, when the file gave none.
template <class Entry, class Held>
auto Referenced(ErrorSink& errors, const Entry& e, Held held, const char* kind, const std::string& path,
                const std::string& file, const std::string& ptr) -> decltype(held(e)) {
    if (!held(e)) errors.Add(file, ptr, std::string("cannot load ") + kind + " '" + path + "': " + e.failure);
    return held(e);
}

// The same for a load asked for by name: null unless the file and all it pulls in are sound,
// with one message at the file when the load listed none of its own (since `mark`).
template <class Entry, class Held>
auto Handed(ErrorSink& errors, size_t mark, const Entry& e, Held held, const char* kind, const std::string& path)
    -> decltype(held(e)) {
    // The caller takes `mark` before the load. Loading a broken prefab twice shows the effect: the
    // first call lists the file's own problems and adds nothing here, while the second finds the
    // cached entry, lists nothing new, and so gets the one summary message.
    const bool quiet = errors.size() == mark;
    if (!held(e)) {
        if (quiet) errors.Add(path, "", std::string("cannot load ") + kind + ": " + e.failure);
        return nullptr;
    }
    // A broken entry may still have its object. It is withheld here, whereas Referenced hands it
    // out so that the referring file can be read to its end and show its other problems.
    if (e.broken) {
        if (quiet) errors.Add(path, "", std::string("the ") + kind + " has problems (listed when it was first loaded)");
        return nullptr;
    }
    return held(e);
}

// Gives a plain pointer; the template stays owned by its cache entry.
GameObject* RootOf(const auto& prefab) { return prefab.root.get(); }
std::shared_ptr<Asset> AssetOf(const auto& entry) { return entry.asset; }

}  // namespace

std::unique_ptr<Content> Content::Open(const fs::path& root, std::string& error) {
    std::error_code ec;
    // canonical fails for a path that does not exist, so a missing root ends here with the
    // system's message.
    fs::path canon = fs::canonical(root, ec);
    if (ec) {
        error = "content root '" + root.string() + "': " + ec.message();
        return nullptr;
    }
    if (!fs::is_directory(canon, ec)) {
        error = "content root '" + root.string() + "' is not a directory";
        return nullptr;
    }
    std::unique_ptr<Content> c(new Content());
    c->root_ = canon;
    return c;
}

Content::~Content() {
    // Templates go first, while the cache still keeps its assets alive for their components. Left
    // to member order, `assets_`, declared later, would be destroyed before `prefabs_`.
    prefabs_.clear();
    assets_.clear();
}

void Content::AddValidator(const std::string& typeName, AssetCheck check) {
    assetChecks_[typeName].push_back(std::move(check));
}

void Content::AddComponentValidator(const std::string& typeName, ComponentCheck check) {
    componentChecks_[typeName].push_back(std::move(check));
}

void Content::AddSceneDependency(const std::string& typeName, const std::string& scene) {
    sceneDependencies_[typeName].push_back(scene);
}

void Content::OverrideFile(const std::string& path, std::string text) { overrides_[path] = std::move(text); }

// ---- files ----

const JsonFile* Content::PeekDoc(const std::string& path, std::string& why) {
    auto it = docs_.find(path);
    if (it == docs_.end()) {
        // An override is used without resolving the path, so the file need not exist on disk. It
        // is looked up only when no parsed document is waiting in `docs_`.
        if (auto o = overrides_.find(path); o != overrides_.end()) {
            it = docs_.emplace(path, ParseJsonText(path, o->second)).first;
        } else {
            fs::path absolute;
            if (ResolveContentPath(root_, path, absolute, why) != PathStatus::Ok) return nullptr;
            it = docs_.emplace(path, ReadJsonFile(path, absolute)).first;
        }
    }
    // A file's own problems (bad JSON, repeated members) are listed once, however often it is read.
    if (reportedDocs_.insert(path).second)
        for (const auto& p : it->second.problems) errors_.AddFormatted(p);
    // Map nodes do not move, so the pointer holds until this path's document is taken or
    // forgotten.
    return &it->second;
}

bool Content::TakeDoc(const std::string& path, JsonFile& out, std::string& why) {
    if (!PeekDoc(path, why)) return false;
    auto it = docs_.find(path);
    // The document leaves `docs_`, so loading the same scene again parses its file again.
    // `reportedDocs_` keeps the path, which is why the file's own problems are not listed a second
    // time.
    out = std::move(it->second);
    docs_.erase(it);
    if (!out.ok) why = out.failure;
    return out.ok;
}

// Expects an object: callers come here after finding a member in `j`. With known members "type"
// and "fields", the message ends in "(expected type, fields)".
void Content::UnknownMembers(const Json& j, const std::string& file, std::initializer_list<const char*> known) {
    std::string list;
    for (const char* k : known) list += (list.empty() ? "" : ", ") + std::string(k);
    for (auto it = j.begin(); it != j.end(); ++it)
        if (std::none_of(known.begin(), known.end(), [&](const char* k) { return it.key() == k; }))
            errors_.Add(file, PointerJoin("", it.key()), "unknown member '" + it.key() + "' (expected " + list + ")");
}

// ---- references ----

void Content::NoteDependency(bool broken) {
    // Runs after the nested load has popped its frame, so the top is the file that made the
    // reference. If A refers to B and B to a broken C, C marks B's frame, B ends up broken, and B
    // then marks A's. The stack is empty when no file is being read.
    if (broken && !stack_.empty()) stack_.back().brokenDependency = true;
}

// The two callbacks are where loading recurses. They copy `file`, so errors name the referring
// file whatever happens to the caller's string, but they hold `this` and must not be used after
// the Content is gone.
JsonReader Content::MakeReader(const std::string& file) {
    JsonReader r;
    r.strict = true;
    r.file = file;
    r.prefab = [this, file](const std::string& path, const std::string& ptr) { return ResolvePrefab(path, file, ptr); };
    r.asset = [this, file](const std::string& path, const std::string& ptr) { return ResolveAsset(path, file, ptr); };
    return r;
}

GameObject* Content::ResolvePrefab(const std::string& path, const std::string& file, const std::string& ptr) {
    if (Refused(errors_, path, file, ptr)) {
        NoteDependency(true);
        return nullptr;
    }
    // A prefab still being read (a cycle) already has its objects: it is returned as it is.
    PrefabEntry& e = Prefab(path);
    NoteDependency(e.broken);
    return Referenced(errors_, e, RootOf<PrefabEntry>, "prefab", path, file, ptr);
}

std::shared_ptr<Asset> Content::ResolveAsset(const std::string& path, const std::string& file, const std::string& ptr) {
    if (Refused(errors_, path, file, ptr)) {
        NoteDependency(true);
        return nullptr;
    }
    if (auto found = assets_.find(path); found != assets_.end() && found->second.reading) {
        // Assets own the assets they reference: a chain of assets leading back to one of them
        // would own itself. A chain through a prefab is fine (templates reference weakly).
        auto at = std::find_if(stack_.begin(), stack_.end(), [&](const Frame& f) { return f.asset && f.path == path; });
        // For assets A -> B -> A, `at` is A's frame and both frames are assets, so the cycle is
        // refused with the chain spelled out. With a prefab P between them (A -> P -> A), P's
        // frame fails the test and A is handed out below.
        if (at != stack_.end() && std::all_of(at, stack_.end(), [](const Frame& f) { return f.asset; })) {
            std::string chain;
            for (auto f = at; f != stack_.end(); ++f) chain += f->path + " -> ";
            errors_.Add(file, ptr, "asset reference cycle: " + chain + path);
            NoteDependency(true);
            return nullptr;
        }
        // The asset's fields may be only partly read at this point; the caller gets a reference to
        // keep, not finished data.
        return found->second.asset;
    }
    AssetEntry& e = AssetAt(path);
    NoteDependency(e.broken);
    return Referenced(errors_, e, AssetOf<AssetEntry>, "asset", path, file, ptr);
}

// ---- validators ----

void Content::CheckSceneDependencies(const Component& c, const std::string& file, const std::string& fieldsPtr) {
    auto it = sceneDependencies_.find(c.Type().name);
    if (it == sceneDependencies_.end()) return;
    // The component's own pointer: the dependency is the component's, not one of its fields'.
    const std::string at = fieldsPtr.substr(0, fieldsPtr.rfind('/'));
    for (const std::string& scene : it->second) {
        const std::string path = "scenes/" + scene + ".json";
        // An overridden scene counts as present without a look at the disk.
        if (overrides_.count(path)) continue;
        fs::path absolute;
        std::string why;
        // Only the presence of the file is tested; it is not opened, so problems inside that scene
        // do not show up here. A malformed path leaves `why` empty, and the message then has no
        // bracketed reason.
        if (CheckContentPath(path) || ResolveContentPath(root_, path, absolute, why) != PathStatus::Ok)
            errors_.Add(file, at, "a " + c.Type().name + " loads the scene '" + scene + "', but " + path +
                                      " is not in the pack" + (why.empty() ? "" : " (" + why + ")") +
                                      ": add the scene or remove the " + c.Type().name);
    }
}

void Content::CheckComponent(Component& c, const std::string& file, const std::string& fieldsPtr) {
    CheckSceneDependencies(c, file, fieldsPtr);
    auto it = componentChecks_.find(c.Type().name);
    if (it == componentChecks_.end()) return;
    for (const auto& check : it->second) {
        // Set before each check, since a check receives the sink itself. An exception from one
        // becomes an error at this component, and the remaining checks still run.
        errors_.SetScope(file, fieldsPtr);
        try {
            check(c, errors_);
        } catch (const std::exception& e) {
            errors_.Add(file, fieldsPtr, std::string("validator failed: ") + e.what());
        }
    }
    errors_.SetScope("", "");
}

// Runs the checks registered under exactly this type's name. The scope is fixed because an asset
// file has a single top-level "fields".
void Content::CheckAsset(const Asset& a, const std::string& file) {
    auto it = assetChecks_.find(a.Type().name);
    if (it == assetChecks_.end()) return;
    for (const auto& check : it->second) {
        errors_.SetScope(file, "/fields");
        try {
            check(a, errors_);
        } catch (const std::exception& e) {
            errors_.Add(file, "/fields", std::string("validator failed: ") + e.what());
        }
    }
    errors_.SetScope("", "");
}

// ---- prefabs ----

const Json* Content::OpenFile(const std::string& path, const char* kind, const char* member, const char* form,
                              JsonFile& doc, bool& broken, std::string& failure) {
    broken = true;
    // The caller pushes its frame after this call, so the size counts the files already open: with
    // 63 open the 64th goes ahead, with 64 open the next is refused.
    if (stack_.size() >= static_cast<size_t>(kMaxNesting)) {
        failure = "references nest deeper than " + std::to_string(kMaxNesting) + " files";
        return nullptr;
    }
    if (!TakeDoc(path, doc, failure)) return nullptr;
    const Json& j = doc.json;
    auto found = j.is_object() ? j.find(member) : j.end();
    if (!j.is_object() || found == j.end()) {
        failure = std::string("it is not ") + kind + " file (expected " + form + "; " + Holds(j) + ")";
        return nullptr;
    }
    // Points into `doc`, so the caller's document must live as long as the member is used.
    return &*found;
}

Content::PrefabEntry& Content::Prefab(const std::string& path) {
    // The entry is added before the file is read. A reference back to this path therefore finds it
    // and returns, where it would otherwise recurse without end.
    auto [it, fresh] = prefabs_.try_emplace(path);
    PrefabEntry& e = it->second;  // map nodes stay put while nested loads add entries
    if (!fresh) return e;
    const size_t mark = errors_.size();
    JsonFile doc;
    const Json* object = OpenFile(path, "a prefab", "prefab", R"({"prefab": {...}})", doc, e.broken, e.failure);
    // The reason stays in `failure` and is not listed here: Referenced reports it at the
    // reference, Handed at the file.
    if (!object) return e;
    UnknownMembers(doc.json, path, {"prefab"});
    StackScope<std::vector<Frame>> scope{stack_, stack_.size()};
    stack_.push_back({path, false});
    ObjectBuilder builder(path, errors_);
    e.root = builder.Build(*object, "/prefab");
    if (!e.root) {
        e.failure = "its object could not be built";
        return e;
    }
    // The root exists before any field is read: a reference back to this file resolves to it,
    // and is not counted as broken while the file is still being read.
    e.broken = false;
    builder.ReadFields(MakeReader(path), [&](Component& c, const std::string& p) { CheckComponent(c, path, p); });
    // New errors cover problems listed during this load, nested files included. The flag is needed
    // for a broken file that was already cached: it lists nothing this time, yet this prefab must
    // still count as broken.
    e.broken = errors_.size() != mark || stack_.back().brokenDependency;
    return e;
}

GameObject* Content::LoadPrefab(const std::string& path) {
    GameObject* out = nullptr;
    // If the load throws, Guarded records it and `out` is still null.
    Guarded(path, [&] {
        if (Refused(errors_, path, path, "")) return;
        const size_t mark = errors_.size();
        out = Handed(errors_, mark, Prefab(path), RootOf<PrefabEntry>, "prefab", path);
    });
    return out;
}

// ---- assets ----

Content::AssetEntry& Content::AssetAt(const std::string& path) {
    auto [it, fresh] = assets_.try_emplace(path);
    AssetEntry& e = it->second;
    if (!fresh) return e;
    const size_t mark = errors_.size();
    JsonFile doc;
    const Json* typeIt =
        OpenFile(path, "an asset", "type", R"({"type": ..., "fields": {...}})", doc, e.broken, e.failure);
    if (!typeIt) return e;
    const Json& j = doc.json;
    UnknownMembers(j, path, {"type", "fields"});
    // From here until the asset is created, each early return keeps the `broken` that OpenFile
    // set. It lists an error at /type in this file and leaves a `failure` text for whoever
    // referred to it.
    if (!typeIt->is_string()) {
        errors_.Add(path, "/type", "expected a string (the asset's type name)");
        e.failure = "its type is not a name";
        return e;
    }
    const std::string typeName = typeIt->get<std::string>();
    const TypeInfo* type = TypeRegistry::Get().Find(typeName);
    if (!type) {
        errors_.Add(path, "/type", "unknown asset type '" + typeName + "'");
        e.failure = "its type '" + typeName + "' is unknown";
        return e;
    }
    // Knowing the name is not enough: the type must be an asset, and `createAsset` must be set
    // because it is called next.
    if (type->kind != TypeInfo::Kind::Asset || !type->createAsset) {
        errors_.Add(path, "/type", "'" + typeName + "' is not an asset type");
        e.failure = "'" + typeName + "' is not an asset type";
        return e;
    }
    // Created before the fields are read, so a chain that leads back here through a prefab has an
    // object to refer to.
    e.asset = type->createAsset();
    e.asset->assetPath = path;
    e.broken = false;
    StackScope<std::vector<Frame>> scope{stack_, stack_.size()};
    stack_.push_back({path, true});
    if (auto fields = j.find("fields"); fields != j.end()) {
        if (type->read) {
            // Marks the span in which a reference can lead back to this half-read asset;
            // ResolveAsset looks at it to tell a cycle from a finished entry.
            e.reading = true;
            JsonReader r = MakeReader(path);
            r.ptr = "/fields";
            type->read(static_cast<Asset*>(e.asset.get()), *fields, r);
            // The reader gathers errors in its own list. They must reach `errors_` before `broken`
            // is worked out below, or a bad field would not count.
            errors_.Append(r.errors);
            e.reading = false;
        } else if (!(fields->is_object() && fields->empty())) {
            // An empty "fields": {} is accepted for a type without a reader; any other value is
            // reported.
            errors_.Add(path, "/fields", "'" + typeName + "' has no fields");
        }
    }
    CheckAsset(*e.asset, path);
    e.broken = errors_.size() != mark || stack_.back().brokenDependency;
    return e;
}

std::shared_ptr<Asset> Content::LoadAsset(const std::string& path) {
    std::shared_ptr<Asset> out;
    Guarded(path, [&] {
        if (Refused(errors_, path, path, "")) return;
        const size_t mark = errors_.size();
        out = Handed(errors_, mark, AssetAt(path), AssetOf<AssetEntry>, "asset", path);
    });
    return out;
}

// ---- scenes ----

std::vector<std::unique_ptr<GameObject>> Content::BuildScene(const std::string& path, const std::string& name,
                                                            bool& clean) {
    std::vector<std::unique_ptr<GameObject>> roots;
    // Stays false on every early return; only the last step can set it.
    clean = false;
    const size_t mark = errors_.size();
    JsonFile doc;
    std::string why;
    if (!TakeDoc(path, doc, why)) {
        // Speaks up only when nothing was listed by this attempt. Bad JSON lists its own problems
        // the first time; on a second attempt those are not repeated, so this message appears
        // instead.
        if (errors_.size() == mark) errors_.Add(path, "", "cannot load scene '" + name + "': " + why);
        return roots;
    }
    const Json& j = doc.json;
    auto nameIt = j.is_object() ? j.find("scene") : j.end();
    if (!j.is_object() || nameIt == j.end()) {
        errors_.Add(path, "", "not a scene file (expected {\"scene\": \"" + name + "\", \"roots\": [...]}; " + Holds(j) + ")");
        return roots;
    }
    UnknownMembers(j, path, {"scene", "roots"});
    // A wrong name does not stop the build: the objects are still read so that their problems are
    // listed too, and `clean` ends up false.
    if (!nameIt->is_string()) errors_.Add(path, "/scene", "expected a string (the scene's name)");
    else if (nameIt->get<std::string>() != name)
        errors_.Add(path, "/scene", "the scene is named '" + nameIt->get<std::string>() + "', its file name says '" + name + "'");
    StackScope<std::vector<Frame>> scope{stack_, stack_.size()};
    stack_.push_back({path, false});
    ObjectBuilder builder(path, errors_);
    auto list = j.find("roots");
    if (list == j.end()) {
        errors_.Add(path, "", "missing member 'roots' (an array of objects)");
    } else if (!list->is_array()) {
        errors_.Add(path, "/roots", "expected an array of objects");
    } else {
        // Elements that cannot be built are skipped, but pointers use the index in the file: the
        // second element is /roots/1 even if the first gave no object.
        for (size_t i = 0; i < list->size(); ++i)
            if (auto g = builder.Build((*list)[i], "/roots/" + std::to_string(i))) roots.push_back(std::move(g));
    }
    // Runs once after the loop, so every root that could be built exists before the first field is
    // read.
    builder.ReadFields(MakeReader(path), [&](Component& c, const std::string& p) { CheckComponent(c, path, p); });
    clean = errors_.size() == mark && !stack_.back().brokenDependency;
    return roots;
}

bool Content::LoadScene(const std::string& name, World& world) {
    const std::string path = "scenes/" + name + ".json";
    std::vector<std::unique_ptr<GameObject>> roots;
    // Remains false when the name is refused or the load throws, so both end in the early return
    // below.
    bool clean = false;
    Guarded(path, [&] {
        // A slash is refused because "a/b" would otherwise name a file in a subfolder of scenes/.
        if (name.empty() || name.find('/') != std::string::npos || CheckContentPath(path)) {
            errors_.Add("scenes/", "", "'" + name + "' is not a scene name (scenes/<Name>.json)");
            return;
        }
        roots = BuildScene(path, name, clean);
    });
    if (!clean) return false;  // the detached objects go away without ever waking
    // Comes before the adoption, which wakes the objects, so their hooks already see this world as
    // the current one.
    world.MakeCurrent();
    // One activation pass: the whole scene is in the world before the first Awake.
    world.AdoptAll(std::move(roots));
    return true;
}

// ---- safety net ----

void Content::Guarded(const std::string& file, const std::function<void()>& work) {
    // Unwinding restores `stack_` through StackScope, but `reading` has no such guard and is
    // cleared in the handler. Left set, it would make a later reference take the asset for one
    // still being read.
    try {
        work();
    } catch (const std::exception& e) {
        // Only resource exhaustion should get here; the load is abandoned, not the program.
        for (auto& [p, a] : assets_) a.reading = false;
        errors_.Add(file, "", std::string("loading stopped: ") + e.what());
    }
}

}  // namespace engine
