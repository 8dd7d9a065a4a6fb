// The scene's directional light. Light travels along the object's +z (its forward axis).
#pragma once

#include "engine/core/reflect.h"

namespace engine {

class Light : public Component {
    KF_COMPONENT(Light)
    Color color;
    float intensity = 1;
    // Light reaching every surface regardless of direction.
    Color ambient{0.4f, 0.4f, 0.4f, 1};

    Vec3 direction() const { return transform().forward(); }
};
BOOST_DESCRIBE_STRUCT(Light, (), (color, intensity, ambient))

}  // namespace engine
