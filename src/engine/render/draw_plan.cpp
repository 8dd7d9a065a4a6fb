/*
 * Turns a draw list into a drawing order and instanced batches. PlanDraws filters and culls items
 * into sort keys, puts the opaque ones in front, sorts each part by its own rule and has AddRuns
 * group equal neighbours. Until the order is written, a batch's `first` points into the scratch
 * keys; afterwards it points into `order`. The steps therefore depend on their sequence.
 */
#include "engine/render/draw_plan.h"

#include <algorithm>
#include <cmath>

#include "engine/render/mesh.h"

namespace engine {

// Expands the determinant along the first row. A scale of (-1, 1, 1) gives -1 and mirrors; (-1,
// -1, 1) gives +1 and does not, since two flips cancel. A flattened matrix with determinant 0
// counts as not mirrored.
bool Mirrors(const Mat4& m) {
    const float det = m.at(0, 0) * (m.at(1, 1) * m.at(2, 2) - m.at(1, 2) * m.at(2, 1)) -
                      m.at(0, 1) * (m.at(1, 0) * m.at(2, 2) - m.at(1, 2) * m.at(2, 0)) +
                      m.at(0, 2) * (m.at(1, 0) * m.at(2, 1) - m.at(1, 1) * m.at(2, 0));
    return det < 0;
}

// Errs towards visible: a sphere near a frustum corner can be outside the view without lying
// wholly behind one plane.
bool SphereInView(const Mat4& vp, Vec3 c, float radius) {
    if (!(radius > 0)) return true;
    // Planes from the rows of the matrix: w + x, w - x, w + y, w - y, w + z, w - z >= 0 inside.
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {1.0f, -1.0f}) {
            const float a = vp.at(3, 0) + sign * vp.at(axis, 0), b = vp.at(3, 1) + sign * vp.at(axis, 1);
            const float cz = vp.at(3, 2) + sign * vp.at(axis, 2), d = vp.at(3, 3) + sign * vp.at(axis, 3);
            const float len = std::sqrt(a * a + b * b + cz * cz);
            // A plane with no normal has no distance to measure, and dividing by its length would
            // fail.
            if (!(len > 0)) continue;
            // Dividing by the length turns the plane value into a world distance. At -3 a sphere
            // of radius 2 is outside; at -1 it still reaches in.
            if ((a * c.x + b * c.y + cz * c.z + d) / len < -radius) return false;
        }
    return true;
}

namespace {

// Distance and item are left out, so copies of a mesh at different places can share a batch.
bool SameKey(const DrawPlan::Key& a, const DrawPlan::Key& b) {
    return a.mesh == b.mesh && a.subMesh == b.subMesh && a.mirrored == b.mirrored;
}

// Appends the runs of equal keys in keys[from, to) as batches.
void AddRuns(DrawPlan& out, size_t from, size_t to, bool transparent) {
    const auto& keys = out.scratch;
    // Only neighbours merge: keys A A B A give the runs (0, 2), (2, 1) and (3, 1).
    for (size_t i = from; i < to;) {
        size_t j = i + 1;
        while (j < to && SameKey(keys[i], keys[j])) ++j;
        out.batches.push_back({keys[i].mesh, keys[i].subMesh, keys[i].mirrored, transparent, i, j - i});
        i = j;
    }
}

}  // namespace

void PlanDraws(const DrawList& list, DrawPlan& out) {
    out.order.clear();
    out.batches.clear();
    auto& keys = out.scratch;
    keys.clear();
    size_t opaque = 0;
    out.culled = 0;
    const bool cull = list.camera.present;
    for (size_t i = 0; i < list.items.size(); ++i) {
        const DrawItem& item = list.items[i];
        if (!item.mesh || item.subMesh < 0 || item.mesh->indices(item.subMesh).empty()) continue;
        if (cull && !SphereInView(list.camera.viewProjection, item.boundsCentre, item.boundsRadius)) {
            ++out.culled;
            continue;
        }
        // Mirrored items need their own batches because their winding differs. Opaque items sort
        // by their far side, so ground reaching 200 away goes out after a crate whose far side is
        // at 10.
        DrawPlan::Key k{item.mesh, item.subMesh, Mirrors(item.world),
                        item.transparent ? item.cameraDistance : item.farDistance, static_cast<uint32_t>(i)};
        if (!item.transparent) ++opaque;
        keys.push_back(k);
    }
    // Opaque keys first, in their scene order, then the transparent ones.
    std::stable_partition(keys.begin(), keys.end(),
                          [&](const DrawPlan::Key& k) { return !list.items[k.item].transparent; });
    // Stays valid to the end, as the keys are only reordered from here on, never added or removed.
    const auto opaqueEnd = keys.begin() + static_cast<std::ptrdiff_t>(opaque);

    // Opaque: nearest first within a key, then keys by their nearest item. Sorting by key first
    // and distance second, then ordering whole runs by their first (nearest) item, does both.
    std::stable_sort(keys.begin(), opaqueEnd, [](const DrawPlan::Key& a, const DrawPlan::Key& b) {
        // Pointer order means nothing for the picture; it only brings equal meshes together.
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        if (a.subMesh != b.subMesh) return a.subMesh < b.subMesh;
        if (a.mirrored != b.mirrored) return a.mirrored < b.mirrored;
        return a.distance < b.distance;
    });
    AddRuns(out, 0, opaque, false);
    // Must run before transparent batches are added, or they would be sorted nearest first too.
    // With A at 5 and 9 and B at 3, the batches come out as B, then A.
    std::stable_sort(out.batches.begin(), out.batches.end(), [&](const DrawBatch& a, const DrawBatch& b) {
        return keys[a.first].distance < keys[b.first].distance;
    });
    // Transparent: farthest first.
    std::stable_sort(opaqueEnd, keys.end(),
                     [](const DrawPlan::Key& a, const DrawPlan::Key& b) { return a.distance > b.distance; });

    out.order.reserve(keys.size());
    // Batches have moved but keys have not, so the items are copied in batch order and `first` is
    // pointed at the copy. In the example above B goes from first 2 to 0 and A from 0 to 1.
    for (DrawBatch& b : out.batches) {
        const size_t first = out.order.size();
        for (size_t i = b.first; i < b.first + b.count; ++i) out.order.push_back(keys[i].item);
        b.first = first;
    }
    out.opaqueItems = out.order.size();
    const size_t transparentFrom = out.batches.size();
    // These batches are not sorted again: their sequence already is the back-to-front order that
    // blending needs.
    AddRuns(out, opaque, keys.size(), true);
    for (size_t bi = transparentFrom; bi < out.batches.size(); ++bi) {
        DrawBatch& b = out.batches[bi];
        const size_t first = out.order.size();
        for (size_t i = b.first; i < b.first + b.count; ++i) out.order.push_back(keys[i].item);
        b.first = first;
    }
}

}  // namespace engine
