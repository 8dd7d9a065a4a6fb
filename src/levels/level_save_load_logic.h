// Keeps the player's level progress between runs as the record LevelStore under
// LevelsSettings.StoreName, answering the store's load-all and save-all requests.
#pragma once

#include "core/store_system.h"
#include "levels/levels_system.h"

namespace game {

class LevelSaveLoadLogic : public engine::Component {
    KF_COMPONENT(LevelSaveLoadLogic)
    // Creation: answers StoreDataLoad and StoreDataSave.
    void Awake() override;

    void StoreDataLoad();
    // No record (first run or unreadable text) or ClearSavedData: the first-run values. Else the
    // record, brought within the rules of level_store_rules.h (every change logged, and the text
    // kept aside when towers were lost).
    void DataByTypeLoaded(const StoredRecord* data);
    void SaveStoreData();
    void DataByTypeSaved() {}

    // The record built from the level data, the bombs, the blue castle's towers and the
    // tutorial step.
    static game::LevelStore BuildRecord();
    // Brings a read record within what the game can use (FixLevelStore with the kinds of the
    // castle settings); logs every value it changes.
    static void ClampRecord(game::LevelStore& rec, const std::string& storeName);
};
BOOST_DESCRIBE_STRUCT(LevelSaveLoadLogic, (), ())

}  // namespace game
