// Mesh::Combine: the merge behind tower building (one mesh per tower, one sub-mesh per material).
#include "engine/render/mesh.h"

namespace engine {

namespace {

// The 3x3 cofactor matrix of m's upper-left block: det(M) * inverse-transpose(M). It stays finite
// for singular matrices (a zero scale flattens normals instead of producing NaN).
struct NormalMatrix {
    float c[3][3];
    float det;
    explicit NormalMatrix(const Mat4& m) {
        auto a = [&](int r, int k) { return m.at(r, k); };
        c[0][0] = a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1);
        c[0][1] = a(1, 2) * a(2, 0) - a(1, 0) * a(2, 2);
        c[0][2] = a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0);
        c[1][0] = a(0, 2) * a(2, 1) - a(0, 1) * a(2, 2);
        c[1][1] = a(0, 0) * a(2, 2) - a(0, 2) * a(2, 0);
        c[1][2] = a(0, 1) * a(2, 0) - a(0, 0) * a(2, 1);
        c[2][0] = a(0, 1) * a(1, 2) - a(0, 2) * a(1, 1);
        c[2][1] = a(0, 2) * a(1, 0) - a(0, 0) * a(1, 2);
        c[2][2] = a(0, 0) * a(1, 1) - a(0, 1) * a(1, 0);
        det = a(0, 0) * c[0][0] + a(0, 1) * c[0][1] + a(0, 2) * c[0][2];
    }
    Vec3 Apply(Vec3 n) const {
        Vec3 r{c[0][0] * n.x + c[0][1] * n.y + c[0][2] * n.z, c[1][0] * n.x + c[1][1] * n.y + c[1][2] * n.z,
               c[2][0] * n.x + c[2][1] * n.y + c[2][2] * n.z};
        // Dividing by det would only rescale; its sign keeps normals pointing outward under mirrors.
        if (det < 0) r = -r;
        return r.Normalized();
    }
};

}  // namespace

std::shared_ptr<Mesh> Mesh::Combine(const std::vector<CombineEntry>& entries, bool mergeSubMeshes) {
    std::vector<Vec3> pos, nrm;
    std::vector<Vec2> uv;
    std::vector<Color> col;
    std::vector<SubMesh> subs;
    if (mergeSubMeshes) subs.resize(1);

    bool anyColors = false;
    for (const auto& e : entries)
        if (e.mesh && e.subMesh >= 0 && e.subMesh < e.mesh->subMeshCount() && !e.mesh->colors().empty())
            anyColors = true;

    std::vector<int64_t> remap;
    for (const auto& e : entries) {
        if (!e.mesh || e.subMesh < 0 || e.subMesh >= e.mesh->subMeshCount()) continue;
        const Mesh& m = *e.mesh;
        const auto& src = m.indices(e.subMesh);
        const auto& mp = m.positions();
        const auto& mn = m.normals();
        const auto& mu = m.uvs();
        const auto& mc = m.colors();
        NormalMatrix nm(e.transform);
        bool mirrored = nm.det < 0;

        remap.assign(mp.size(), -1);
        SubMesh* out;
        if (mergeSubMeshes) {
            out = &subs[0];
        } else {
            subs.emplace_back();
            out = &subs.back();
        }
        out->indices.reserve(out->indices.size() + src.size());
        for (size_t k = 0; k < src.size(); ++k) {
            uint32_t i = src[k];
            if (remap[i] < 0) {
                remap[i] = static_cast<int64_t>(pos.size());
                pos.push_back(e.transform.MultiplyPoint3x4(mp[i]));
                nrm.push_back(nm.Apply(mn[i]));
                uv.push_back(mu[i]);
                if (anyColors) col.push_back(mc.empty() ? Color{} : mc[i]);
            }
            out->indices.push_back(static_cast<uint32_t>(remap[i]));
        }
        // A mirroring matrix turns every triangle inside out; rewind to keep the front faces.
        if (mirrored) {
            auto& idx = out->indices;
            for (size_t k = idx.size() - src.size(); k + 2 < idx.size(); k += 3) std::swap(idx[k + 1], idx[k + 2]);
        }
    }

    auto result = std::make_shared<Mesh>();
    result->SetVertices(std::move(pos), std::move(nrm), std::move(uv), std::move(col));
    result->SetSubMeshes(std::move(subs));
    return result;
}

}  // namespace engine
