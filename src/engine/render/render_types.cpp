/*
 * Hands the render types listed below to RegisterType in one call; a new render type needs its own
 * line here, since this function registers only what it lists.
 */
#include "engine/render/render_types.h"

#include "engine/render/animation_curve.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"

namespace engine {

void RegisterRenderTypes() {
    RegisterType<Mesh>();
    RegisterType<Material>();
    RegisterType<MeshFilter>();
    RegisterType<MeshRenderer>();
    RegisterType<Camera>();
    RegisterType<Light>();
    RegisterType<ParticleSystem>();
    RegisterType<Animator>();
    RegisterType<AnimatorMotion>();
    RegisterType<AnimationCurve>();
    RegisterType<Keyframe>();
}

}  // namespace engine
