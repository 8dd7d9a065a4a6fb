// libFuzzer target: the input bytes are a stored record edited outside the game, read the way
// the game reads its saves (Tools::GetDataFromPrefs on an in-memory preference store, the trace
// on): any bytes end in a record or in the text kept aside under "<key>.corrupt" byte for byte,
// never a crash; every trace line dumps as valid JSON; and a record that was read saves and reads
// back with no problem.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/store_system.h"
#include "core/tools.h"
#include "economy/wallet_system.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/services/services.h"
#include "levels/level_store.h"

namespace {

engine::Services* g_services = nullptr;

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

template <class T>
void ReadAsTheGameDoes(const std::string& key, const std::string& text) {
    engine::PrefsStore& prefs = *g_services->prefs;
    for (const std::string& k : prefs.Keys()) Check(static_cast<bool>(prefs.Delete(k)));
    Check(static_cast<bool>(prefs.SetRaw(key, text)));
    bool failed = false;
    std::unique_ptr<game::StoredRecord> rec = game::Tools::GetDataFromPrefs(key, game::Stored<T>(), &failed);
    // Nothing a player had is lost: unreadable text is kept aside exactly as it was.
    if (failed || (rec && prefs.Get(key + ".corrupt"))) Check(prefs.Get(key + ".corrupt") == text);
    if (!rec) return;
    Check(static_cast<bool>(game::Tools::SetDataToPrefs(key, *rec)));
    Check(static_cast<bool>(prefs.Delete(key + ".corrupt")));
    bool again = false;
    Check(game::Tools::GetDataFromPrefs(key, game::Stored<T>(), &again) != nullptr && !again);
    Check(!prefs.Get(key + ".corrupt"));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static engine::Services services = engine::Services::InMemory();
    g_services = &services;
    engine::Services::SetCurrent(&services);
    engine::Log::SetConsoleLevel("off");
    // Parsed back, as a reader of the trace would: a line that is not valid JSON is a fault.
    engine::Trace::SetSink([](const std::string& line) { Check(engine::Json::accept(line)); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    ReadAsTheGameDoes<game::LevelStore>("level_data", text);
    ReadAsTheGameDoes<game::WalletStore>("wallet_data", text);
    return 0;
}
