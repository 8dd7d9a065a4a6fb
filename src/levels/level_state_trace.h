// Reports every change of the level state as a `state` trace line (from, to as integers), so
// runs can be followed from outside. The state has many writers and no setter, so the change is
// found by comparing at the end of each frame: several changes inside one frame read as one.
#pragma once

#include "engine/core/world.h"
#include "levels/levels_system.h"

namespace game {

class LevelStateTrace : public engine::WorldModule {
public:
    explicit LevelStateTrace(engine::World& world) : world_(world) {}
    void EndFrame() override;
    // Reports a change seen now (also called by EndFrame).
    void Check();

private:
    engine::World& world_;
    engine::Ref<LevelObject> watched_;
};

}  // namespace game
