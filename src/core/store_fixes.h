// Values of a read stored record that the game cannot use (a hand edit, a save from another
// version): each is brought to what the game can use by its record's own rules, and every change
// is said, naming the record's key and the member.
#pragma once

#include <string>
#include <vector>

namespace game {

// One change made to a read record: the member as a path ("Towers[2].RoomID"), what it held and
// what was done ("-5 is out of range; using 0"). `lost`: part of the player's progress was
// dropped, so the text as stored is worth keeping aside.
struct StoredFix {
    std::string member;
    std::string what;
    bool lost = false;
};

// Keeps `v` within [min, max]; when it is not, moves it to the nearer bound and records the fix.
void ClampStored(int& v, int min, int max, const std::string& member, std::vector<StoredFix>& fixes);

// One warning per fix ("<key>: stored <member> <what>"); when a fix lost progress, the stored
// text is also kept aside (Tools::KeepDamagedPrefs) before the next save replaces it.
void ReportStoredFixes(const std::string& key, const std::vector<StoredFix>& fixes);

}  // namespace game
