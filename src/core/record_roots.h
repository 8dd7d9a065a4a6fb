// The record roots of `print PATH`: every feature's Data and Settings by name
// ("LevelsData.CurrentLevel.State", "CastleSettings.Towers[0]", ...).
#pragma once

#include <functional>
#include <string>

#include "engine/core/reflect.h"

namespace game {

// Receives a root's name and the walk of the rest of a path (the app's record-root register).
using RecordRootRegister = std::function<void(const std::string& name, std::function<bool(engine::PathWalk&)> walk)>;

void RegisterRecordRoots(const RecordRootRegister& registerFn);

}  // namespace game
