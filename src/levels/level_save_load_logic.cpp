#include "levels/level_save_load_logic.h"

#include "castle/castle_system.h"
#include "core/tools.h"
#include "engine/core/log.h"
#include "levels/level_store_rules.h"
#include "screens/tutor_ui_system.h"

namespace game {

namespace {
constexpr int kFirstRunBombs = 2;

// The members the record and LevelsData hold under the same names, each pair handed to copy(record
// member, data member): the one list both directions of the copy use.
template <class Rec, class Data, class Copy>
void SharedMembers(Rec& rec, Data& lv, Copy copy) {
    copy(rec.LevelNumber, lv.LevelNumber);
    copy(rec.LevelCount, lv.LevelCount);
    copy(rec.BlueCastleIndex, lv.BlueCastleIndex);
    copy(rec.BlueArcherCounter, lv.BlueArcherCounter);
    copy(rec.BlueBallistaCounter, lv.BlueBallistaCounter);
    copy(rec.UsedUnits, lv.UsedUnits);
}

template <class T>
void AddIds(const std::vector<engine::Ref<T>>& list, std::set<int>& out) {
    for (const auto& r : list)
        if (const T* t = r.get()) out.insert(t->ID);
}

// What the castle settings define now: the kinds a stored record may name.
StoredKinds KindsInSettings() {
    StoredKinds k;
    const CastleSettings& s = CastleSystem::Settings();
    AddIds(s.Towers, k.towers);
    AddIds(s.Rooms, k.rooms);
    AddIds(s.BlueUnits, k.blueUnits);
    AddIds(s.BlueUnits, k.units);
    AddIds(s.RedUnits, k.units);
    return k;
}
}  // namespace

void LevelSaveLoadLogic::Awake() {
    StoreSystem::Events().StoreDataLoad += [this] { StoreDataLoad(); };
    StoreSystem::Events().StoreDataSave += [this] { SaveStoreData(); };
}

void LevelSaveLoadLogic::StoreDataLoad() {
    auto& slot = StoreSystem::Events().LoadDataByType;
    if (!slot.HasSubscribers()) return;
    slot.Raise(Stored<game::LevelStore>(), LevelsSystem::Settings().StoreName,
               [this](const StoredRecord* r) { DataByTypeLoaded(r); });
}

void LevelSaveLoadLogic::ClampRecord(game::LevelStore& rec, const std::string& storeName) {
    ReportStoredFixes(storeName, FixLevelStore(rec, KindsInSettings()));
}

void LevelSaveLoadLogic::DataByTypeLoaded(const StoredRecord* data) {
    const game::LevelStore* rec = Stored<game::LevelStore>::From(data);
    const LevelsSettings& settings = LevelsSystem::Settings();
    LevelsData& lv = LevelsSystem::Data();
    if (!rec || settings.ClearSavedData) {
        lv.LevelStore = game::LevelStore{};
        lv.LevelNumber = 1;
        lv.UsedUnits.clear();
        CastleSystem::Data().AmountBombs = kFirstRunBombs;
        TutorUISystem::Data().TutorStep = TutorStep::None;
        return;
    }
    lv.LevelStore = *rec;
    // A list far past the layouts goes first, whole: checked entry by entry it would log each.
    const size_t slots = CountTowerSlots(settings.BlueCastles);
    if (std::vector<TowerData>& towers = lv.LevelStore.Towers; towers.size() > MaxStoredTowers(slots)) {
        Tools::KeepDamagedPrefs(settings.StoreName,
                                "holds " + std::to_string(towers.size()) + " towers, far more than the " +
                                    std::to_string(slots) + " tower slots of the blue castle layouts",
                                "its towers are dropped and the blue castle is built from the next layout alone");
        towers.clear();
    }
    ClampRecord(lv.LevelStore, settings.StoreName);
    const game::LevelStore& r = lv.LevelStore;
    SharedMembers(r, lv, [](const auto& from, auto& to) { to = from; });
    CastleSystem::Data().AmountBombs = r.AmountBombs;
    TutorUISystem::Data().TutorStep = r.TutorStep;
}

game::LevelStore LevelSaveLoadLogic::BuildRecord() {
    const LevelsData& lv = LevelsSystem::Data();
    game::LevelStore rec;
    SharedMembers(rec, lv, [](auto& to, const auto& from) { to = from; });
    const CastleData& castles = CastleSystem::Data();
    rec.AmountBombs = castles.AmountBombs;
    // The working tower list: the merge board writes it here and into the blue castle's preset
    // at once, so it is the same before the first build too (when the blue preset is still the
    // authored layout, whose towers are not the player's).
    rec.Towers = lv.LevelStore.Towers;
    rec.TutorStep = TutorUISystem::Data().TutorStep;
    return rec;
}

void LevelSaveLoadLogic::SaveStoreData() {
    auto& slot = StoreSystem::Events().SaveDataByType;
    if (!slot.HasSubscribers()) return;
    slot.Raise(Stored<game::LevelStore>(BuildRecord()), LevelsSystem::Settings().StoreName,
               [this] { DataByTypeSaved(); });
}

}  // namespace game
