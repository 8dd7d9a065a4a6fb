#include "castle/combine_mesh.h"

#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"

namespace game {

using engine::AssetPtr;
using engine::CombineEntry;
using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::MeshFilter;
using engine::MeshRenderer;

void CombineMesh::CombineMeshes(GameObject* root) {
    if (!root) return;
    const engine::Mat4 toRoot = root->transform().worldToLocalMatrix();

    std::vector<MeshFilter*> filters = root->GetComponentsInChildren<MeshFilter>(false);
    std::vector<MeshRenderer*> renderers = root->GetComponentsInChildren<MeshRenderer>(false);

    // Distinct materials in order of first use.
    std::vector<AssetPtr<Material>> materials;
    for (MeshRenderer* r : renderers)
        for (const auto& m : r->materials) {
            bool known = false;
            for (const auto& k : materials)
                if (k == m) known = true;
            if (!known) materials.push_back(m);
        }

    // One pass over the parts per material: the entries come out grouped by material, so a
    // single merge with one sub-mesh per entry followed by joining each group's index lists
    // gives sub-mesh i = everything drawn with material i.
    std::vector<CombineEntry> entries;
    std::vector<size_t> groupEnd;
    std::vector<AssetPtr<Material>> finalMaterials;
    std::vector<engine::Mat4> partMatrix(filters.size());
    for (size_t i = 0; i < filters.size(); ++i)
        partMatrix[i] = toRoot * filters[i]->transform().localToWorldMatrix();
    for (const auto& m : materials) {
        const size_t before = entries.size();
        for (size_t i = 0; i < filters.size(); ++i) {
            MeshFilter* f = filters[i];
            if (!f->mesh) continue;
            MeshRenderer* r = f->gameObject().GetComponent<MeshRenderer>();
            if (!r) continue;
            const int subCount = f->mesh->subMeshCount();
            for (size_t j = 0; j < r->materials.size(); ++j) {
                if (r->materials[j] != m) continue;
                if (static_cast<int>(j) >= subCount) continue;
                entries.push_back({f->mesh, static_cast<int>(j), partMatrix[i]});
            }
        }
        if (entries.size() == before) continue;  // no part draws with it: no empty sub-mesh
        finalMaterials.push_back(m);
        groupEnd.push_back(entries.size());
    }

    std::shared_ptr<Mesh> merged = Mesh::Combine(entries, false);
    std::vector<engine::SubMesh> grouped(groupEnd.size());
    size_t e = 0;
    for (size_t g = 0; g < groupEnd.size(); ++g)
        for (; e < groupEnd[g]; ++e) {
            const auto& idx = merged->indices(static_cast<int>(e));
            grouped[g].indices.insert(grouped[g].indices.end(), idx.begin(), idx.end());
        }
    merged->SetSubMeshes(std::move(grouped));

    MeshFilter* filter = root->GetComponent<MeshFilter>();
    if (!filter) filter = root->AddComponent<MeshFilter>();
    MeshRenderer* renderer = root->GetComponent<MeshRenderer>();
    if (!renderer) renderer = root->AddComponent<MeshRenderer>();
    filter->mesh = std::move(merged);
    renderer->materials = std::move(finalMaterials);
}

void CombineMesh::Init(GameObject* staticRoot, bool useMeshCollider) {
    if (!staticRoot) return;
    CombineMeshes(staticRoot);
    // The parts go at the end of the frame; hidden now so they are not drawn beside the merge.
    if (engine::World* w = staticRoot->world()) {
        engine::Transform& t = staticRoot->transform();
        for (int i = 0; i < t.childCount(); ++i) {
            GameObject& child = t.GetChild(i)->gameObject();
            child.SetActive(false);
            w->Destroy(&child);
        }
    }
    if (useMeshCollider) {
        engine::MeshCollider* collider = staticRoot->GetComponent<engine::MeshCollider>();
        if (!collider) collider = staticRoot->AddComponent<engine::MeshCollider>();
        MeshFilter* filter = staticRoot->GetComponent<MeshFilter>();
        collider->SetConvexPoints(filter && filter->mesh ? filter->mesh->positions() : std::vector<engine::Vec3>{});
    }
}

}  // namespace game
