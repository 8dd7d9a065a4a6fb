#include "castle/combine_mesh.h"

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

struct Part {
    MeshFilter* filter;
    MeshRenderer* renderer;  // on the filter's object; may be null
    engine::Mat4 toRoot;     // the part's transform relative to the root
};

// The root and its active descendants in hierarchy order: every filter with its placement
// relative to the root (the product of the local matrices below the root, so the root's own
// placement never enters), and every renderer.
void Collect(GameObject& g, const engine::Mat4& toRoot, std::vector<Part>& parts, std::vector<MeshRenderer*>& renderers) {
    if (!g.activeInHierarchy()) return;
    MeshFilter* filter = nullptr;
    MeshRenderer* renderer = nullptr;
    for (const auto& c : g.components()) {
        if (!filter)
            if (auto* f = dynamic_cast<MeshFilter*>(c.get())) filter = f;
        if (!renderer)
            if (auto* r = dynamic_cast<MeshRenderer*>(c.get())) renderer = r;
    }
    if (filter) parts.push_back({filter, renderer, toRoot});
    if (renderer) renderers.push_back(renderer);
    for (const auto& child : g.children()) Collect(*child, toRoot * child->transform().localMatrix(), parts, renderers);
}

}  // namespace

void CombineMesh::CombineMeshes(GameObject* root) {
    if (!root) return;
    std::vector<Part> parts;
    std::vector<MeshRenderer*> renderers;
    Collect(*root, engine::Mat4::Identity(), parts, renderers);

    // Distinct materials in order of first use.
    std::vector<AssetPtr<Material>> materials;
    for (MeshRenderer* r : renderers)
        for (const auto& m : r->materials)
            if (std::find(materials.begin(), materials.end(), m) == materials.end()) materials.push_back(m);

    // One pass over the parts per material: the entries come out grouped by material, so a
    // single merge with one sub-mesh per entry followed by joining each group's index lists
    // gives sub-mesh i = everything drawn with material i.
    std::vector<CombineEntry> entries;
    std::vector<size_t> groupEnd;
    std::vector<AssetPtr<Material>> finalMaterials;
    for (const auto& m : materials) {
        const size_t before = entries.size();
        for (const Part& p : parts) {
            if (!p.filter->mesh || !p.renderer) continue;
            const int subCount = p.filter->mesh->subMeshCount();
            const auto& slots = p.renderer->materials;
            for (size_t j = 0; j < slots.size() && static_cast<int>(j) < subCount; ++j)
                if (slots[j] == m) entries.push_back({p.filter->mesh, static_cast<int>(j), p.toRoot});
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

namespace {

// The parts go at the end of the frame; hidden now so they are not drawn beside the merge.
void RetireParts(GameObject& root) {
    engine::World* w = root.world();
    if (!w) return;
    engine::Transform& t = root.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        GameObject& child = t.GetChild(i)->gameObject();
        child.SetActive(false);
        w->Destroy(&child);
    }
}

engine::MeshCollider& HullOn(GameObject& root) {
    engine::MeshCollider* collider = root.GetComponent<engine::MeshCollider>();
    return collider ? *collider : *root.AddComponent<engine::MeshCollider>();
}

// Merged towers of one world by key. Meshes and point sets are shared read-only.
class CombineCache : public engine::WorldModule {
public:
    explicit CombineCache(engine::World&) {}
    struct Entry {
        CombineKey key;
        std::shared_ptr<Mesh> mesh;
        std::vector<AssetPtr<Material>> materials;
        std::shared_ptr<const std::vector<engine::Vec3>> hull;
    };
    Entry* Find(const CombineKey& key) {
        for (Entry& e : entries_)
            if (e.key == key) return &e;
        return nullptr;
    }
    Entry& Add(Entry e) { return entries_.emplace_back(std::move(e)); }
    void SceneCleared() override { entries_.clear(); }

private:
    // A level has a handful of tower kinds and variants: a list searched plainly is enough.
    std::vector<Entry> entries_;
};

}  // namespace

void CombineMesh::Init(GameObject* staticRoot, bool useMeshCollider) {
    if (!staticRoot) return;
    CombineMeshes(staticRoot);
    RetireParts(*staticRoot);
    if (useMeshCollider) {
        MeshFilter* filter = staticRoot->GetComponent<MeshFilter>();
        HullOn(*staticRoot).SetConvexPoints(filter && filter->mesh ? filter->mesh->positions()
                                                                   : std::vector<engine::Vec3>{});
    }
}

bool CombineMesh::IsCached(engine::World& world, const CombineKey& key) {
    CombineCache* cache = world.FindModule<CombineCache>();
    return cache && cache->Find(key);
}

void CombineMesh::Init(GameObject* staticRoot, bool useMeshCollider, const CombineKey& key) {
    if (!staticRoot) return;
    engine::World* w = staticRoot->world();
    if (!w) {
        Init(staticRoot, useMeshCollider);
        return;
    }
    auto& cache = w->Module<CombineCache>();
    CombineCache::Entry* e = cache.Find(key);
    if (!e) {
        CombineMeshes(staticRoot);
        MeshFilter* filter = staticRoot->GetComponent<MeshFilter>();
        CombineCache::Entry made{key, filter->mesh, staticRoot->GetComponent<MeshRenderer>()->materials,
                                 std::make_shared<const std::vector<engine::Vec3>>(
                                     filter->mesh ? filter->mesh->positions() : std::vector<engine::Vec3>{})};
        e = &cache.Add(std::move(made));
    } else {
        MeshFilter* filter = staticRoot->GetComponent<MeshFilter>();
        if (!filter) filter = staticRoot->AddComponent<MeshFilter>();
        MeshRenderer* renderer = staticRoot->GetComponent<MeshRenderer>();
        if (!renderer) renderer = staticRoot->AddComponent<MeshRenderer>();
        filter->mesh = e->mesh;
        renderer->materials = e->materials;
    }
    RetireParts(*staticRoot);
    if (useMeshCollider) HullOn(*staticRoot).SetConvexPoints(e->hull);
}

}  // namespace game
