// The content library: loads settings assets, prefab templates and scenes from JSON files under
// a content root (the format is described in FORMAT.md next to this file).
//
//   std::string why;
//   auto content = Content::Open(KF_CONTENT_DIR, why);
//   auto levels = content->Load<LevelsSettings>("settings/Levels.json");
//   GameObject* archer = content->LoadPrefab("prefabs/Archer.json");   // a template
//   if (!content->LoadScene("Game", world)) for (auto& e : content->errors().messages()) ...
//
// Types are found by name in the TypeRegistry; the loader knows no concrete type. Every problem
// is collected in errors() with its file and JSON pointer; loading never stops at the first one
// and never crashes on bad content. Assets and prefabs are loaded once and cached: a prefab
// referenced from many places is one template, owned by the Content, outside any world (its
// components never get hooks; World::Instantiate makes live copies).
//
// One thread: everything here runs on the main thread, except the file parsing that
// BeginLoadScene hands to a worker.
#pragma once

#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/content/errors.h"
#include "engine/content/json_file.h"
#include "engine/core/reflect.h"

namespace engine {

class World;
class Content;

// A scene load in progress: the scene's file and the files it references are read and parsed
// on a worker thread; objects are created and woken on the main thread by Finish. Must not
// outlive its Content.
class SceneLoad {
public:
    SceneLoad() = default;
    SceneLoad(SceneLoad&& o) noexcept;
    SceneLoad& operator=(SceneLoad&& o) noexcept;
    ~SceneLoad();

    // The parsing is over: Finish will not wait.
    bool done() const;
    // Builds the scene and puts it into `world` (see Content::LoadScene); waits for the parsing
    // if needed. False on any problem (then nothing enters the world) or when already finished.
    bool Finish(World& world);

    // Files the worker read and parsed, by content path.
    using Parsed = std::vector<std::pair<std::string, JsonFile>>;

private:
    friend class Content;
    Content* content_ = nullptr;
    std::string name_;
    std::future<Parsed> parsed_;
    bool finished_ = false;
};

class Content {
public:
    using AssetCheck = std::function<void(const Asset&, ErrorSink&)>;
    using ComponentCheck = std::function<void(const Component&, ErrorSink&)>;

    // Null (with `error` set) when `root` is not a readable directory.
    static std::unique_ptr<Content> Open(const std::filesystem::path& root, std::string& error);
    ~Content();
    Content(const Content&) = delete;
    Content& operator=(const Content&) = delete;

    const std::filesystem::path& root() const { return root_; }
    ErrorSink& errors() { return errors_; }
    const ErrorSink& errors() const { return errors_; }

    // The asset in the file at `path`; null when it cannot be loaded or has problems (see
    // errors(); the problems of the files it pulls in count too).
    std::shared_ptr<Asset> LoadAsset(const std::string& path);
    // The same, checked to be a T ("an asset of the wrong type" otherwise).
    template <class T>
    AssetPtr<T> Load(const std::string& path);
    // The root of the prefab template in the file at `path`; null on problems, as LoadAsset.
    GameObject* LoadPrefab(const std::string& path);

    // Builds the scene "scenes/<name>.json" detached, then puts its roots into `world` (after
    // what is already there) and wakes them: every object of the scene is in the world before
    // the first Awake runs, and every Awake runs before any Start (Starts come with the next
    // frame). `world` becomes the current world. On any problem nothing enters the world and
    // the result is false.
    bool LoadScene(const std::string& name, World& world);
    // The same, with the file reading and JSON parsing on a worker thread.
    SceneLoad BeginLoadScene(const std::string& name);

    // Loads every .json file under the root as what it holds (asset, prefab or scene) and
    // returns the problems found by this check, in file order; empty when all is well.
    std::vector<std::string> CheckAll();

    // Extra checks by type name, run after an asset's (or a component's) fields are read.
    // Inside, ErrorSink::Error(pointer, message) reports relative to the value's fields:
    //   content.AddValidator("LevelsSettings", [](const Asset& a, ErrorSink& e) {
    //       if (static_cast<const LevelsSettings&>(a).Levels.empty()) e.Error("/Levels", "no levels");
    //   });
    void AddValidator(const std::string& typeName, AssetCheck check);
    void AddComponentValidator(const std::string& typeName, ComponentCheck check);
    // Components of `typeName` load the scene `scene` by name when they run: every file holding
    // one is reported at the component while scenes/<scene>.json is not in the pack.
    void AddSceneDependency(const std::string& typeName, const std::string& scene);

