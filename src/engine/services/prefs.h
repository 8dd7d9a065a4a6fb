// The preference store: string values under string keys. Holds the player's progress, so every
// write goes through to storage at once and a failure is reported to the caller, never dropped.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/status.h"

namespace engine {

class PrefsStore {
public:
    virtual ~PrefsStore() = default;

    virtual std::optional<std::string> Get(const std::string& key) const = 0;
    // Keys and values must be valid UTF-8 and keys non-empty. Emits a `prefs` trace line
    // (key, value) after each successful write.
    Status Set(const std::string& key, const std::string& value);
    // Stores `value` byte for byte even when it is not valid UTF-8: the text of a damaged record
    // kept aside, which must not lose a byte the player had. The trace line shows the value with
    // the invalid bytes replaced.
    Status SetRaw(const std::string& key, const std::string& value);
    // Deleting an absent key succeeds.
    Status Delete(const std::string& key);
    // All keys in ascending byte order.
    virtual std::vector<std::string> Keys() const = 0;

    // Whether the player's progress is being kept: true from a failed write until the next
    // write that succeeds. The app shows it (`play`) and turns it into the exit status (`run`).
    bool savesFailing() const { return savesFailing_; }
    // Writes that failed since the store was opened, and the message of the last one.
    int64_t failedWrites() const { return failedWrites_; }
    const std::string& lastWriteError() const { return lastWriteError_; }
    // Writes (Set, SetRaw, Delete) that succeeded since the store was opened: a host that
    // copies the data folder to lasting storage (the browser's) copies it when this changes.
    int64_t writes() const { return writes_; }

protected:
    virtual Status Write(const std::string& key, const std::string& value) = 0;
    virtual Status Erase(const std::string& key) = 0;

private:
    Status Noted(Status s);
    bool savesFailing_ = false;
    int64_t failedWrites_ = 0;
    int64_t writes_ = 0;
    std::string lastWriteError_;
};

// Kept in memory only; for tests. Writes can be made to fail so that callers' failure paths can
// be exercised.
class MemoryPrefsStore final : public PrefsStore {
public:
    std::optional<std::string> Get(const std::string& key) const override;
    std::vector<std::string> Keys() const override;
    // While set, every Set and Delete fails with this message and changes nothing.
    void FailWrites(std::string message = "simulated write failure");
    void StopFailing();

protected:
    Status Write(const std::string& key, const std::string& value) override;
    Status Erase(const std::string& key) override;

private:
    std::map<std::string, std::string> values_;
    std::optional<std::string> failure_;
};

// `prefs.db` in a data directory: one row per key, WAL journal, every write a durable commit.
class SqlitePrefsStore final : public PrefsStore {
public:
    static constexpr const char* kFileName = "prefs.db";

    struct Opened {
        std::unique_ptr<SqlitePrefsStore> store;  // null on failure
        Status status;
    };
    // Creates the directory and a new database when missing. A file that is not a valid
    // preferences database, or that cannot be opened for writing, is reported as an error and
    // left exactly as it was: it may hold a player's progress.
    // How long a write waits for another program that holds the write lock (the prefs tool
    // beside a running game) before it fails: long enough for a tool's single write, short
    // enough that a frame's save does not stall the game for long.
    static constexpr int kBusyTimeoutMs = 2000;
    // `busyTimeoutMs`: see kBusyTimeoutMs (tests that lock the database use a few ms).
    static Opened Open(const std::filesystem::path& dataDir, int busyTimeoutMs = kBusyTimeoutMs);

    ~SqlitePrefsStore() override;
    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

    // A read failure (I/O error, database damaged while open) is logged and reads as absent.
    std::optional<std::string> Get(const std::string& key) const override;
    std::vector<std::string> Keys() const override;
    const std::filesystem::path& FilePath() const;

protected:
    Status Write(const std::string& key, const std::string& value) override;
    Status Erase(const std::string& key) override;

private:
    struct Impl;
    explicit SqlitePrefsStore(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// `$XDG_DATA_HOME/keepfire`, else `$HOME/.local/share/keepfire`; empty when neither variable
// gives an absolute path (the caller then needs an explicit data directory).
std::string DefaultDataDir();

}  // namespace engine
