// Scene building shared by the benchmarks: they lay out castles of plain objects by hand.
#pragma once

#include "engine/core/world.h"

namespace bench {

// A new object named `name` under `parent`, at `local` in the parent's space.
inline engine::GameObject* PlaceChild(engine::World& world, engine::GameObject* parent, const char* name,
                                      engine::Vec3 local) {
    engine::GameObject* g = world.CreateObject(name);
    g->transform().SetParent(&parent->transform(), false);
    g->transform().SetLocalPosition(local);
    return g;
}

}  // namespace bench
