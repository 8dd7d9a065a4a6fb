// GLSL ES 3.00 sources of the renderer's programs.
#pragma once

namespace engine::gl {

// Lit meshes, drawn instanced: one instance per draw item with its matrix, normal matrix,
// colour and emission (w = unlit). Particles use the same program with constant instance values.
// Light: directional plus ambient; colour = item colour times vertex colour, plus emission, then
// the haze toward the sky's horizon colour by distance from the eye.
//
// Everything is worked out per vertex and the fragment stage only writes the colour: filling
// pixels is the frame's cost on a phone-class GPU, and the scene is flat-shaded low-poly, where
// per-vertex light on a facet equals per-pixel light.
//
// Built twice (SHADE defined before the body): `flat` for opaque items, where a facet takes one
// colour and the rasteriser interpolates nothing, and `smooth` for blended items and particles,
// whose vertex alpha fades (soft shadows).
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec3 iNormal0;
layout(location = 8) in vec3 iNormal1;
layout(location = 9) in vec3 iNormal2;
layout(location = 10) in vec4 iColor;
layout(location = 11) in vec4 iEmission;
uniform mat4 uViewProjection;
uniform vec3 uToLight;     // unit vector toward the light, world space
uniform vec3 uLightColor;  // colour times intensity; black without a light
uniform vec3 uAmbient;
uniform vec3 uEye;         // camera position, world space
uniform vec3 uFogColor;
uniform vec2 uFog;         // start distance, 1 / (end - start); y = 0: no haze
SHADE out vec4 vColor;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    gl_Position = uViewProjection * world;
    vec3 n = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
    float len = length(n);
    // A mesh without normals is lit as if it faced the light.
    float diffuse = len > 1e-6 ? max(dot(n / len, uToLight), 0.0) : 1.0;
    vec4 base = iColor * aColor;
    vec3 lit = base.rgb * (uAmbient + uLightColor * diffuse) + iEmission.rgb;
    lit = mix(lit, base.rgb, iEmission.w);
    float haze = clamp((distance(world.xyz, uEye) - uFog.x) * uFog.y, 0.0, 1.0);
    vColor = vec4(mix(lit, uFogColor, haze), base.a);
}
)";

inline constexpr const char* kMeshFragment = R"(
precision mediump float;
SHADE in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

// The sky: a grid over the view (kSkyColumns by kSkyRows cells, rows from the bottom up) at the
// far plane, drawn after the opaque items with the depth test, so it shades only what nothing
// covers; only the rows above the horizon line are drawn, and the lowest is cut at it. The
// colour follows the elevation of the view ray; it is worked out at the grid's corners and the
// fragment stage only writes the interpolated colour, which a software rasteriser fills at a
// fraction of the cost of any arithmetic per pixel. The elevation bends too gently across a
// cell for the interpolation to differ visibly (by more than 1/255) from the exact gradient.
inline constexpr int kSkyColumns = 8;
inline constexpr int kSkyRows = 32;
inline constexpr const char* kSkyVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;  // clip space
uniform vec3 uRight;    // camera axes in world space, scaled by the view's half extents
uniform vec3 uUp;
uniform vec3 uForward;
uniform float uBottom;  // clip-space y below which only ground and the horizon colour show
uniform float uBlend;   // 1 / sine of the elevation where the zenith colour is reached
uniform vec3 uZenith;
uniform vec3 uHorizon;
out vec4 vColor;
void main() {
    vec2 p = vec2(aPosition.x, max(aPosition.y, uBottom));
    gl_Position = vec4(p, 1.0, 1.0);
    vec3 ray = uForward + uRight * p.x + uUp * p.y;
    float elevation = ray.y * inversesqrt(dot(ray, ray));
    vColor = vec4(mix(uHorizon, uZenith, clamp(elevation * uBlend, 0.0, 1.0)), 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

// The first lines of a mesh program's sources: the version, then the interpolation of its colour.
inline constexpr const char* kMeshFlat = "#version 300 es\n#define SHADE flat\n";
inline constexpr const char* kMeshSmooth = "#version 300 es\n#define SHADE smooth\n";

// Screen-space UI: pixel positions, texture times vertex colour (a white texel for plain quads).
// Textures hold premultiplied alpha, vertex colours are straight; the output is premultiplied.
inline constexpr const char* kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
flat out vec4 vColor;
void main() {
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

inline constexpr const char* kUiFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
flat in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vec4(vColor.rgb * vColor.a, vColor.a);
}
)";

}  // namespace engine::gl
