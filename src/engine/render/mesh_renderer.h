// Mesh filters (which mesh an object shows) and mesh renderers (how: materials and tint).
#pragma once

#include <memory>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/core/transient.h"

namespace engine {

class MeshFilter : public Component {
    KF_COMPONENT(MeshFilter)
    // Shared: every filter showing this asset draws the same data.
    AssetPtr<Mesh> mesh;
};
BOOST_DESCRIBE_STRUCT(MeshFilter, (), (mesh))

// Draws the sibling MeshFilter's mesh: sub-mesh i with materials[i]. Sub-meshes past the list
// draw with default material values (white, lit) so a content gap shows instead of hiding.
class MeshRenderer : public Component {
    KF_COMPONENT(MeshRenderer)
    // Shared materials, one per sub-mesh, in order.
    std::vector<AssetPtr<Material>> materials;
    // This renderer's own tint, multiplied into every material colour. Per renderer: tinting one
    // object never tints another that shares its materials.
    Color color;

    // Material of sub-mesh 0 (null when none).
    Material* material() const { return materials.empty() ? nullptr : materials[0].get(); }
    // Replaces material 0 (the list grows to one entry when empty).
    void SetMaterial(AssetPtr<Material> m) { SetMaterial(0, std::move(m)); }
    // Replaces material i; the list grows with empty slots when i is past its end. Negative: no-op.
    void SetMaterial(int index, AssetPtr<Material> m);
    // Sets the colour of material 0 for this renderer alone: the first call replaces the shared
    // material by a copy owned by this renderer (later calls reuse it), so the shared asset and
    // every other renderer keep their colour. Replacing material 0 drops the copy.
    void SetMaterialColor(Color c);
    // Colour sub-mesh i is drawn with: material colour (white without one) times the tint.
    Color DrawColor(int subMesh) const;

private:
    // The copy SetMaterialColor made; a copied renderer makes its own when it needs one.
    Transient<std::shared_ptr<Material>> ownMaterial_;
};
BOOST_DESCRIBE_STRUCT(MeshRenderer, (), (materials, color))

}  // namespace engine
