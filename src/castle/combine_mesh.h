// Merges the many small meshes of a freshly built tower into one mesh with one sub-mesh per
// material, replaces the parts by it and optionally gives it one convex collider.
//
// Parts are placed by their transform relative to the root (the root's world-to-local matrix
// times the part's local-to-world, computed as the product of the local matrices below the
// root), so the merged mesh sits under the root exactly where the parts were, whatever the
// root's own placement and scale; the root is never moved.
#pragma once

#include <vector>

namespace engine {
class GameObject;
class World;
}

namespace game {

// What a merged tower depends on besides its template: the tower kind, the child each variant
// node shows (in the tower's variant-node order) and the side whose decor is shown. Two towers
// of one world with the same key merge into the same mesh and hull.
struct CombineKey {
    int kind = 0;
    std::vector<int> picks;
    int side = 0;
    bool operator==(const CombineKey&) const = default;
};

class CombineMesh {
public:
    // Merges the meshes under staticRoot into it, destroys its children (at the end of the
    // frame; they are hidden at once) and, with useMeshCollider, gives it a convex collider of
    // the merged mesh. Does nothing without a root.
    static void Init(engine::GameObject* staticRoot, bool useMeshCollider);
    // The same, through the root's world's cache: the first tower with a key is merged, later
    // ones with that key share its mesh, materials and hull points (nothing is merged again).
    // The cache empties when the world's scene is cleared (templates may change with it).
    static void Init(engine::GameObject* staticRoot, bool useMeshCollider, const CombineKey& key);
    // Whether the world's cache holds a merge for key: a tower built with it needs no parts (the
    // keyed Init gives its root the merge whatever the root holds below it).
    static bool IsCached(engine::World& world, const CombineKey& key);

    // The merge itself: the root's own mesh and those of its active descendants, sub-mesh i
    // holding everything drawn with material i, materials in order of first use. Filters
    // without a renderer or a mesh, and material slots past a mesh's sub-meshes, are left out.
    // The children stay in place.
    static void CombineMeshes(engine::GameObject* objectWithMeshes);
};

}  // namespace game
