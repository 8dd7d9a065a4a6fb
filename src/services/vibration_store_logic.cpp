/*
 * Loads the vibration volume into the shared data at creation and writes it back after a switch.
 * The event handlers only raise a flag; LateUpdate turns it into a single save, however many
 * switches the frame had.
 */
#include "services/vibration_store_logic.h"

#include "core/tools.h"

namespace game {

void VibrationStoreLogic::Awake() {
    InitDefaultSettings();
    LoadStoreData();
    VibrationEvents& ev = VibrationSystem::Events();
    // The new volume is written by another subscriber of the same event, so saving here would
    // depend on subscription order; the flag defers the read until LateUpdate.
    ev.VibrationOn += [this] { _changed = true; };
    ev.VibrationOff += [this] { _changed = true; };
}

void VibrationStoreLogic::InitDefaultSettings() {
    VibrationSystem::Data().CurrentVibrationVolume = VibrationSystem::Settings().Volume;
}

void VibrationStoreLogic::LoadStoreData() {
    VibrationStore prototype;
    prototype.Volume = VibrationSystem::Settings().Volume;  // kept when the stored member is unreadable
    std::unique_ptr<StoredRecord> rec =
        Tools::GetDataFromPrefs(VibrationSystem::Settings().StoreName, Stored<VibrationStore>(prototype));
    DataByTypeLoaded(rec.get());
}

void VibrationStoreLogic::DataByTypeLoaded(const StoredRecord* data) {
    const VibrationStore* rec = Stored<VibrationStore>::From(data);
    if (!rec) {
        InitDefaultSettings();
        return;
    }
    VibrationSystem::Data().CurrentVibrationVolume = rec->Volume;
}

void VibrationStoreLogic::SaveStoreData() {
    VibrationStore rec;
    rec.Volume = VibrationSystem::Data().CurrentVibrationVolume;
    (void)Tools::SetDataToPrefs(VibrationSystem::Settings().StoreName, Stored<VibrationStore>(rec));  // a failure is logged
    DataByTypeSaved();
}

void VibrationStoreLogic::LateUpdate() {
    if (!_changed) return;
    // Cleared before saving, so a failed write is not repeated until the next switch.
    _changed = false;
    SaveStoreData();
}

}  // namespace game
