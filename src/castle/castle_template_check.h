// The content check that every kind a castle layout names has a template: the castle build
// skips an entry whose template is missing, so a pack with one would build castles with holes.
// `check-content` and every scene load report each such identifier where it is written.
#pragma once

#include <vector>

#include "castle/castle_system.h"
#include "engine/content/errors.h"

namespace game {

// A layout the build reads, with the side whose unit groups it takes.
struct CastleLayoutUse {
    const CastlePreset* layout = nullptr;
    UnitSide side = UnitSide::None;
};

// Reports, at "<layout file>:/fields/Towers/<i>/TowerID" (rooms, unit groups, balloons and
// bonuses likewise), every identifier of 1 or more with no template of that ID in `settings`.
// A layout listed twice is checked once.
void CheckCastleTemplates(const CastleSettings& settings, const std::vector<CastleLayoutUse>& layouts,
                          engine::ErrorSink& errors);

// The layouts a scene's castle build reads: the castles' own presets, the blue layouts of the
// level settings found in the same file (blue unit groups) and every level's red castle.
void CheckCastleSystemTemplates(const CastleSystem& castle, engine::ErrorSink& errors);

}  // namespace game
