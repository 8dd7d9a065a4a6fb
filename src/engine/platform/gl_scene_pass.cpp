// The 3D pass of the GL renderer: opaque items, then transparent items back to front, then
// particle bursts as camera-facing quads.
//
// Items go out as instanced draws: opaque items that share a mesh, sub-mesh and winding are one
// draw call whatever their order (the depth test makes order irrelevant for them); transparent
// items keep their back-to-front order and only merge with a neighbour of the same key. The cost
// of a draw call, not of a vertex, dominates a scene of many small meshes.
#include <GLES3/gl3.h>

#include <algorithm>

#include "engine/platform/gl_renderer_impl.h"
#include "engine/render/mesh.h"

namespace engine {
namespace {

float Determinant3(const Mat4& m) {
    return m.at(0, 0) * (m.at(1, 1) * m.at(2, 2) - m.at(1, 2) * m.at(2, 1)) -
           m.at(0, 1) * (m.at(1, 0) * m.at(2, 2) - m.at(1, 2) * m.at(2, 0)) +
           m.at(0, 2) * (m.at(1, 0) * m.at(2, 1) - m.at(1, 1) * m.at(2, 0));
}

// Appends one instance record (see kInstanceFloats).
void PushInstance(std::vector<float>& out, const DrawItem& item) {
    out.insert(out.end(), item.world.m, item.world.m + 16);
    // The inverse-transpose keeps normals perpendicular under non-uniform scale.
    const Mat4 it = item.world.Inverse().Transposed();
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) out.push_back(it.at(r, c));
    out.insert(out.end(), {item.color.r, item.color.g, item.color.b, item.color.a});
    out.insert(out.end(), {item.emission.r, item.emission.g, item.emission.b, item.unlit ? 1.0f : 0.0f});
}

struct Resolved {
    const gl::GpuMesh* gpu;
    const gl::GpuMesh::Range* range;
    bool mirrored;
    size_t item;
};

bool SameBatch(const Resolved& a, const Resolved& b) {
    return a.gpu == b.gpu && a.range == b.range && a.mirrored == b.mirrored;
}

}  // namespace