    // Serves `text` as the file at `path` instead of what is on disk (tests, fuzzing). Must be
    // called before the path is first loaded.
    void OverrideFile(const std::string& path, std::string text);

    // Loads reading more files than this deep (a prefab referencing a prefab ...) are refused.
    static constexpr int kMaxNesting = 64;

private:
    struct PrefabEntry {
        std::unique_ptr<GameObject> root;
        std::string failure;  // why there is no root
        bool broken = false;  // problems in it or in what it pulls in
    };
    struct AssetEntry {
        std::shared_ptr<Asset> asset;
        std::string failure;
        bool broken = false;
        bool reading = false;
    };
    // One file being loaded; references resolved while it is read are its dependencies.
    struct Frame {
        std::string path;
        bool asset;
        bool brokenDependency = false;
    };

    Content() = default;
    friend class SceneLoad;

    // The parsed file (read once; its own problems reported once). Null when the path does not
    // resolve to a file inside the root (`why` says so).
    const JsonFile* PeekDoc(const std::string& path, std::string& why);
    // The same, handed over to the caller: builders keep the document for their whole run.
    bool TakeDoc(const std::string& path, JsonFile& out, std::string& why);
    void ForgetDoc(const std::string& path) { docs_.erase(path); }
    PrefabEntry& Prefab(const std::string& path);
    // The opening steps of loading a file into a fresh cache entry: the entry counts as broken
    // until the load ends well; past the nesting limit, with an unreadable file, or without the
    // top-level `member` that makes it a `kind` file (written `form`), the load stops with the
    // reason in `failure` and null is returned. Otherwise `doc` holds the file and the member
    // is returned.
    const Json* OpenFile(const std::string& path, const char* kind, const char* member, const char* form,
                         JsonFile& doc, bool& broken, std::string& failure);
    AssetEntry& AssetAt(const std::string& path);
    GameObject* ResolvePrefab(const std::string& path, const std::string& file, const std::string& ptr);
    std::shared_ptr<Asset> ResolveAsset(const std::string& path, const std::string& file, const std::string& ptr);
    void NoteDependency(bool broken);
    JsonReader MakeReader(const std::string& file);
    void CheckComponent(Component& c, const std::string& file, const std::string& fieldsPtr);
    void CheckSceneDependencies(const Component& c, const std::string& file, const std::string& fieldsPtr);
    void CheckAsset(const Asset& a, const std::string& file);
    void UnknownMembers(const Json& j, const std::string& file, std::initializer_list<const char*> known);
    // Builds the scene's roots detached; `clean` is false when anything had problems.
    std::vector<std::unique_ptr<GameObject>> BuildScene(const std::string& path, const std::string& name,
                                                        bool& clean);
    std::vector<std::string> CheckEverything();
    void CheckFile(const std::string& path);
    void Guarded(const std::string& file, const std::function<void()>& work);
    void TakePrefetched(SceneLoad::Parsed files);

    std::filesystem::path root_;
    ErrorSink errors_;
    std::map<std::string, PrefabEntry> prefabs_;
    std::map<std::string, AssetEntry> assets_;
    std::map<std::string, JsonFile> docs_;
    std::map<std::string, std::string> overrides_;
    std::set<std::string> reportedDocs_;
    std::vector<Frame> stack_;
    std::map<std::string, std::vector<AssetCheck>> assetChecks_;
    std::map<std::string, std::vector<ComponentCheck>> componentChecks_;
    std::map<std::string, std::vector<std::string>> sceneDependencies_;
};

template <class T>
AssetPtr<T> Content::Load(const std::string& path) {
    std::shared_ptr<Asset> a = LoadAsset(path);
    if (!a) return nullptr;
    AssetPtr<T> t = std::dynamic_pointer_cast<T>(a);
    if (!t) errors_.Add(path, "/type", "the asset is a " + a->Type().name + ", expected a " + T::kTypeName);
    return t;
}

}  // namespace engine
