/*
 * Loads the saved volumes into SoundSystem's shared data at creation and writes them back after a
 * change. Awake applies the defaults, overlays the stored record and only then starts listening
 * for SoundValue. That event merely sets a flag, which LateUpdate turns into one save.
 */
#include "services/sound_store_logic.h"

#include "core/tools.h"
#include "services/sound_rules.h"

namespace game {

void SoundStoreLogic::Awake() {
    InitDefaultSettings();
    LoadStoreData();
    // The volume itself is read at save time, so it does not matter whether this runs before or
    // after SoundLogic stores the clamped value.
    SoundSystem::Events().SoundValue += [this](float) { _changed = true; };
}

void SoundStoreLogic::InitDefaultSettings() {
    SoundData& d = SoundSystem::Data();
    const SoundSettings& s = SoundSystem::Settings();
    d.sounds.clear();
    d.CurrentSoundVolume = s.SoundVolume;
    d.CurrentMusicVolume = s.MusicVolume;
}

void SoundStoreLogic::LoadStoreData() {
    // Members missing from the stored text keep the settings' values.
    SoundStore prototype;
    prototype.SoundVolume = SoundSystem::Settings().SoundVolume;
    prototype.MusicVolume = SoundSystem::Settings().MusicVolume;
    std::unique_ptr<StoredRecord> rec = Tools::GetDataFromPrefs(SoundSystem::Settings().StoreName, Stored<SoundStore>(prototype));
    DataByTypeLoaded(rec.get());
}

void SoundStoreLogic::DataByTypeLoaded(const StoredRecord* data) {
    const SoundStore* rec = Stored<SoundStore>::From(data);
    // Null means there is no record of this type to use.
    if (!rec) {
        InitDefaultSettings();
        return;
    }
    SoundData& d = SoundSystem::Data();
    d.sounds.clear();
    // A hand-edited record cannot make sounds louder than full or negative.
    d.CurrentSoundVolume = ClampSoundVolume(rec->SoundVolume);
    d.CurrentMusicVolume = ClampSoundVolume(rec->MusicVolume);
}

void SoundStoreLogic::SaveStoreData() {
    SoundStore rec;
    rec.SoundVolume = SoundSystem::Data().CurrentSoundVolume;
    rec.MusicVolume = SoundSystem::Data().CurrentMusicVolume;
    (void)Tools::SetDataToPrefs(SoundSystem::Settings().StoreName, Stored<SoundStore>(rec));  // a failure is logged
    DataByTypeSaved();
}

void SoundStoreLogic::LateUpdate() {
    if (!_changed) return;
    // Cleared before saving, so several changes in one frame cost a single write and a failed
    // write is not retried each frame.
    _changed = false;
    SaveStoreData();
}

}  // namespace game
