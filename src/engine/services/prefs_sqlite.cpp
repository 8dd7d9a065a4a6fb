// SQLite backend of the preference store.
//
// The database is recognised by its application id and checked (quick_check, schema) before
// anything is written: a file that fails is reported and never recreated, because it may be the
// only copy of a player's progress. Each Set is its own transaction in WAL mode with
// synchronous=FULL, so a write that returned ok survives a crash of the process or the machine.
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <cstdint>

#include "engine/core/log.h"
#include "engine/services/prefs.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

constexpr int64_t kApplicationId = 0x4B465052;  // "KFPR"
constexpr int64_t kFormatVersion = 1;

struct StmtDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtDeleter>;

// Leaves a shared prepared statement ready for its next use, whatever path the caller takes.
class StmtUse {
public:
    explicit StmtUse(sqlite3_stmt* s) : s_(s) {}
    ~StmtUse() {
        sqlite3_reset(s_);
        sqlite3_clear_bindings(s_);
    }
    StmtUse(const StmtUse&) = delete;
    StmtUse& operator=(const StmtUse&) = delete;
    sqlite3_stmt* get() const { return s_; }

private:
    sqlite3_stmt* s_;
};

// Binds text without copying: the caller's string outlives the statement use.
int BindText(sqlite3_stmt* s, int index, const std::string& text) {
    if (text.size() > static_cast<size_t>(INT_MAX)) return SQLITE_TOOBIG;
    return sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

std::string ColumnText(sqlite3_stmt* s, int col) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, col))) : std::string();
}

// Runs a statement that yields at most one row and returns its first column as text.
std::optional<std::string> QueryText(sqlite3* db, const char* sql, std::string& error) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        return std::nullopt;
    }
    Stmt s(raw);
    const int rc = sqlite3_step(raw);
    if (rc == SQLITE_ROW) return ColumnText(raw, 0);
    if (rc == SQLITE_DONE) return std::string();
    error = sqlite3_errmsg(db);
    return std::nullopt;
}

std::optional<int64_t> QueryInt(sqlite3* db, const char* sql, std::string& error) {
    auto text = QueryText(db, sql, error);
    if (!text) return std::nullopt;
    return text->empty() ? 0 : std::stoll(*text);
}

// The table the store writes: `prefs` with `key` (its primary key, which the write's upsert
// needs) and `value`, and no trigger or view in the file, which could turn a write into something
// else while it still reports success.
bool HasPrefsTable(sqlite3* db, std::string& error) {
    auto others = QueryInt(db, "SELECT count(*) FROM sqlite_master WHERE type IN ('trigger', 'view')", error);
    if (!others || *others != 0) return false;
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name, pk FROM pragma_table_info('prefs')", -1, &raw, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        return false;
    }
    Stmt s(raw);
    std::vector<std::string> columns;
    while (sqlite3_step(raw) == SQLITE_ROW) columns.push_back(ColumnText(raw, 0) + ":" + ColumnText(raw, 1));
    return columns == std::vector<std::string>{"key:1", "value:0"};
}

// The data folder and the database hold the player's progress and nothing another user needs:
// owner-only, whatever the umask says.
constexpr mode_t kDirMode = 0700;
constexpr mode_t kFileMode = 0600;

// Creates the missing directories of `dir`, each owner-only; existing ones are left as they are.
Status CreatePrivateDirs(const fs::path& dir) {
    std::vector<fs::path> missing;
    std::error_code ec;
    for (fs::path p = dir; !p.empty() && !fs::exists(fs::symlink_status(p, ec)); p = p.parent_path()) {
        missing.push_back(p);
        if (p == p.parent_path()) break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (::mkdir(it->c_str(), kDirMode) != 0 && errno != EEXIST)
            return Status::Error("prefs: cannot create data directory " + it->string() + ": " + std::strerror(errno));
        ::chmod(it->c_str(), kDirMode);  // mkdir applied the umask
    }
    return Status::Ok();
}

