/*
 * Edits a renderer's material list and computes its draw colours, keeping a private copy of
 * material 0 so one renderer can be recoloured alone.
 */
#include "engine/render/mesh_renderer.h"

namespace engine {

void MeshRenderer::SetMaterial(int index, AssetPtr<Material> m) {
    if (index < 0) return;
    if (static_cast<size_t>(index) >= materials.size()) materials.resize(static_cast<size_t>(index) + 1);
    materials[static_cast<size_t>(index)] = std::move(m);
}

void MeshRenderer::SetMaterialColor(Color c) {
    if (materials.empty()) materials.resize(1);
    auto& own = *ownMaterial_;
    // A mismatch means slot 0 was replaced since the last copy, so its current material is copied
    // afresh; a null slot starts from default values.
    if (!own || materials[0] != own) {
        own = materials[0] ? std::make_shared<Material>(*materials[0]) : std::make_shared<Material>();
        // A run-time copy, not the authored asset.
        own->assetPath.clear();
        materials[0] = own;
    }
    own->color = c;
}

Color MeshRenderer::DrawColor(int subMesh) const {
    Color base;
    if (subMesh >= 0 && static_cast<size_t>(subMesh) < materials.size() && materials[subMesh])
        base = materials[subMesh]->color;
    return base * color;
}

}  // namespace engine
