// A component whose header only declares some of the component types its fields refer to (two
// records that refer to each other, each in its own header).
//
// A type record is built from the complete types of every field (reading a reference checks
// the referenced type), and KF_COMPONENT builds it in each file that includes the class. Such a
// class states KF_COMPONENT_DECLARED(T) instead, and exactly one source file that sees every
// referenced type complete states KF_COMPONENT_TYPE(T) at namespace scope of T:
//
//   // combat/weapons_system.h                  // combat/combat_type_records.cpp
//   class UnitObject;                           #include "army/units_system.h"
//   class WeaponObject : public Component {     KF_COMPONENT_TYPE(WeaponObject)
//       KF_COMPONENT_DECLARED(WeaponObject)
//       engine::Ref<UnitObject> unitOwner;
#pragma once

#include "engine/core/reflect.h"

#define KF_COMPONENT_DECLARED(T)                          \
public:                                                   \
    static constexpr const char* kTypeName = #T;          \
    const ::engine::TypeInfo& Type() const override;      \
                                                          \
public:

#define KF_COMPONENT_TYPE(T) \
    const ::engine::TypeInfo& T::Type() const { return ::engine::TypeOf<T>(); }
