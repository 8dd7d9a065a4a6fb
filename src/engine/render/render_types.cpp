/*
 * Makes the render folder's components, assets and plain records known to the type system in two
 * steps: the macros at file scope build the type records, and RegisterRenderTypes passes the same
 * types to RegisterType. Both lists name the same twelve types in the same order, so a type added
 * to one belongs in the other as well.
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
#include "engine/render/sky.h"
#include "engine/core/type_record.h"

// The type record of every type this folder registers, built here once.
KF_TYPE(engine::Mesh)
KF_TYPE(engine::Material)
KF_TYPE(engine::MeshFilter)
KF_TYPE(engine::MeshRenderer)
KF_TYPE(engine::Camera)
KF_TYPE(engine::Light)
KF_TYPE(engine::Sky)
KF_TYPE(engine::ParticleSystem)
KF_TYPE(engine::Animator)
KF_RECORD_TYPE(engine::AnimatorMotion)
KF_RECORD_TYPE(engine::AnimationCurve)
KF_RECORD_TYPE(engine::Keyframe)

namespace engine {

void RegisterRenderTypes() {
    RegisterType<Mesh>();
    RegisterType<Material>();
    RegisterType<MeshFilter>();
    RegisterType<MeshRenderer>();
    RegisterType<Camera>();
    RegisterType<Light>();
    RegisterType<Sky>();
    RegisterType<ParticleSystem>();
    RegisterType<Animator>();
    RegisterType<AnimatorMotion>();
    RegisterType<AnimationCurve>();
    RegisterType<Keyframe>();
}

}  // namespace engine
