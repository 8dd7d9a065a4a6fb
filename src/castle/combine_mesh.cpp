#include "castle/combine_mesh.h"
#include <chrono>
#include <cstdio>
namespace { struct Acc { const char* n; double t=0; long c=0; ~Acc(){ if(c) std::fprintf(stderr,"%s %.1f us/call\n",n,t/c*1e6);} }; Acc bM{"merge"},bH{"hide"},bP{"hullpts"},bS{"setconvex"}; struct Tm{Acc&a;std::chrono::steady_clock::time_point s=std::chrono::steady_clock::now();~Tm(){a.t+=std::chrono::duration<double>(std::chrono::steady_clock::now()-s).count(); a.c++;}}; }


#include <algorithm>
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

namespace {

// The mesh's distinct vertex positions: parts repeat each corner once per face, and the hull
// only needs every point once.
std::vector<engine::Vec3> HullPoints(const Mesh& mesh) {
    std::vector<engine::Vec3> p = mesh.positions();
    auto less = [](const engine::Vec3& a, const engine::Vec3& b) {
        if (a.x != b.x) return a.x < b.x;
        if (a.y != b.y) return a.y < b.y;
        return a.z < b.z;
    };
    std::sort(p.begin(), p.end(), less);
    p.erase(std::unique(p.begin(), p.end(),
                        [](const engine::Vec3& a, const engine::Vec3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }),
            p.end());
    return p;
}

}  // namespace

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
    { Tm _a{bM}; CombineMeshes(staticRoot); }
    Tm* th = new Tm{bH};
    // The parts go at the end of the frame; hidden now so they are not drawn beside the merge.
    if (engine::World* w = staticRoot->world()) {
        engine::Transform& t = staticRoot->transform();
        for (int i = 0; i < t.childCount(); ++i) {
            GameObject& child = t.GetChild(i)->gameObject();
            child.SetActive(false);
            w->Destroy(&child);
        }
    }
    delete th;
    if (useMeshCollider) {
        engine::MeshCollider* collider = staticRoot->GetComponent<engine::MeshCollider>();
        if (!collider) collider = staticRoot->AddComponent<engine::MeshCollider>();
        MeshFilter* filter = staticRoot->GetComponent<MeshFilter>();
        std::vector<engine::Vec3> pts; { Tm _a{bP}; pts = HullPoints(*filter->mesh); }
        Tm _b{bS}; collider->SetConvexPoints(pts);
    }
}

}  // namespace game
