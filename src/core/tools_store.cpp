// The stored-record operations of Tools: reading and writing records in the preference store.
#include <string>

#include "core/store_system.h"
#include "core/tools.h"
#include "engine/core/log.h"
#include "engine/services/services.h"

namespace game {

namespace {

engine::PrefsStore* Prefs() {
    engine::Services* s = engine::Services::Current();
    return s ? s->prefs.get() : nullptr;
}

// Keeps unreadable text under "<key>.corrupt" (or the next free "<key>.corrupt.N" when an
// earlier, different copy is already kept there), so nothing a player had is lost.
void KeepCorrupt(engine::PrefsStore& prefs, const std::string& key, const std::string& text) {
    constexpr int kMaxCopies = 100;
    for (int n = 1; n <= kMaxCopies; ++n) {
        std::string side = key + ".corrupt" + (n == 1 ? "" : "." + std::to_string(n));
        std::optional<std::string> held = prefs.Get(side);
        if (held && *held == text) return;  // already kept
        if (held) continue;
        engine::Status st = prefs.Set(side, text);
        if (st)
            engine::Log::Error("stored record '" + key + "' cannot be read; its text is kept under '" + side +
                               "' and the defaults apply");
        else
            engine::Log::Error("stored record '" + key + "' cannot be read, and keeping its text under '" + side +
                               "' failed: " + st.error);
        return;
    }
    engine::Log::Error("stored record '" + key + "' cannot be read, and " + std::to_string(kMaxCopies) +
                       " earlier unreadable copies are already kept; this one stays under '" + key +
                       "' until the next save");
}

}  // namespace

std::unique_ptr<StoredRecord> Tools::GetDataFromPrefs(const std::string& key, const StoredRecord& type, bool* failed) {
    if (failed) *failed = false;
    engine::PrefsStore* prefs = Prefs();
    if (!prefs) {
        engine::Log::Error("no preference store: stored record '" + key + "' cannot be read");
        if (failed) *failed = true;
        return nullptr;
    }
    std::string text = prefs->Get(key).value_or("");
    engine::Log::Debug("GetDataFromPrefs " + key + ": " + text);
    if (text.empty()) return nullptr;
    std::unique_ptr<StoredRecord> rec = JsonToObject(text, type);
    if (!rec) {
        if (failed) *failed = true;
        KeepCorrupt(*prefs, key, text);
    }
    return rec;
}

engine::Status Tools::SetDataToPrefs(const std::string& key, const StoredRecord& data) {
    std::string text = ObjectToJson(data);
    engine::Log::Debug("SetDataToPrefs " + key + ": " + text);
    engine::PrefsStore* prefs = Prefs();
    engine::Status st = prefs ? prefs->Set(key, text) : engine::Status::Error("no preference store");
    if (!st) engine::Log::Error("saving stored record '" + key + "' failed: " + st.error);
    return st;
}

std::unique_ptr<StoredRecord> Tools::JsonToObject(const std::string& json, const StoredRecord& type) {
    return type.Parse(json);
}

std::string Tools::ObjectToJson(const StoredRecord& data) { return data.ToJson(); }

}  // namespace game
