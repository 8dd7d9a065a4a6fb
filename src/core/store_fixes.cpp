/*
 * Brings stored numbers into range while listing each change, then logs the list and has the
 * stored text kept aside if progress was dropped.
 */
#include "core/store_fixes.h"

#include "core/tools.h"
#include "engine/core/log.h"

namespace game {

void ClampStored(int& v, int min, int max, const std::string& member, std::vector<StoredFix>& fixes) {
    if (v >= min && v <= max) return;
    const int to = v < min ? min : max;
    // Built before v is overwritten, so the text shows the stored number. The false means a clamp
    // alone is logged without keeping a copy.
    fixes.push_back({member, std::to_string(v) + " is out of range; using " + std::to_string(to), false});
    v = to;
}

void ReportStoredFixes(const std::string& key, const std::vector<StoredFix>& fixes) {
    size_t lost = 0;
    for (const StoredFix& f : fixes) {
        engine::Log::Warn(key + ": stored " + f.member + " " + f.what);
        if (f.lost) ++lost;
    }
    if (lost)
        Tools::KeepDamagedPrefs(key,
                                "names " + std::to_string(lost) + " entr" + (lost == 1 ? "y" : "ies") +
                                    " the game cannot build (logged above)",
                                "those entries are left out");
}

}  // namespace game
