// The stored-record operations of Tools: reading and writing records in the preference store.
#include <string>
#include <vector>

#include "core/store_system.h"
#include "core/tools.h"
#include "engine/core/log.h"
#include "engine/core/utf8.h"
#include "engine/services/services.h"

namespace game {

namespace {

engine::PrefsStore* Prefs() {
    engine::Services* s = engine::Services::Current();
    return s ? s->prefs.get() : nullptr;
}

// Keeps text that could not be read (whole, or some of its members) under "<key>.corrupt" (or
// the next free "<key>.corrupt.N" when an earlier, different copy is already kept there), so
// nothing a player had is lost when the next save rewrites the key. `problem` says what was
// wrong, `consequence` what the game does instead.
void KeepCorrupt(engine::PrefsStore& prefs, const std::string& key, const std::string& text,
                 const std::string& problem, const std::string& consequence) {
    constexpr int kMaxCopies = 100;
    const std::string what = "stored record '" + key + "' " + problem;
    for (int n = 1; n <= kMaxCopies; ++n) {
        std::string side = key + ".corrupt" + (n == 1 ? "" : "." + std::to_string(n));
        std::optional<std::string> held = prefs.Get(side);
        if (held && *held == text) return;  // already kept
        if (held) continue;
        engine::Status st = prefs.SetRaw(side, text);
        if (st)
            engine::Log::Error(what + "; its text is kept under '" + side + "' and " + consequence);
        else
            engine::Log::Error(what + ", and keeping its text under '" + side + "' failed: " + st.error);
        return;
    }
    engine::Log::Error(what + ", and " + std::to_string(kMaxCopies) +
                       " earlier unreadable copies are already kept; this one stays under '" + key +
                       "' until the next save");
}

std::string JoinProblems(const std::vector<std::string>& problems) {
    std::string out;
    for (const std::string& p : problems) out += (out.empty() ? "" : "; ") + p;
    return out;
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
    engine::Log::Debug("GetDataFromPrefs " + key + ": " + engine::ValidUtf8(text));
    if (text.empty()) return nullptr;
    // Edited outside the game: a record is JSON text, and JSON text is UTF-8.
    if (!engine::IsValidUtf8(text)) {
        if (failed) *failed = true;
        KeepCorrupt(*prefs, key, text, "is not valid UTF-8 text", "the defaults apply");
        return nullptr;
    }
    std::vector<std::string> problems;
    std::unique_ptr<StoredRecord> rec = type.Parse(text, &problems);
    if (!rec) {
        if (failed) *failed = true;
        KeepCorrupt(*prefs, key, text, "cannot be read", "the defaults apply");
    } else if (!problems.empty()) {
        // The readable members are used; the others would be lost at the next save.
        KeepCorrupt(*prefs, key, text, "has members that cannot be read (" + JoinProblems(problems) + ")",
                    "those members keep their defaults (a number out of range: the nearest value in range)");
    }
    return rec;
}

void Tools::KeepDamagedPrefs(const std::string& key, const std::string& problem, const std::string& consequence) {
    engine::PrefsStore* prefs = Prefs();
    std::optional<std::string> text = prefs ? prefs->Get(key) : std::nullopt;
    if (!text) {
        engine::Log::Error("stored record '" + key + "' " + problem + "; " + consequence);
        return;
    }
    KeepCorrupt(*prefs, key, *text, problem, consequence);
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
