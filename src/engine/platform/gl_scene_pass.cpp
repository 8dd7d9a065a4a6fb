// The 3D pass of the GL renderer: opaque items nearest first, the sky where nothing covers it,
// then transparent items back to front, then particle bursts as camera-facing quads. The order
// and the instanced batches come from PlanDraws (engine/render/draw_plan.h).
#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/gl_renderer_impl.h"
#include "engine/platform/gl_shaders.h"
#include "engine/render/mesh.h"
#include "engine/render/sky_clip.h"

namespace engine {
namespace {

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

// Makes `p` current with the frame's camera, light and haze (no haze without a sky or a range).
void UseMeshProgram(const gl::MeshProgram& p, const DrawList& scene) {
    glUseProgram(p.program.id());
    glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, scene.camera.viewProjection.m);
    const DrawLight& light = scene.light;
    if (light.present) {
        const Vec3 to = (-light.direction).Normalized();
        glUniform3f(p.toLight, to.x, to.y, to.z);
        glUniform3f(p.lightColor, light.color.r * light.intensity, light.color.g * light.intensity,
                    light.color.b * light.intensity);
    } else {
        glUniform3f(p.toLight, 0, 1, 0);
        glUniform3f(p.lightColor, 0, 0, 0);
    }
    glUniform3f(p.ambient, light.ambient.r, light.ambient.g, light.ambient.b);
    const engine::DrawSky& sky = scene.sky;
    const bool on = sky.present && sky.fogEnd > sky.fogStart;
    const Vec3 eye = scene.camera.position;
    glUniform3f(p.eye, eye.x, eye.y, eye.z);
    glUniform3f(p.fogColor, sky.horizon.r, sky.horizon.g, sky.horizon.b);
    glUniform2f(p.fog, on ? sky.fogStart : 0.0f, on ? 1.0f / (sky.fogEnd - sky.fogStart) : 0.0f);
}

}  // namespace

void GlRenderer::DrawScene(const DrawList& scene, int width, int height) {
    Impl& m = *impl_;
    const DrawCamera& cam = scene.camera;
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Where a sky is drawn the clear colour is never seen; its horizon colour hides a seam.
    const Color clear = scene.sky.present ? scene.sky.horizon : cam.clearColor;
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClearDepthf(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!cam.present) return;

    // The viewport is in the frame's pixels; a scene drawn below the frame's resolution scales it.
    DrawViewport vp{0, 0, width, height};
    if (cam.viewport.width > 0 && cam.viewport.height > 0) {
        vp = cam.viewport;
        if (cam.resolution.scale < 1.0f && cam.resolution.width == width && cam.resolution.height == height) {
            const float s = cam.resolution.scale;
            vp = {static_cast<int>(std::lround(static_cast<float>(vp.x) * s)),
                  static_cast<int>(std::lround(static_cast<float>(vp.y) * s)),
                  std::max(1, static_cast<int>(std::lround(static_cast<float>(vp.width) * s))),
                  std::max(1, static_cast<int>(std::lround(static_cast<float>(vp.height) * s)))};
        }
    }
    glViewport(vp.x, vp.y, vp.width, vp.height);

    PlanDraws(scene, m.plan);
    const DrawPlan& plan = m.plan;
    std::vector<float>& inst = m.instances;
    inst.clear();
    inst.reserve(plan.order.size() * gl::kInstanceFloats);
    for (uint32_t i : plan.order) PushInstance(inst, scene.items[i]);
    if (!inst.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, m.instanceVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(inst.size() * sizeof(float)), inst.data(),
                     GL_STREAM_DRAW);
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Front faces wind clockwise in this left-handed frame, and the projection keeps the
    // handedness, so they are clockwise on screen too.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);

    UseMeshProgram(m.meshFlat, scene);

    auto drawBatch = [&](const DrawBatch& b) {
        const gl::GpuMesh* g = m.meshes.Get(*b.mesh, frame_);
        if (!g || b.subMesh >= static_cast<int>(g->subMeshes.size())) return;
        const gl::GpuMesh::Range& range = g->subMeshes[b.subMesh];
        if (range.count == 0) return;
        glBindVertexArray(g->vao);
        // A first upload (in Get) binds the mesh's own buffer; the instances are read from this one.
        glBindBuffer(GL_ARRAY_BUFFER, m.instanceVbo);
        gl::SetInstanceLayout(b.first * gl::kInstanceFloats * sizeof(float));
        glFrontFace(b.mirrored ? GL_CCW : GL_CW);
        const size_t indexSize = g->index32 ? 4 : 2;
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(range.count),
                                g->index32 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT,
                                reinterpret_cast<const void*>(static_cast<uintptr_t>(range.first) * indexSize),
                                static_cast<GLsizei>(b.count));
        ++drawCalls_;
    };

    size_t next = 0;
    for (; next < plan.batches.size() && !plan.batches[next].transparent; ++next) drawBatch(plan.batches[next]);
    glBindVertexArray(0);
    DrawSky(scene);
    if (next < plan.batches.size()) {
        UseMeshProgram(m.meshSmooth, scene);
        glBindBuffer(GL_ARRAY_BUFFER, m.instanceVbo);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        for (; next < plan.batches.size(); ++next) drawBatch(plan.batches[next]);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glFrontFace(GL_CW);
    glBindVertexArray(0);
}

