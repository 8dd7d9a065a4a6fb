// The checks and trace shared by every preference store, the in-memory store and the default
// data directory.
#include <cstdlib>

#include "engine/core/trace.h"
#include "engine/core/json.h"
#include "engine/core/utf8.h"
#include "engine/services/prefs.h"

namespace engine {
namespace {

Status CheckText(const char* what, const std::string& text) {
    if (!Utf8Length(text)) return Status::Error(std::string("prefs: ") + what + " is not valid UTF-8");
    return Status::Ok();
}

// The empty check comes first because CheckText looks only at the encoding and its message would
// not say that the key is empty.
Status CheckKey(const std::string& key) {
    if (key.empty()) return Status::Error("prefs: the key is empty");
    return CheckText("key", key);
}

}  // namespace

// Takes the outcome of each Write or Erase that was attempted. Success clears savesFailing_ but
// keeps the failure count and last message: two failures, then a success, leave failedWrites_ at
// 2, writes_ at 1 and savesFailing_ false.
Status PrefsStore::Noted(Status s) {
    savesFailing_ = !s.ok;
    if (!s) {
        ++failedWrites_;
        lastWriteError_ = s.error;
    } else {
        ++writes_;
    }
    return s;
}

Status PrefsStore::Set(const std::string& key, const std::string& value) {
    if (Status s = CheckKey(key); !s) return s;
    // The key has passed its check by now, so the message can quote it. A refusal here never
    // reaches Noted, so bad input does not count as a failed save.
    if (Status s = CheckText("value", value); !s) return Status::Error(s.error + " (key \"" + key + "\")");
    return SetRaw(key, value);
}

Status PrefsStore::SetRaw(const std::string& key, const std::string& value) {
    if (Status s = CheckKey(key); !s) return s;
    Status s = Noted(Write(key, value));
    // SetRaw accepts invalid bytes, so only the traced copy is repaired; storage has already
    // received the original.
    if (s) Trace::Emit("prefs", Json{{"key", key}, {"value", ValidUtf8(value)}});
    return s;
}

Status PrefsStore::Delete(const std::string& key) {
    if (Status s = CheckKey(key); !s) return s;
    return Noted(Erase(key));
}

std::optional<std::string> MemoryPrefsStore::Get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

std::vector<std::string> MemoryPrefsStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    // The map iterates in ascending byte order, which is the order Keys promises, so no sort is
    // needed.
    for (const auto& [k, v] : values_) keys.push_back(k);
    return keys;
}

// Even an empty message makes writes fail, since the tests below ask whether failure_ is set, not
// what it holds.
void MemoryPrefsStore::FailWrites(std::string message) { failure_ = std::move(message); }
void MemoryPrefsStore::StopFailing() { failure_.reset(); }

Status MemoryPrefsStore::Write(const std::string& key, const std::string& value) {
    if (failure_) return Status::Error("prefs: cannot write \"" + key + "\": " + *failure_);
    values_[key] = value;
    return Status::Ok();
}

Status MemoryPrefsStore::Erase(const std::string& key) {
    if (failure_) return Status::Error("prefs: cannot delete \"" + key + "\": " + *failure_);
    values_.erase(key);
    return Status::Ok();
}

std::string DefaultDataDir() {
    // Relative values are invalid for these variables and are ignored, as the XDG rules say.
    auto absolute = [](const char* v) { return v && v[0] == '/'; };
    // With XDG_DATA_HOME=data and HOME=/home/a, the relative value is skipped and the result is
    // /home/a/.local/share/keepfire.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); absolute(xdg))
        return (std::filesystem::path(xdg) / "keepfire").string();
    if (const char* home = std::getenv("HOME"); absolute(home))
        return (std::filesystem::path(home) / ".local" / "share" / "keepfire").string();
    return {};
}

}  // namespace engine
