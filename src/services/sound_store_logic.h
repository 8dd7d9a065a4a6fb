// Keeps the sound volumes between runs: the record SoundStore under SoundSettings.StoreName,
// read when the component is created and written at the end of every frame in which the global
// volume was set (SoundEvents.SoundValue: the settings panel's sound switch). The record goes
// straight to the preference store, not through the store's load-all and save-all requests, so
// those keep reporting completion on the frames they always did.
#pragma once

#include "core/store_system.h"
#include "services/sound_system.h"

namespace game {

class SoundStoreLogic : public engine::Component {
    KF_COMPONENT(SoundStoreLogic)
    struct SoundStore {
        KF_RECORD(SoundStore)
        float SoundVolume = 0;
        float MusicVolume = 0;
    };

    // Creation: the settings' defaults, then the stored record when there is one; watches
    // SoundValue to keep the record.
    void Awake() override;
    // Writes the record at the end of a frame in which the volume was set.
    void LateUpdate() override;

    // An empty channel list and the settings' volumes.
    void InitDefaultSettings();
    // No record: the defaults. A record: its volumes, clamped to 0..1.
    void DataByTypeLoaded(const StoredRecord* data);
    void LoadStoreData();
    void SaveStoreData();
    void DataByTypeSaved() {}

private:
    bool _changed = false;
};
BOOST_DESCRIBE_STRUCT(SoundStoreLogic::SoundStore, (), (SoundVolume, MusicVolume))
BOOST_DESCRIBE_STRUCT(SoundStoreLogic, (), ())

}  // namespace game
