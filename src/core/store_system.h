// The store feature: loads and saves every stored record at once.
//
// A load-all (StoreDataLoad) or save-all (StoreDataSave) request reaches the store and every
// record owner; each owner answers with LoadDataByType / SaveDataByType for its own record, which
// the store performs at once (calling the owner back inside the same raise). The store keeps one
// status entry per record type, retires one finished entry per frame in its late hook, and raises
// StoreDataLoaded / StoreDataSaved on the frame that retires the last one.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/feature.h"
#include "engine/core/reflect.h"
#include "engine/core/slot.h"

namespace game {

enum class StoreStatus : int32_t { None = 0, Loading = 1, Saving = 2, Complete = 3, Error = 4 };
BOOST_DESCRIBE_ENUM(StoreStatus, None, Loading, Saving, Complete, Error)

// A stored record handed through the store's slots without the store knowing its type: the
// type name keys the status entry, the JSON text is what the preference store keeps.
class StoredRecord {
public:
    virtual ~StoredRecord() = default;
    virtual const char* TypeName() const = 0;
    virtual std::string ToJson() const = 0;
    // A new record of the same type read from text, starting from this record's values (members
    // missing from the text keep them; unknown members are ignored). Null when the text is empty
    // or not a JSON object. A member of the wrong form (a string where a number belongs) also
    // keeps this record's value; `problems` (optional) receives one "<JSON pointer>: <what>" line
    // for each such member.
    virtual std::unique_ptr<StoredRecord> Parse(const std::string& text,
                                                std::vector<std::string>* problems = nullptr) const = 0;
};

// A StoredRecord holding a described record type T (with KF_RECORD).
template <class T>
class Stored final : public StoredRecord {
public:
    T value;
    Stored() = default;
    explicit Stored(T v) : value(std::move(v)) {}
    const char* TypeName() const override { return T::kTypeName; }
    std::string ToJson() const override { return engine::RecordText(engine::TypeOf<T>(), &value); }
    std::unique_ptr<StoredRecord> Parse(const std::string& text,
                                        std::vector<std::string>* problems = nullptr) const override {
        auto rec = std::make_unique<Stored<T>>(value);
        if (!engine::ReadRecordText(engine::TypeOf<T>(), &rec->value, text, problems)) return nullptr;
        return rec;
    }
    // The T inside a record handed to a load callback (null when none or another type).
    static const T* From(const StoredRecord* r) {
        auto* s = dynamic_cast<const Stored<T>*>(r);
        return s ? &s->value : nullptr;
    }
};

class StoreSettings : public engine::Asset {
    KF_ASSET(StoreSettings)
    std::string LocalStoreName = "store_data";  // nothing reads it
};
BOOST_DESCRIBE_STRUCT(StoreSettings, (), (LocalStoreName))

struct StoreData {
    KF_RECORD(StoreData)
    StoreStatus Status = StoreStatus::None;
    // One entry per record request not yet retired, keyed by the record type's name.
    std::map<std::string, StoreStatus> status;
};
BOOST_DESCRIBE_STRUCT(StoreData, (), (Status, status))

// Callback of a load: the record read, or null when there is none (absent, empty or unreadable).
using StoreLoadCallback = std::function<void(const StoredRecord*)>;
using StoreSaveCallback = std::function<void()>;

struct StoreEvents {
    engine::Slot<void()> StoreDataLoad{"StoreEvents.StoreDataLoad"};
    engine::Slot<void()> StoreDataSave{"StoreEvents.StoreDataSave"};
    // (prototype, store key, callback)
    engine::Slot<void(const StoredRecord&, const std::string&, StoreLoadCallback)> LoadDataByType{
        "StoreEvents.LoadDataByType"};
    // (record, store key, callback)
    engine::Slot<void(const StoredRecord&, const std::string&, StoreSaveCallback)> SaveDataByType{
        "StoreEvents.SaveDataByType"};
    engine::Slot<void()> StoreDataLoaded{"StoreEvents.StoreDataLoaded"};
    engine::Slot<void()> StoreDataSaved{"StoreEvents.StoreDataSaved"};
};

KF_FEATURE_SYSTEM(Store)

}  // namespace game
