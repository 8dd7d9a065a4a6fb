// Materials: the surface look shared by every renderer that uses them. A renderer's own colour
// tint multiplies the material colour per renderer, so tinting one object never tints another.
#pragma once

#include "engine/core/math.h"
#include "engine/core/reflect.h"

namespace engine {

class Material : public Asset {
    KF_ASSET(Material)
    // Base colour (alpha below 1 draws blended).
    Color color;
    // Added light independent of the scene light; black for none.
    Color emission{0, 0, 0, 1};
    // Drawn with its colour as is, ignoring the scene light.
    bool unlit = false;
};
BOOST_DESCRIBE_STRUCT(Material, (), (color, emission, unlit))

}  // namespace engine
