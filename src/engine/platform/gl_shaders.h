// GLSL ES 3.00 sources of the renderer's programs.
#pragma once

namespace engine::gl {

// Lit meshes, drawn instanced: one instance per draw item with its matrix, normal matrix,
// colour and emission (w = unlit). Particles use the same program with constant instance values.
// Light: directional plus ambient; colour = item colour times vertex colour, plus emission.
inline constexpr const char* kMeshVertex = R"(#version 300 es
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
out vec3 vNormal;
out vec4 vColor;
out vec4 vEmission;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    gl_Position = uViewProjection * (model * vec4(aPosition, 1.0));
    vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
    vColor = iColor * aColor;
    vEmission = iEmission;
}
)";

inline constexpr const char* kMeshFragment = R"(#version 300 es
precision highp float;
in vec3 vNormal;
in vec4 vColor;
in vec4 vEmission;
uniform vec3 uToLight;     // unit vector toward the light, world space
uniform vec3 uLightColor;  // colour times intensity; black without a light
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    float len = length(vNormal);
    // A mesh without normals is lit as if it faced the light.
    float diffuse = len > 1e-6 ? max(dot(vNormal / len, uToLight), 0.0) : 1.0;
    vec3 lit = vColor.rgb * (uAmbient + uLightColor * diffuse) + vEmission.rgb;
    fragColor = vec4(mix(lit, vColor.rgb, vEmission.w), vColor.a);
}
)";

// Screen-space UI: pixel positions, texture times vertex colour (a white texel for plain quads).
// Textures hold premultiplied alpha, vertex colours are straight; the output is premultiplied.
inline constexpr const char* kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

inline constexpr const char* kUiFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vec4(vColor.rgb * vColor.a, vColor.a);
}
)";

}  // namespace engine::gl
