// Stored records read from a hand-edited or corrupt save: lenient reading never crashes, and
// whatever it accepts writes back as JSON that reads again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "economy/wallet_system.h"
#include "engine/core/reflect.h"
#include "levels/level_store.h"

namespace {
template <class T>
void RoundTrip(const std::string& text) {
    auto rec = engine::RecordFromJson<T>(text);
    if (!rec) return;
    std::string again = engine::RecordToJson(*rec);
    if (!engine::RecordFromJson<T>(again)) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    RoundTrip<game::LevelStore>(text);
    RoundTrip<game::WalletStore>(text);
    return 0;
}
