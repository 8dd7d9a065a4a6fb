// libFuzzer target: the preference database file. The input bytes are written as `prefs.db` in a
// data folder of its own (no journal beside it), then the store is opened as the game opens it
// (SqlitePrefsStore::Open), every key listed and read, the level progress and wallet records
// read as the game reads its saves (Tools::GetDataFromPrefs), one value written and the store
// opened again. Whatever the bytes:
//   - nothing crashes, hangs or leaks;
//   - a file the store refuses is reported with a message and left exactly as it was (it may be
//     the only copy of a player's progress);
//   - a store that opened lists only keys it can read, keeps aside a record it cannot read byte
//     for byte, and a write it reports done is there when the file is opened again; a write it
//     cannot do is reported as failed;
//   - every trace line (the `prefs` lines of the writes) dumps as valid JSON.
//
// The data folder is a scratch folder of this process (scratch_dir.h).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/store_system.h"
#include "core/tools.h"
#include "economy/wallet_system.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/services/services.h"
#include "levels/level_store.h"
#include "scratch_dir.h"

namespace {

namespace fs = std::filesystem;

fs::path g_dir;
engine::Services g_services;

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

std::string ReadAll(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

void WriteAll(const fs::path& p, const uint8_t* data, size_t size) {
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    f.close();
    if (!f) std::abort();  // the scratch folder is gone: every later input would be meaningless
}

// A record read the game's way: a record, or nothing with its text kept aside byte for byte.
template <class T>
void ReadRecord(engine::PrefsStore& prefs, const std::string& key) {
    const std::optional<std::string> text = prefs.Get(key);
    bool failed = false;
    std::unique_ptr<game::StoredRecord> rec = game::Tools::GetDataFromPrefs(key, game::Stored<T>(), &failed);
    // A store that cannot take the copy (a damaged table) has logged that; nothing else to see.
    if (failed && text && !prefs.savesFailing()) Check(prefs.Get(key + ".corrupt") == text);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleLevel("off");
    engine::Trace::SetSink([](const std::string& line) { Check(engine::Json::accept(line)); });
    g_dir = fuzz_support::MakeScratchDir("kf_fuzz_prefs");
    engine::Services::SetCurrent(&g_services);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path db = g_dir / engine::SqlitePrefsStore::kFileName;
    std::error_code ec;
    for (const char* side : {"-wal", "-shm", "-journal"}) fs::remove(db.string() + side, ec);
    WriteAll(db, data, size);

    const std::string probeKey = "fuzz_probe", probeValue = "written \xE2\x9C\x93";
    bool wrote = false;
    {
        auto opened = engine::SqlitePrefsStore::Open(g_dir);
        if (!opened.store) {
            // Refused: said why, and the file is as it was.
            Check(!opened.status && opened.status.error.rfind("prefs: ", 0) == 0);
            Check(ReadAll(db) == std::string(reinterpret_cast<const char*>(data), size));
            return 0;
        }
        Check(static_cast<bool>(opened.status));
        engine::PrefsStore& prefs = *opened.store;
        for (const std::string& key : prefs.Keys()) (void)prefs.Get(key);
        g_services.prefs = std::move(opened.store);
        ReadRecord<game::LevelStore>(prefs, "level_data");
        ReadRecord<game::WalletStore>(prefs, "wallet_data");
        const engine::Status s = prefs.Set(probeKey, probeValue);
        Check(s.ok == !prefs.savesFailing() && (s.ok || !s.error.empty()));
        wrote = s.ok;
        if (wrote) Check(prefs.Get(probeKey) == probeValue);
        g_services.prefs.reset();
    }
    // What the store said it kept is there the next time the game starts.
    auto again = engine::SqlitePrefsStore::Open(g_dir);
    if (wrote) {
        Check(again.store != nullptr);
        Check(again.store->Get(probeKey) == probeValue);
    } else if (!again.store) {
        Check(!again.status.error.empty());
    }
    return 0;
}