void GlRenderer::DrawScene(const DrawList& scene, int width, int height) {
    Impl& m = *impl_;
    const DrawCamera& cam = scene.camera;
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(cam.clearColor.r, cam.clearColor.g, cam.clearColor.b, 1.0f);
    glClearDepthf(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!cam.present) return;

    // Resolve every item to its GPU mesh; items that cannot be drawn drop out here.
    std::vector<Resolved> opaque, transparent;
    opaque.reserve(scene.items.size());
    for (size_t i = 0; i < scene.items.size(); ++i) {
        const DrawItem& item = scene.items[i];
        if (!item.mesh) continue;
        const gl::GpuMesh* g = m.meshes.Get(*item.mesh, frame_);
        if (!g || item.subMesh < 0 || item.subMesh >= static_cast<int>(g->subMeshes.size())) continue;
        const gl::GpuMesh::Range* range = &g->subMeshes[item.subMesh];
        if (range->count == 0) continue;
        // A mirroring matrix turns the winding over.
        (item.transparent ? transparent : opaque).push_back({g, range, Determinant3(item.world) < 0, i});
    }
    if (opaque.empty() && transparent.empty()) return;
    std::stable_sort(opaque.begin(), opaque.end(), [](const Resolved& a, const Resolved& b) {
        if (a.gpu != b.gpu) return a.gpu < b.gpu;
        if (a.range != b.range) return a.range < b.range;
        return a.mirrored < b.mirrored;
    });
    std::stable_sort(transparent.begin(), transparent.end(), [&](const Resolved& a, const Resolved& b) {
        return scene.items[a.item].cameraDistance > scene.items[b.item].cameraDistance;
    });

    std::vector<float>& inst = m.instances;
    inst.clear();
    inst.reserve((opaque.size() + transparent.size()) * gl::kInstanceFloats);
    for (const Resolved& r : opaque) PushInstance(inst, scene.items[r.item]);
    for (const Resolved& r : transparent) PushInstance(inst, scene.items[r.item]);
    glBindBuffer(GL_ARRAY_BUFFER, m.instanceVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(inst.size() * sizeof(float)), inst.data(), GL_STREAM_DRAW);

    const DrawViewport vp = cam.viewport.width > 0 && cam.viewport.height > 0
                                ? cam.viewport
                                : DrawViewport{0, 0, width, height};
    glViewport(vp.x, vp.y, vp.width, vp.height);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Front faces wind clockwise in this left-handed frame, and the projection keeps the
    // handedness, so they are clockwise on screen too.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);

    glUseProgram(m.mesh.id());
    glUniformMatrix4fv(m.meshU.viewProjection, 1, GL_FALSE, cam.viewProjection.m);
    const DrawLight& light = scene.light;
    if (light.present) {
        const Vec3 to = (-light.direction).Normalized();
        glUniform3f(m.meshU.toLight, to.x, to.y, to.z);
        glUniform3f(m.meshU.lightColor, light.color.r * light.intensity, light.color.g * light.intensity,
                    light.color.b * light.intensity);
    } else {
        glUniform3f(m.meshU.toLight, 0, 1, 0);
        glUniform3f(m.meshU.lightColor, 0, 0, 0);
    }
    glUniform3f(m.meshU.ambient, light.ambient.r, light.ambient.g, light.ambient.b);

    // Draws runs of one batch key from `list`, whose instances start at record `base`.
    auto drawRuns = [&](const std::vector<Resolved>& list, size_t base) {
        for (size_t i = 0; i < list.size();) {
            size_t j = i + 1;
            while (j < list.size() && SameBatch(list[i], list[j])) ++j;
            const Resolved& r = list[i];
            glBindVertexArray(r.gpu->vao);
            gl::SetInstanceLayout((base + i) * gl::kInstanceFloats * sizeof(float));
            glFrontFace(r.mirrored ? GL_CCW : GL_CW);
            const size_t indexSize = r.gpu->index32 ? 4 : 2;
            glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(r.range->count),
                                    r.gpu->index32 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT,
                                    reinterpret_cast<const void*>(static_cast<uintptr_t>(r.range->first) * indexSize),
                                    static_cast<GLsizei>(j - i));
            ++drawCalls_;
            i = j;
        }
    };

    // The instance buffer stays bound: SetInstanceLayout reads from it.
    drawRuns(opaque, 0);
    if (!transparent.empty()) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        drawRuns(transparent, opaque.size());
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glFrontFace(GL_CW);
    glBindVertexArray(0);
}

void GlRenderer::DrawParticles(const DrawList& scene) {
    Impl& m = *impl_;
    if (!scene.camera.present || scene.particles.empty()) return;
    const Mat4& view = scene.camera.view;
    // The camera's right and up axes in world space are the view matrix's first two rows.
    const Vec3 right{view.at(0, 0), view.at(0, 1), view.at(0, 2)};
    const Vec3 up{view.at(1, 0), view.at(1, 1), view.at(1, 2)};

    std::vector<float>& v = m.scratch;
    v.clear();
    v.reserve(scene.particles.size() * 6 * gl::kVertexFloats);
    for (const DrawParticle& p : scene.particles) {
        const float a = p.color.a * p.alpha;
        if (!(a > 0) || !(p.size > 0)) continue;
        const Vec3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
        const Vec3 corners[6] = {p.position - r - u, p.position - r + u, p.position + r + u,
                                 p.position - r - u, p.position + r + u, p.position + r - u};
        for (const Vec3& c : corners)
            v.insert(v.end(), {c.x, c.y, c.z, 0, 0, 0, p.color.r, p.color.g, p.color.b, a});
    }
    if (v.empty()) return;

    glUseProgram(m.mesh.id());
    glUniformMatrix4fv(m.meshU.viewProjection, 1, GL_FALSE, scene.camera.viewProjection.m);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(m.particleVao);
    gl::SetConstantUnlitInstance();
    glBindBuffer(GL_ARRAY_BUFFER, m.particleVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(v.size() / gl::kVertexFloats));
    ++drawCalls_;
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace engine
