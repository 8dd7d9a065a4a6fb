/*
 * Checks authored vertex, colour and triangle lists and turns them into mesh data with one
 * sub-mesh and smooth normals. BuildAuthoredMesh runs CheckAuthoredMesh first, which is what lets
 * its loops index the vertices without range tests.
 */
#include "engine/render/mesh_authored.h"

#include <cmath>

namespace engine {

// Returns the first problem found, or an empty string. Unreferenced vertices are allowed.
std::string CheckAuthoredMesh(const std::vector<Vec3>& vertices, const std::vector<Color>& colors,
                              const std::vector<int>& triangles) {
    if (vertices.empty()) return "an authored mesh needs 'vertices'";
    if (!colors.empty() && colors.size() != vertices.size())
        return "'vertexColors' has " + std::to_string(colors.size()) + " entries for " +
               std::to_string(vertices.size()) + " vertices (give one a vertex, or none)";
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vec3 v = vertices[i];
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
            return "vertex " + std::to_string(i) + " is not finite";
    }
    if (triangles.empty() || triangles.size() % 3 != 0)
        return "'triangles' must hold whole triangles, three vertex indices each (it has " +
               std::to_string(triangles.size()) + ")";
    for (size_t i = 0; i < triangles.size(); ++i)
        if (triangles[i] < 0 || static_cast<size_t>(triangles[i]) >= vertices.size())
            return "triangle index " + std::to_string(i) + " is " + std::to_string(triangles[i]) +
                   ", outside the " + std::to_string(vertices.size()) + " vertices";
    return "";
}

std::string BuildAuthoredMesh(const std::vector<Vec3>& vertices, const std::vector<Color>& colors,
                              const std::vector<int>& triangles, MeshData& out) {
    // Cleared before the check, so a failed build leaves empty data behind.
    out = MeshData{};
    std::string err = CheckAuthoredMesh(vertices, colors, triangles);
    if (!err.empty()) return err;
    out.positions = vertices;
    out.colors = colors;
    // Normals start at zero because the loop below adds face vectors to them.
    out.normals.assign(vertices.size(), Vec3{});
    out.uvs.assign(vertices.size(), Vec2{});
    out.subMeshes.resize(1);
    auto& idx = out.subMeshes[0].indices;
    idx.reserve(triangles.size());
    // Corners (0,0,0), (0,1,0), (1,0,0) give the face vector (0,0,-1), towards a viewer looking
    // along +z; its length 1 is twice the area of 0.5.
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const auto a = static_cast<uint32_t>(triangles[t]), b = static_cast<uint32_t>(triangles[t + 1]),
                   c = static_cast<uint32_t>(triangles[t + 2]);
        // Clockwise corners seen from the front give this cross product toward the viewer in
        // the left-handed frame; its length is twice the area, which weights the average.
        const Vec3 face = Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        // Slivers have no dependable direction, so they are dropped from both the normals and the
        // indices. The index list can end up shorter than `triangles`, even empty.
        if (face.SqrLength() < 1e-20f) continue;
        for (uint32_t v : {a, b, c}) out.normals[v] = out.normals[v] + face;
        idx.insert(idx.end(), {a, b, c});
    }
    // Vertices that no kept triangle uses retain a zero normal, as a zero vector has no direction
    // to normalise.
    for (Vec3& n : out.normals)
        if (n.SqrLength() > 0) n = n.Normalized();
    return "";
}

}  // namespace engine
