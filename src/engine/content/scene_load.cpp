// Asynchronous scene loading: the worker only reads and parses files (pure functions of their
// bytes); every object is created and woken on the main thread in Finish.
#include <chrono>
#include <deque>
#include <utility>

#include "engine/content/content.h"
#include "engine/content/content_path.h"
#include "engine/core/threads.h"
#include "engine/core/world.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// A scene rarely pulls in more files than this; past it the rest is read on the main thread.
constexpr size_t kMaxPrefetch = 4096;

bool LooksLikePath(const std::string& s) {
    return s.size() > 5 && s[0] != '#' && s.compare(s.size() - 5, 5, ".json") == 0 && !CheckContentPath(s);
}

// Every string in the document that could be a content path. Iterative: documents may nest deep.
void CollectPaths(const Json& doc, std::deque<std::string>& out) {
    std::vector<const Json*> todo{&doc};
    while (!todo.empty()) {
        const Json* j = todo.back();
        todo.pop_back();
        if (j->is_string()) {
            const auto& s = j->get_ref<const std::string&>();
            if (LooksLikePath(s)) out.push_back(s);
        } else if (j->is_structured()) {
            for (const auto& child : *j) todo.push_back(&child);
        }
    }
}

SceneLoad::Parsed Prefetch(const fs::path& root, const std::string& first, std::set<std::string> seen) {
    SceneLoad::Parsed out;
    std::deque<std::string> queue{first};
    while (!queue.empty() && out.size() < kMaxPrefetch) {
        std::string path = std::move(queue.front());
        queue.pop_front();
        if (!seen.insert(path).second || CheckContentPath(path)) continue;
        fs::path absolute;
        std::string why;
        if (ResolveContentPath(root, path, absolute, why) != PathStatus::Ok) continue;  // reported on use
        JsonFile f = ReadJsonFile(path, absolute);
        if (f.ok) CollectPaths(f.json, queue);
        out.emplace_back(std::move(path), std::move(f));
    }
    return out;
}

}  // namespace

SceneLoad::~SceneLoad() = default;

SceneLoad::SceneLoad(SceneLoad&& o) noexcept
    : content_(std::exchange(o.content_, nullptr)),
      name_(std::move(o.name_)),
      parsed_(std::move(o.parsed_)),
      finished_(o.finished_) {}

SceneLoad& SceneLoad::operator=(SceneLoad&& o) noexcept {
    content_ = std::exchange(o.content_, nullptr);
    name_ = std::move(o.name_);
    parsed_ = std::move(o.parsed_);
    finished_ = o.finished_;
    return *this;
}

bool SceneLoad::done() const {
    if (finished_ || !parsed_.valid()) return true;
    return parsed_.wait_for(std::chrono::seconds(0)) != std::future_status::timeout;
}

bool SceneLoad::Finish(World& world) {
    if (!content_) return false;
    if (finished_) {
        content_->errors_.Add("scenes/" + name_ + ".json", "", "this scene load was already finished");
        return false;
    }
    finished_ = true;
    Parsed files;
    try {
        if (parsed_.valid()) files = parsed_.get();
    } catch (const std::exception&) {
        files.clear();  // the main thread reads whatever the worker could not
    }
    content_->TakePrefetched(std::move(files));
    return content_->LoadScene(name_, world);
}

SceneLoad Content::BeginLoadScene(const std::string& name) {
    SceneLoad load;
    load.content_ = this;
    load.name_ = name;
    std::set<std::string> known;
    for (const auto& [p, e] : prefabs_) known.insert(p);
    for (const auto& [p, e] : assets_) known.insert(p);
    for (const auto& [p, e] : docs_) known.insert(p);
    for (const auto& [p, e] : overrides_) known.insert(p);
    auto work = [root = root_, path = "scenes/" + name + ".json", known = std::move(known)]() mutable {
        return Prefetch(root, path, std::move(known));
    };
    try {
        // Without threads (the browser build) Finish parses on the main thread.
        if constexpr (kThreadsAvailable) load.parsed_ = std::async(std::launch::async, std::move(work));
    } catch (const std::system_error&) {
        // No thread to be had: Finish parses on the main thread instead.
        load.parsed_ = {};
    }
    return load;
}

void Content::TakePrefetched(SceneLoad::Parsed files) {
    for (auto& [path, file] : files)
        if (!docs_.count(path) && !overrides_.count(path) && !prefabs_.count(path) && !assets_.count(path))
            docs_.emplace(path, std::move(file));
}

}  // namespace engine
