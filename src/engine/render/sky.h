// The sky behind the scene and the haze that fades distant scenery into it.
//
// The renderer draws the sky as one full-screen pass at the far plane after the opaque items, so
// only pixels nothing covers are shaded; the camera's clear colour stays the fallback where there
// is no sky. The fog is computed per vertex: scenery meshes are coarse and the haze is a gradient.
#pragma once

#include "engine/core/reflect.h"

namespace engine {

class Sky : public Component {
    KF_COMPONENT(Sky)
    // Straight up, and at the horizon (also the fog's colour).
    Color zenithColor{0.32f, 0.56f, 0.9f, 1};
    Color horizonColor{0.78f, 0.88f, 0.96f, 1};
    // Elevation in degrees above the horizon at which the sky reaches its zenith colour.
    float horizonBlend = 30;
    // Distances from the camera where the haze begins and where it hides a surface whole;
    // no haze unless fogEnd is past fogStart.
    float fogStart = 60;
    float fogEnd = 0;
};
BOOST_DESCRIBE_STRUCT(Sky, (), (zenithColor, horizonColor, horizonBlend, fogStart, fogEnd))

}  // namespace engine