// A new database file, owner-only (SQLite would create it by the umask; its journal files take
// the database's mode).
Status CreatePrivateFile(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kFileMode);
    if (fd < 0) {
        if (errno == EEXIST) return Status::Ok();  // created meanwhile: opened as it is
        return Status::Error("prefs: cannot create " + file.string() + ": " + std::strerror(errno));
    }
    ::fchmod(fd, kFileMode);
    ::close(fd);
    return Status::Ok();
}

}  // namespace

struct SqlitePrefsStore::Impl {
    fs::path path;
    sqlite3* db = nullptr;
    Stmt get, set, erase, keys;

    ~Impl() {
        get.reset();
        set.reset();
        erase.reset();
        keys.reset();
        sqlite3_close(db);
    }

    std::string Where() const { return path.string(); }
    std::string LastError() const { return sqlite3_errmsg(db); }
    // The connection's message when it belongs to `rc`, else the generic text of the code.
    std::string Describe(int rc) const {
        return (sqlite3_errcode(db) & 0xFF) == (rc & 0xFF) ? LastError() : sqlite3_errstr(rc);
    }

    Status Prepare(Stmt& out, const char* sql) {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK)
            return Status::Error("prefs: " + Where() + ": " + LastError());
        out.reset(raw);
        return Status::Ok();
    }

    // Read-only checks: whether the file is a new, empty database or a valid prefs database.
    Status Inspect(bool& fresh) {
        std::string err;
        auto integrity = QueryText(db, "PRAGMA quick_check", err);
        if (!integrity) return Status::Error("prefs: cannot read " + Where() + ": " + err);
        if (*integrity != "ok")
            return Status::Error("prefs: " + Where() + " is damaged (" + *integrity + ")");
        auto objects = QueryInt(db, "SELECT count(*) FROM sqlite_master", err);
        auto appId = objects ? QueryInt(db, "PRAGMA application_id", err) : std::nullopt;
        auto version = appId ? QueryInt(db, "PRAGMA user_version", err) : std::nullopt;
        if (!version) return Status::Error("prefs: cannot read " + Where() + ": " + err);
        fresh = *objects == 0 && *appId == 0;
        if (fresh) return Status::Ok();
        if (*appId != kApplicationId)
            return Status::Error("prefs: " + Where() + " is not a preferences database");
        if (*version > kFormatVersion)
            return Status::Error("prefs: " + Where() + " was written by a newer version (format " +
                                 std::to_string(*version) + ")");
        if (!HasPrefsTable(db, err))
            return Status::Error("prefs: " + Where() + " has no valid prefs table" +
                                 (err.empty() ? "" : ": " + err));
        return Status::Ok();
    }

    Status Configure(bool fresh) {
        if (sqlite3_db_readonly(db, "main") == 1)
            return Status::Error("prefs: " + Where() + " is read-only");
        std::string err;
#ifdef __EMSCRIPTEN__
        // The page's file system has no shared memory for the log's index: one connection
        // holds the database and keeps the index in its own memory (SQLite's rule for a
        // write-ahead log without shared memory).
        if (sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK)
            return Status::Error("prefs: " + Where() + ": " + LastError());
#endif
        auto mode = QueryText(db, "PRAGMA journal_mode=WAL", err);
        if (!mode || *mode != "wal")
            return Status::Error("prefs: cannot use a write-ahead log for " + Where() +
                                 (err.empty() ? "" : ": " + err));
        if (sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) != SQLITE_OK)
            return Status::Error("prefs: " + Where() + ": " + LastError());
        if (!fresh) return Status::Ok();
        const std::string create =
            "BEGIN IMMEDIATE;"
            "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)"
            " WITHOUT ROWID;"
            "PRAGMA application_id=" + std::to_string(kApplicationId) + ";"
            "PRAGMA user_version=" + std::to_string(kFormatVersion) + ";"
            "COMMIT;";
        if (sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            Status s = Status::Error("prefs: cannot create " + Where() + ": " + LastError());
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return s;
        }
        return Status::Ok();
    }
};

