/*
 * Flattens the scene into one frame's draw list. CollectDrawList fills in the camera first,
 * because CollectObject reads it back from the same list to work out distances and bounding
 * spheres for the meshes it appends. Sky and light are each taken from the first enabled component
 * found, and the walk over the roots comes last. Mesh and material pointers are borrowed from the
 * components, so the list owns neither.
 */
#include "engine/render/draw_list.h"

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sky.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Particle systems are gathered outside the mesh test, so an object without a renderer or mesh
// still gives its particles.
void CollectObject(GameObject& g, DrawList& out) {
    auto* renderer = g.GetComponent<MeshRenderer>();
    auto* filter = g.GetComponent<MeshFilter>();
    if (renderer && renderer->enabled && filter && filter->mesh && filter->mesh->vertexCount() > 0) {
        const Mesh* mesh = filter->mesh.get();
        Mat4 world = g.transform().localToWorldMatrix();
        // Measured to the object's origin, not its bounds; 0 without a camera.
        float distance = out.camera.present ? Distance(out.camera.position, g.transform().position()) : 0.0f;
        float farDistance = distance;
        Vec3 centre = g.transform().position();
        float radius = 0;
        if (out.camera.present) {
            // The bounding sphere of the mesh's box, scaled by the matrix's longest axis.
            const Bounds b = mesh->bounds();
            float axis = 0;
            for (int c = 0; c < 3; ++c)
                axis = std::max(axis, Vec3{world.at(0, c), world.at(1, c), world.at(2, c)}.Length());
            // A 1x1x1 box has a diagonal of about 1.732, so half of it is 0.866; under a scale of
            // (2, 1, 1) the longest axis is 2 and the radius becomes about 1.732. With its centre
            // 10 from the camera, farDistance is then about 11.73.
            centre = world.MultiplyPoint3x4(b.center());
            radius = b.size().Length() * 0.5f * axis;
            farDistance = Distance(out.camera.position, centre) + radius;
        }
        const bool meshTranslucent = mesh->translucent();
        for (int i = 0; i < mesh->subMeshCount(); ++i) {
            if (mesh->indices(i).empty()) continue;
            DrawItem item;
            item.mesh = mesh;
            item.subMesh = i;
            if (static_cast<size_t>(i) < renderer->materials.size()) item.material = renderer->materials[i].get();
            if (item.material) {
                item.materialColor = item.material->color;
                item.emission = item.material->emission;
                item.unlit = item.material->unlit;
            }
            item.tint = renderer->color;
            item.color = item.materialColor * item.tint;
            item.world = world;
            // The product's alpha decides, so a renderer tint of alpha 0.5 makes an item with an
            // opaque material transparent. Translucent vertex colours do the same for every
            // sub-mesh of the mesh.
            item.transparent = item.color.a < 1.0f || meshTranslucent;
            item.cameraDistance = distance;
            item.farDistance = farDistance;
            item.boundsCentre = centre;
            item.boundsRadius = radius;
            out.items.push_back(item);
        }
    }
    std::vector<ParticleSystem*> systems;
    g.GetComponents(systems);
    for (ParticleSystem* p : systems)
        if (p->enabled) p->CollectParticles(out.particles);
}

}  // namespace

DrawList CollectDrawList(World& world, int viewportW, int viewportH) {
    DrawList out;
    // An empty viewport counts as one pixel a side, which keeps the aspect ratio below from
    // dividing by zero: 800x0 gives 800 / 1.
    int w = viewportW > 0 ? viewportW : 1, h = viewportH > 0 ? viewportH : 1;
    out.camera.viewport = {0, 0, w, h};

    if (Camera* cam = Camera::Main(world)) {
        DrawCamera& c = out.camera;
        c.present = true;
        c.view = cam->worldToCameraMatrix();
        c.projection = cam->projectionMatrix(static_cast<float>(w) / static_cast<float>(h));
        // The view matrix stands on the right because points are multiplied as columns: it applies
        // first, then the projection.
        c.viewProjection = c.projection * c.view;
        c.position = cam->transform().position();
        c.forward = cam->transform().forward();
        c.clearColor = cam->backgroundColor;
        c.orthographic = cam->orthographic;
        c.nearClip = cam->nearClipPlane;
        c.farClip = cam->farClipPlane;
        c.resolution = SceneResolutionFor(w, h, cam->renderScale, cam->renderHeightMax);
    }

    for (Sky* s : world.FindObjectsOfType<Sky>()) {
        // Disabled skies are passed over rather than ending the search, so a later enabled one can
        // still be used.
        if (!s->enabled) continue;
        out.sky = {true, s->zenithColor, s->horizonColor, s->horizonBlend, s->fogStart, s->fogEnd};
        break;
    }

    for (Light* l : world.FindObjectsOfType<Light>()) {
        if (!l->enabled) continue;
        out.light.present = true;
        out.light.color = l->color;
        out.light.direction = l->direction();
        out.light.intensity = l->intensity;
        out.light.ambient = l->ambient;
        break;
    }

    for (const auto& root : world.roots())
        root->Walk([&](GameObject& g) {
            CollectObject(g, out);
            return true;
        }, /*includeInactive=*/false);
    return out;
}

}  // namespace engine
