#include "levels/level_save_load_logic.h"

#include "castle/castle_system.h"
#include "castle/tower_slots.h"
#include "core/tools.h"
#include "engine/core/log.h"
#include "screens/tutor_ui_system.h"

namespace game {

namespace {
constexpr int kFirstRunBombs = 2;
// Far beyond any real play, and far enough below the int limit that the counters can keep
// growing by one without overflowing.
constexpr int kMaxStored = 1'000'000'000;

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

void InRange(int& v, int min, const std::string& store, const char* name) {
    if (v >= min && v <= kMaxStored) return;
    const int to = v < min ? min : kMaxStored;
    engine::Log::Warn(store + ": stored " + name + " " + std::to_string(v) + " is out of range; using " +
                      std::to_string(to));
    v = to;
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

void LevelSaveLoadLogic::ClampRecord(game::LevelStore& rec, const std::string& store) {
    InRange(rec.LevelNumber, 1, store, "LevelNumber");
    InRange(rec.LevelCount, 0, store, "LevelCount");
    InRange(rec.BlueCastleIndex, 0, store, "BlueCastleIndex");
    InRange(rec.BlueArcherCounter, 0, store, "BlueArcherCounter");
    InRange(rec.BlueBallistaCounter, 0, store, "BlueBallistaCounter");
    InRange(rec.AmountBombs, 0, store, "AmountBombs");
    // TutorStep needs no check here: reading refuses a value that is not a step (it keeps None).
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
    ClampRecord(lv.LevelStore, settings.StoreName);
    const size_t slots = CountTowerSlots(settings.BlueCastles);
    if (std::vector<TowerData>& towers = lv.LevelStore.Towers; towers.size() > MaxStoredTowers(slots)) {
        Tools::KeepDamagedPrefs(settings.StoreName,
                                "holds " + std::to_string(towers.size()) + " towers, far more than the " +
                                    std::to_string(slots) + " tower slots of the blue castle layouts",
                                "its towers are dropped and the blue castle is built from the next layout alone");
        towers.clear();
    }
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
