// Merges the many small meshes of a freshly built tower into one mesh with one sub-mesh per
// material, replaces the parts by it and optionally gives it one convex collider.
//
// Parts are placed by their transform relative to the root (the root's world-to-local matrix
// times the part's local-to-world, computed as the product of the local matrices below the
// root), so the merged mesh sits under the root exactly where the parts were, whatever the
// root's own placement and scale; the root is never moved.
#pragma once

namespace engine {
class GameObject;
}

namespace game {

class CombineMesh {
public:
    // Merges the meshes under staticRoot into it, destroys its children (at the end of the
    // frame; they are hidden at once) and, with useMeshCollider, gives it a convex collider of
    // the merged mesh. Does nothing without a root.
    static void Init(engine::GameObject* staticRoot, bool useMeshCollider);

    // The merge itself: the root's own mesh and those of its active descendants, sub-mesh i
    // holding everything drawn with material i, materials in order of first use. Filters
    // without a renderer or a mesh, and material slots past a mesh's sub-meshes, are left out.
    // The children stay in place.
    static void CombineMeshes(engine::GameObject* objectWithMeshes);
};

}  // namespace game
