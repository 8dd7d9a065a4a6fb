// Keeps the vibration on/off value between runs: the record VibrationStore under
// VibrationSettings.StoreName, read when the component is created and written at the end of
// every frame in which vibration was switched (VibrationOn / VibrationOff: the settings panel).
// Like the sound record it goes straight to the preference store, outside the store's load-all
// and save-all requests.
#pragma once

#include "core/store_system.h"
#include "services/vibration_system.h"

namespace game {

class VibrationStoreLogic : public engine::Component {
    KF_COMPONENT(VibrationStoreLogic)
    struct VibrationStore {
        KF_RECORD(VibrationStore)
        float Volume = 0;
    };

    // Creation: the settings' value, then the stored record when there is one; watches
    // VibrationOn and VibrationOff to keep the record.
    void Awake() override;
    // Writes the record at the end of a frame in which vibration was switched.
    void LateUpdate() override;

    void InitDefaultSettings();  // CurrentVibrationVolume = VibrationSettings.Volume
    // No record: the default. A record: its Volume (0 turns vibration off).
    void DataByTypeLoaded(const StoredRecord* data);
    void LoadStoreData();
    void SaveStoreData();
    void DataByTypeSaved() {}

private:
    bool _changed = false;
};
BOOST_DESCRIBE_STRUCT(VibrationStoreLogic::VibrationStore, (), (Volume))
BOOST_DESCRIBE_STRUCT(VibrationStoreLogic, (), ())

}  // namespace game
