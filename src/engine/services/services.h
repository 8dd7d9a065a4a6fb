// The bundle of platform services the app hands to the game, and the one place the game finds
// it. The app owns the bundle and installs it with SetCurrent for the program's life; a test
// builds its own and installs it with a Scope.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/services/analytics.h"
#include "engine/services/haptics.h"
#include "engine/services/prefs.h"
#include "engine/services/social.h"
#include "engine/services/status.h"

namespace engine {

struct Services {
    std::unique_ptr<PrefsStore> prefs;
    std::unique_ptr<Analytics> analytics;
    std::unique_ptr<SocialSdk> social;
    std::unique_ptr<Haptics> haptics;

    // Memory prefs, memory-only analytics, local social SDK and haptics: nothing touches disk.
    static Services InMemory(SocialConfig social = {});
    // The desktop set: `prefs.db` and `analytics.jsonl` (written by a background writer) in
    // `dataDir`. Fails (and changes nothing) when the preference store cannot be opened.
    struct Opened;
    // `prefsBusyTimeoutMs`: how long a save waits for another program's write lock.
    static Opened OpenLocal(const std::filesystem::path& dataDir, SocialConfig social = {},
                            int prefsBusyTimeoutMs = SqlitePrefsStore::kBusyTimeoutMs);

    // Null until the app (or a test) installs a bundle. The bundle must outlive its installation.
    static Services* Current();
    static void SetCurrent(Services* services);

    // Installs a bundle for a scope and restores the previous one after.
    class Scope {
    public:
        explicit Scope(Services& services) : previous_(Current()) { SetCurrent(&services); }
        ~Scope() { SetCurrent(previous_); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Services* previous_;
    };
};

struct Services::Opened {
    Services services;  // empty on failure
    Status status;
};

}  // namespace engine
