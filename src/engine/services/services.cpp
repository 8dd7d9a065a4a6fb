/*
 * Assembles the preference store, analytics, social SDK and haptics into one Services value,
 * either in memory or on a data directory, and keeps a process-wide pointer to the set in use.
 * That pointer does not own its target, so whoever sets it must keep the object alive and in place
 * while it is current.
 */
#include "engine/services/services.h"

namespace engine {
namespace {
Services* g_current = nullptr;
}

Services Services::InMemory(SocialConfig social) {
    Services s;
    s.prefs = std::make_unique<MemoryPrefsStore>();
    s.analytics = std::make_unique<Analytics>();
    s.social = std::make_unique<SocialSdk>(std::move(social));
    s.haptics = std::make_unique<Haptics>();
    return s;
}

Services::Opened Services::OpenLocal(const std::filesystem::path& dataDir, SocialConfig social,
                                     int prefsBusyTimeoutMs) {
    auto opened = SqlitePrefsStore::Open(dataDir, prefsBusyTimeoutMs);
    // Preferences open first, so a failure returns before background analytics is created for the
    // directory.
    if (!opened.status) return Opened{{}, std::move(opened.status)};
    Opened result;
    result.services.prefs = std::move(opened.store);
    result.services.analytics = Analytics::InBackground(dataDir);  // the disk never holds up a frame
    result.services.social = std::make_unique<SocialSdk>(std::move(social));
    result.services.haptics = std::make_unique<Haptics>();
    return result;
}

Services* Services::Current() { return g_current; }
void Services::SetCurrent(Services* services) { g_current = services; }

}  // namespace engine
