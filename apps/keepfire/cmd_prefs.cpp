// `keepfire prefs list | get KEY | set KEY VALUE | delete KEY [--data-dir D]`
#include <iostream>

#include "cli.h"
#include "engine/services/prefs.h"

namespace cli {
namespace {

// Opens the store, or prints why not. A database that cannot be opened is never replaced: it
// may be the only copy of a player's progress.
std::unique_ptr<engine::SqlitePrefsStore> OpenStore(const std::string& dataDir, int& code) {
    std::string dir = dataDir.empty() ? engine::DefaultDataDir() : dataDir;
    if (dir.empty()) {
        code = Fail(kExitUsage, "prefs: no data directory: pass --data-dir or set XDG_DATA_HOME or HOME");
        return nullptr;
    }
    auto opened = engine::SqlitePrefsStore::Open(dir);
    if (!opened.store) code = Fail(kExitFailure, opened.status.error);
    return std::move(opened.store);
}

}  // namespace

int PrefsList(const std::string& dataDir) {
    int code = kExitOk;
    auto store = OpenStore(dataDir, code);
    if (!store) return code;
    for (const auto& k : store->Keys()) std::cout << k << "\n";
    return kExitOk;
}

int PrefsGet(const std::string& dataDir, const std::string& key) {
    if (key.empty()) return Fail(kExitUsage, "prefs: KEY must not be empty");
    int code = kExitOk;
    auto store = OpenStore(dataDir, code);
    if (!store) return code;
    auto v = store->Get(key);
    if (!v) return Fail(kExitFailure, "prefs: no key \"" + key + "\" in " + store->FilePath().string());
    std::cout << *v << "\n";
    return kExitOk;
}

int PrefsSet(const std::string& dataDir, const std::string& key, const std::string& value) {
    if (key.empty()) return Fail(kExitUsage, "prefs: KEY must not be empty");
    int code = kExitOk;
    auto store = OpenStore(dataDir, code);
    if (!store) return code;
    if (engine::Status s = store->Set(key, value); !s) return Fail(kExitFailure, s.error);
    return kExitOk;
}

int PrefsDelete(const std::string& dataDir, const std::string& key) {
    if (key.empty()) return Fail(kExitUsage, "prefs: KEY must not be empty");
    int code = kExitOk;
    auto store = OpenStore(dataDir, code);
    if (!store) return code;
    if (engine::Status s = store->Delete(key); !s) return Fail(kExitFailure, s.error);
    return kExitOk;
}

}  // namespace cli