SqlitePrefsStore::Opened SqlitePrefsStore::Open(const fs::path& dataDir, int busyTimeoutMs) {
    auto fail = [](std::string msg) { return Opened{nullptr, Status::Error(std::move(msg))}; };
    if (dataDir.empty()) return fail("prefs: no data directory given");
    std::error_code ec;
    if (Status s = CreatePrivateDirs(dataDir); !s) return fail(s.error);
    if (!fs::is_directory(dataDir, ec)) return fail("prefs: " + dataDir.string() + " is not a directory");

    auto impl = std::make_unique<Impl>();
    impl->path = dataDir / kFileName;
    if (fs::exists(fs::symlink_status(impl->path, ec))) {
        if (!fs::is_regular_file(impl->path, ec)) return fail("prefs: " + impl->Where() + " is not a regular file");
    } else if (Status s = CreatePrivateFile(impl->path); !s) {
        return fail(s.error);
    }
    const int rc = sqlite3_open_v2(impl->Where().c_str(), &impl->db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK)
        return fail("prefs: cannot open " + impl->Where() + ": " +
                    (impl->db ? impl->LastError() : sqlite3_errstr(rc)));
    // Another process (the prefs tool beside a running game) may hold the write lock briefly.
    sqlite3_busy_timeout(impl->db, busyTimeoutMs < 0 ? 0 : busyTimeoutMs);

    bool fresh = false;
    if (Status s = impl->Inspect(fresh); !s) return fail(s.error + " (the file is left as it is)");
    if (Status s = impl->Configure(fresh); !s) return fail(s.error);
    for (auto [stmt, sql] : {std::pair{&impl->get, "SELECT value FROM prefs WHERE key = ?1"},
                             {&impl->set, "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                                          "ON CONFLICT(key) DO UPDATE SET value = excluded.value"},
                             {&impl->erase, "DELETE FROM prefs WHERE key = ?1"},
                             {&impl->keys, "SELECT key FROM prefs ORDER BY key"}})
        if (Status s = impl->Prepare(*stmt, sql); !s) return fail(s.error);
    return Opened{std::unique_ptr<SqlitePrefsStore>(new SqlitePrefsStore(std::move(impl))), Status::Ok()};
}

SqlitePrefsStore::SqlitePrefsStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SqlitePrefsStore::~SqlitePrefsStore() = default;

const fs::path& SqlitePrefsStore::FilePath() const { return impl_->path; }

std::optional<std::string> SqlitePrefsStore::Get(const std::string& key) const {
    StmtUse use(impl_->get.get());
    int rc = BindText(use.get(), 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(use.get());
    if (rc == SQLITE_ROW) return ColumnText(use.get(), 0);
    if (rc != SQLITE_DONE)
        Log::Error("prefs: cannot read \"" + key + "\" from " + impl_->Where() + ": " + impl_->Describe(rc));
    return std::nullopt;
}

std::vector<std::string> SqlitePrefsStore::Keys() const {
    StmtUse use(impl_->keys.get());
    std::vector<std::string> keys;
    int rc;
    while ((rc = sqlite3_step(use.get())) == SQLITE_ROW) keys.push_back(ColumnText(use.get(), 0));
    if (rc != SQLITE_DONE)
        Log::Error("prefs: cannot list keys of " + impl_->Where() + ": " + impl_->LastError());
    return keys;
}

Status SqlitePrefsStore::Write(const std::string& key, const std::string& value) {
    StmtUse use(impl_->set.get());
    int rc = BindText(use.get(), 1, key);
    if (rc == SQLITE_OK) rc = BindText(use.get(), 2, value);
    if (rc == SQLITE_OK) rc = sqlite3_step(use.get());
    if (rc != SQLITE_DONE)
        return Status::Error("prefs: cannot write \"" + key + "\" to " + impl_->Where() + ": " +
                             impl_->Describe(rc));
    return Status::Ok();
}

Status SqlitePrefsStore::Erase(const std::string& key) {
    StmtUse use(impl_->erase.get());
    int rc = BindText(use.get(), 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(use.get());
    if (rc != SQLITE_DONE)
        return Status::Error("prefs: cannot delete \"" + key + "\" from " + impl_->Where() + ": " +
                             impl_->Describe(rc));
    return Status::Ok();
}

}  // namespace engine
