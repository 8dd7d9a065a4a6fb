#include "levels/level_save_load_logic.h"

#include "castle/castle_system.h"
#include "engine/core/log.h"
#include "screens/tutor_ui_system.h"

namespace game {

namespace {
constexpr int kFirstRunBombs = 2;
// Far beyond any real play, and far enough below the int limit that the counters can keep
// growing by one without overflowing.
constexpr int kMaxStored = 1'000'000'000;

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
    const int step = static_cast<int>(rec.TutorStep);
    if (step < 0 || step > static_cast<int>(TutorStep::Complete)) {
        const TutorStep to = step < 0 ? TutorStep::None : TutorStep::Complete;
        engine::Log::Warn(store + ": stored TutorStep " + std::to_string(step) + " is out of range; using " +
                          std::to_string(static_cast<int>(to)));
        rec.TutorStep = to;
    }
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
    const game::LevelStore& r = lv.LevelStore;
    lv.LevelNumber = r.LevelNumber;
    lv.LevelCount = r.LevelCount;
    lv.BlueCastleIndex = r.BlueCastleIndex;
    lv.BlueArcherCounter = r.BlueArcherCounter;
    lv.BlueBallistaCounter = r.BlueBallistaCounter;
    lv.UsedUnits = r.UsedUnits;
    CastleSystem::Data().AmountBombs = r.AmountBombs;
    TutorUISystem::Data().TutorStep = r.TutorStep;
}

game::LevelStore LevelSaveLoadLogic::BuildRecord() {
    const LevelsData& lv = LevelsSystem::Data();
    game::LevelStore rec;
    rec.LevelNumber = lv.LevelNumber;
    rec.LevelCount = lv.LevelCount;
    rec.BlueCastleIndex = lv.BlueCastleIndex;
    rec.BlueArcherCounter = lv.BlueArcherCounter;
    rec.BlueBallistaCounter = lv.BlueBallistaCounter;
    rec.UsedUnits = lv.UsedUnits;
    const CastleData& castles = CastleSystem::Data();
    rec.AmountBombs = castles.AmountBombs;
    // The blue castle's preset holds the towers as last built or rearranged; before the first
    // build (or without a blue castle) the working list read from the store is what there is.
    const CastleObject* blue = castles.BlueCastle.get();
    if (blue && blue->Preset) rec.Towers = blue->Preset->Towers;
    else rec.Towers = lv.LevelStore.Towers;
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
