// How many pixels the 3D scene is drawn at, against the screen the UI is drawn at.
//
// Filling pixels is most of a frame's cost on a phone-class GPU (and on software GL), and the
// flat-shaded scene loses little when it is drawn smaller and filtered up, while text and icons
// must stay sharp; so the scene and the UI have separate resolutions.
#pragma once

namespace engine {

struct SceneResolution {
    int width = 0, height = 0;
    float scale = 1;  // of the screen's side, in (0, 1]
    constexpr bool operator==(const SceneResolution&) const = default;
};

// Share `renderScale` of each screen side, and no taller than `heightMax` pixels (0: no cap).
// A scale that is not a number above 0 reads as 1; it never exceeds 1 (drawing larger than the
// screen costs and shows nothing); the sides round to whole pixels, at least one.
SceneResolution SceneResolutionFor(int screenWidth, int screenHeight, float renderScale, int heightMax);

}  // namespace engine