void GlRenderer::DrawSky(const DrawList& scene) {
    Impl& m = *impl_;
    const engine::DrawSky& sky = scene.sky;
    if (!sky.present || !scene.camera.present) return;
    const DrawCamera& cam = scene.camera;
    const Mat4& view = cam.view;
    // The camera's axes in world space are the view matrix's rows; the projection's diagonal
    // holds 1 / the view's half extents at unit distance.
    Vec3 right{view.at(0, 0), view.at(0, 1), view.at(0, 2)};
    Vec3 up{view.at(1, 0), view.at(1, 1), view.at(1, 2)};
    const Vec3 forward{view.at(2, 0), view.at(2, 1), view.at(2, 2)};
    if (cam.orthographic) {
        right = {};
        up = {};
    } else {
        const float px = cam.projection.at(0, 0), py = cam.projection.at(1, 1);
        right = px != 0 ? right * (1.0f / px) : Vec3{};
        up = py != 0 ? up * (1.0f / py) : Vec3{};
    }
    const float bottom = SkyClipBottom(forward, right, up);
    if (bottom >= 1.0f) return;  // the horizon is above the view
    const float blend = std::sin(std::clamp(sky.horizonBlendDegrees, 0.5f, 90.0f) * kPi / 180.0f);
    glUseProgram(m.sky.id());
    glUniform3f(m.skyU.right, right.x, right.y, right.z);
    glUniform3f(m.skyU.up, up.x, up.y, up.z);
    glUniform3f(m.skyU.forward, forward.x, forward.y, forward.z);
    glUniform3f(m.skyU.zenith, sky.zenith.r, sky.zenith.g, sky.zenith.b);
    glUniform3f(m.skyU.horizon, sky.horizon.r, sky.horizon.g, sky.horizon.b);
    glUniform1f(m.skyU.blend, 1.0f / blend);
    glUniform1f(m.skyU.bottom, bottom);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glBindVertexArray(m.skyVao);
    // Only the rows that reach above the horizon line (the lowest of them is cut at it).
    const int firstRow = std::clamp(static_cast<int>((bottom + 1.0f) * 0.5f * gl::kSkyRows), 0, gl::kSkyRows - 1);
    constexpr int kRowVertices = gl::kSkyColumns * 6;
    glDrawArrays(GL_TRIANGLES, firstRow * kRowVertices, (gl::kSkyRows - firstRow) * kRowVertices);
    ++drawCalls_;
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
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

    UseMeshProgram(m.meshSmooth, scene);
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
