/*
 * Walks castle layouts and reports to an error sink the identifiers for which CastleSettings has
 * no template. The scene-level function gathers the layouts in use, each paired with a side, and
 * hands them to the layout-level one, which drops nulls and repeats and runs one Checker over the
 * rest. The side matters only for unit groups, which have a separate template list for blue and
 * red. Nothing is changed or stopped here: a missing template only adds an error, and the walk
 * goes on, so one run can report many.
 */
#include "castle/castle_template_check.h"

#include <set>
#include <string>

#include "levels/levels_system.h"

namespace game {

namespace {

// Empty references in the list are passed over, so a hole in the settings never counts as a match.
template <class T>
bool HasId(const std::vector<engine::Ref<T>>& list, int id) {
    for (const auto& r : list)
        if (const T* t = r.get(); t && t->ID == id) return true;
    return false;
}

// Builds the hint at the end of an error: templates 1, 2 and 5 give "1, 2, 5", and a list with no
// usable entry gives "none".
template <class T>
std::string Ids(const std::vector<engine::Ref<T>>& list) {
    std::string out;
    for (const auto& r : list)
        if (const T* t = r.get()) out += (out.empty() ? "" : ", ") + std::to_string(t->ID);
    return out.empty() ? "none" : out;
}

class Checker {
public:
    Checker(const CastleSettings& s, engine::ErrorSink& e) : s_(s), e_(e) {}

    template <class T>
    void Id(const CastlePreset& layout, const std::string& ptr, int id, const char* kind,
            const std::vector<engine::Ref<T>>& list, const char* listName) {
        // An identifier below 1 means "none" and passes, so callers may hand over optional fields
        // such as UnitID unchecked.
        if (id < 1 || HasId(list, id)) return;
        const std::string where = s_.assetPath.empty() ? "" : " (" + s_.assetPath + ")";
        e_.Add(layout.assetPath.empty() ? std::string("CastlePreset") : layout.assetPath, ptr,
               std::string("no ") + kind + " template with ID " + std::to_string(id) + ": add one to CastleSettings." +
                   listName + where + " or use one of its IDs (" + Ids(list) + ")");
    }

    void Layout(const CastlePreset& l, UnitSide side) {
        // Any side but Blue, None included, is checked against the red unit groups.
        const bool blue = side == UnitSide::Blue;
        const auto& units = blue ? s_.BlueUnits : s_.RedUnits;
        const char* unitList = blue ? "BlueUnits" : "RedUnits";
        const char* unitKind = blue ? "blue unit group" : "red unit group";
        for (size_t i = 0; i < l.Towers.size(); ++i) {
            const TowerData& t = l.Towers[i];
            const std::string p = "/fields/Towers/" + std::to_string(i);
            if (t.TowerID < 1) continue;  // no tower: the rest of the entry is never read
            Id(l, p + "/TowerID", t.TowerID, "tower", s_.Towers, "Towers");
            // Without a room the entry's UnitID is not checked either.
            if (t.RoomID < 1) continue;
            Id(l, p + "/RoomID", t.RoomID, "room", s_.Rooms, "Rooms");
            Id(l, p + "/UnitID", t.UnitID, unitKind, units, unitList);
        }
        for (size_t i = 0; i < l.AirBalloon.size(); ++i) {
            const AirBalloonData& b = l.AirBalloon[i];
            const std::string p = "/fields/AirBalloon/" + std::to_string(i);
            if (b.AirBalloonID < 1) continue;
            Id(l, p + "/AirBalloonID", b.AirBalloonID, "balloon", s_.AirBalloons, "AirBalloons");
            Id(l, p + "/UnitID", b.UnitID, unitKind, units, unitList);
        }
        for (size_t i = 0; i < l.Bonus.size(); ++i)
            Id(l, "/fields/Bonus/" + std::to_string(i) + "/BonusID", l.Bonus[i].BonusID, "bonus", s_.Bonuses, "Bonuses");
    }

private:
    // Both are held by reference, so the settings and the sink must outlive the checker.
    const CastleSettings& s_;
    engine::ErrorSink& e_;
};

const engine::GameObject& RootOf(const engine::GameObject& g) {
    const engine::GameObject* r = &g;
    while (r->transform().parent()) r = &r->transform().parent()->gameObject();
    return *r;
}

}  // namespace

void CheckCastleTemplates(const CastleSettings& settings, const std::vector<CastleLayoutUse>& layouts,
                          engine::ErrorSink& errors) {
    Checker check(settings, errors);
    // Keyed by layout and side together: a layout used for both sides is walked twice, once
    // against each unit list.
    std::set<std::pair<const CastlePreset*, UnitSide>> seen;
    for (const CastleLayoutUse& u : layouts)
        if (u.layout && seen.insert({u.layout, u.side}).second) check.Layout(*u.layout, u.side);
}

void CheckCastleSystemTemplates(const CastleSystem& castle, engine::ErrorSink& errors) {
    if (!castle.settings) return;  // nothing to build from: the castle build says so at run time
    std::vector<CastleLayoutUse> uses;
    for (const auto& obj : {castle.data.BlueCastle, castle.data.RedCastle})
        if (const CastleObject* o = obj.get(); o && o->Preset) uses.push_back({o->Preset.get(), o->Preset->Side});
    // The level settings sit on another singleton of the scene, beside this one under the
    // systems object; a scene that keeps them elsewhere gets its castles' own presets checked.
    const engine::GameObject& root = RootOf(castle.gameObject());
    const LevelsSystem* levels = root.GetComponentInChildren<LevelsSystem>(true);
    if (levels && levels->settings) {
        // Taken as Blue whatever the layout's own Side says; a null entry is dropped later by
        // CheckCastleTemplates.
        for (const auto& l : levels->settings->BlueCastles) uses.push_back({l.get(), UnitSide::Blue});
        // The null tests are needed here because the side is read from the layout itself.
        for (const auto& level : levels->settings->Levels)
            if (level && level->CastleRed) uses.push_back({level->CastleRed.get(), level->CastleRed->Side});
    }
    CheckCastleTemplates(*castle.settings, uses, errors);
}

}  // namespace game
