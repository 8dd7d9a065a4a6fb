/*
 * Generates the vertices and triangles of the primitive shapes. Build validates the request,
 * resets the output, creates its single sub-mesh and hands a Builder to the function for the kind.
 * Shapes are laid out around the origin and only need correct outward normals: Builder::Add
 * applies the centre offset, and Builder::Tri picks the winding from those normals.
 */
#include "engine/render/mesh_primitives.h"

#include <cmath>

namespace engine::primitives {

namespace {

constexpr float kTwoPi = 2.0f * kPi;

// Appends vertices and triangles. Every triangle is wound clockwise seen from the side its
// vertex normals face (the engine's front face); degenerate triangles are dropped.
struct Builder {
    MeshData& d;
    Vec3 offset;

    // Returns the new vertex's index, which the shapes use to form triangles.
    uint32_t Add(Vec3 p, Vec3 n, Vec2 uv) {
        d.positions.push_back(p + offset);
        d.normals.push_back(n.Normalized());
        d.uvs.push_back(uv);
        return static_cast<uint32_t>(d.positions.size() - 1);
    }
    void Tri(uint32_t a, uint32_t b, uint32_t c) {
        const auto& p = d.positions;
        // In this left-handed frame the cross product points towards a viewer who sees a, b, c run
        // clockwise. If it opposes the summed normals, b and c are swapped. Its length is twice
        // the triangle's area, so a near-zero value marks a degenerate triangle.
        Vec3 face = Cross(p[b] - p[a], p[c] - p[a]);
        if (face.SqrLength() < 1e-20f) return;
        Vec3 n = d.normals[a] + d.normals[b] + d.normals[c];
        auto& idx = d.subMeshes[0].indices;
        if (Dot(face, n) >= 0) idx.insert(idx.end(), {a, b, c});
        else idx.insert(idx.end(), {a, c, b});
    }
    // The corners must follow the outline, because the split runs along the diagonal from a to c.
    // If two neighbouring corners coincide, only the collapsed half is dropped.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t e) {
        Tri(a, b, c);
        Tri(a, c, e);
    }
};

// Angle 0 lies on +x and a quarter turn reaches +z.
Vec3 RingPoint(float theta, float rx, float rz, float y) {
    return {std::cos(theta) * rx, y, std::sin(theta) * rz};
}
// Outward normal of an elliptic cylinder's side (scaled through by rx * rz to stay finite).
Vec3 RingNormal(float theta, float rx, float rz) {
    return Vec3{std::cos(theta) * rz, 0, std::sin(theta) * rx}.Normalized();
}

void Box(Builder& b, Vec3 s) {
    Vec3 h = s * 0.5f;
    // n is the outward normal; u and v are the in-face axes along which the texture coordinates
    // grow.
    struct F { Vec3 n, u, v; };
    const F faces[] = {
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    };
    for (const F& f : faces) {
        // For size (2, 4, 6), h is (1, 2, 3). The +x face gets centre (1, 0, 0), du (0, 0, 3) and
        // dv (0, 2, 0), so p0 is (1, -2, -3). Faces share no vertices, which keeps their normals
        // flat.
        Vec3 c = Scale(f.n, h), du = Scale(f.u, h), dv = Scale(f.v, h);
        uint32_t p0 = b.Add(c - du - dv, f.n, {0, 0});
        uint32_t p1 = b.Add(c + du - dv, f.n, {1, 0});
        uint32_t p2 = b.Add(c + du + dv, f.n, {1, 1});
        uint32_t p3 = b.Add(c - du + dv, f.n, {0, 1});
        b.Quad(p0, p1, p2, p3);
    }
}

// One-sided, facing up; the y size has no effect.
void Plane(Builder& b, Vec3 s) {
    float hx = s.x * 0.5f, hz = s.z * 0.5f;
    Vec3 up{0, 1, 0};
    uint32_t p0 = b.Add({-hx, 0, -hz}, up, {0, 0});
    uint32_t p1 = b.Add({hx, 0, -hz}, up, {1, 0});
    uint32_t p2 = b.Add({hx, 0, hz}, up, {1, 1});
    uint32_t p3 = b.Add({-hx, 0, hz}, up, {0, 1});
    b.Quad(p0, p1, p2, p3);
}

// Flat disc of n corners at height y facing ny (+1 up, -1 down).
void Cap(Builder& b, int n, float rx, float rz, float y, float ny) {
    Vec3 normal{0, ny, 0};
    uint32_t c = b.Add({0, y, 0}, normal, {0.5f, 0.5f});
    uint32_t first = 0;
    for (int i = 0; i < n; ++i) {
        float t = kTwoPi * static_cast<float>(i) / static_cast<float>(n);
        uint32_t v = b.Add(RingPoint(t, rx, rz, y), normal, {0.5f + 0.5f * std::cos(t), 0.5f + 0.5f * std::sin(t)});
        if (i == 0) first = v;
    }
    // A fan around the centre. The modulo closes it: with n = 6 the last triangle joins corner 5
    // to corner 0.
    for (int i = 0; i < n; ++i) b.Tri(c, first + i, first + (i + 1) % n);
}

// Prism of n sides: smooth sides (cylinder) or one flat normal per side (hexagon).
void Prism(Builder& b, int n, Vec3 s, bool flat) {
    float rx = s.x * 0.5f, rz = s.z * 0.5f, hy = s.y * 0.5f;
    if (flat) {
        for (int i = 0; i < n; ++i) {
            float t0 = kTwoPi * i / n, t1 = kTwoPi * (i + 1) / n;
            Vec3 a = RingPoint(t0, rx, rz, 0), c = RingPoint(t1, rx, rz, 0);
            Vec3 edge = c - a;
            Vec3 normal = Vec3{edge.z, 0, -edge.x}.Normalized();
            // a + c points from the axis through the middle of the side, so a negative dot means
            // the normal faces inward.
            if (Dot(normal, a + c) < 0) normal = -normal;
            float u0 = static_cast<float>(i) / n, u1 = static_cast<float>(i + 1) / n;
            uint32_t p0 = b.Add({a.x, -hy, a.z}, normal, {u0, 0});
            uint32_t p1 = b.Add({c.x, -hy, c.z}, normal, {u1, 0});
            uint32_t p2 = b.Add({c.x, hy, c.z}, normal, {u1, 1});
            uint32_t p3 = b.Add({a.x, hy, a.z}, normal, {u0, 1});
            b.Quad(p0, p1, p2, p3);
        }
    } else {
        uint32_t first = 0;
        // One column more than there are sides: the last repeats the first position with u = 1, so
        // the texture does not run backwards across the closing side.
        for (int i = 0; i <= n; ++i) {
            float t = kTwoPi * i / n;
            float u = static_cast<float>(i) / n;
            Vec3 normal = RingNormal(t, rx, rz);
            uint32_t v = b.Add(RingPoint(t, rx, rz, -hy), normal, {u, 0});
            b.Add(RingPoint(t, rx, rz, hy), normal, {u, 1});
            if (i == 0) first = v;
        }
        for (int i = 0; i < n; ++i) {
            // Bottom and top vertices alternate, so column i starts at first + 2 * i; side 3 uses
            // offsets 6 to 9.
            uint32_t b0 = first + 2 * i, t0 = b0 + 1, b1 = b0 + 2, t1 = b0 + 3;
            b.Quad(b0, b1, t1, t0);
        }
    }
    Cap(b, n, rx, rz, hy, 1);
    Cap(b, n, rx, rz, -hy, -1);
}

void Cone(Builder& b, int n, Vec3 s) {
    float rx = s.x * 0.5f, rz = s.z * 0.5f, h = s.y, hy = s.y * 0.5f;
    // Outward normal of the slanted side at angle t (gradient of the implicit surface).
    auto side = [&](float t) {
        // With radii 1 and height 2, angle 0 gives (2, 1, 0) before normalizing, which is
        // perpendicular to the slope (1, -2, 0).
        return Vec3{std::cos(t) * rz * h, rx * rz, std::sin(t) * rx * h}.Normalized();
    };
    uint32_t ring = 0;
    for (int i = 0; i <= n; ++i) {
        float t = kTwoPi * i / n;
        uint32_t v = b.Add(RingPoint(t, rx, rz, -hy), side(t), {static_cast<float>(i) / n, 0});
        if (i == 0) ring = v;
    }
    for (int i = 0; i < n; ++i) {
        // Each side gets its own tip vertex, with the normal of the side's middle angle, because
        // one shared tip could not face every way. With 16 sides the first tip uses 11.25 degrees.
        float t = kTwoPi * (i + 0.5f) / n;
        uint32_t apex = b.Add({0, hy, 0}, side(t), {(i + 0.5f) / n, 1});
        b.Tri(apex, ring + i, ring + i + 1);
    }
    Cap(b, n, rx, rz, -hy, -1);
}

// Latitude rings from the top pole down; each ring has its polar angle and a vertical shift
// (the capsule splits the sphere at the equator and pulls the halves apart).
struct Ring {
    float phi, shift;
};

// Needs at least one ring, ordered from top to bottom, since the first and last set the height
// range for the v coordinate.
void RoundBody(Builder& b, int n, float rx, float ry, float rz, const std::vector<Ring>& rings) {
    float top = ry + rings.front().shift, bottom = -ry + rings.back().shift;
    // A body of zero height would otherwise divide by zero in the v coordinate.
    float span = top - bottom > 0 ? top - bottom : 1.0f;
    uint32_t first = static_cast<uint32_t>(b.d.positions.size());
    for (const Ring& r : rings) {
        float sp = std::sin(r.phi), cp = std::cos(r.phi);
        for (int i = 0; i <= n; ++i) {
            float t = kTwoPi * i / n;
            Vec3 p{sp * std::cos(t) * rx, cp * ry + r.shift, sp * std::sin(t) * rz};
            // The ellipsoid's gradient multiplied through by rx * ry * rz, which avoids dividing
            // by a radius of zero.
            Vec3 normal{sp * std::cos(t) * ry * rz, cp * rx * rz, sp * std::sin(t) * rx * ry};
            b.Add(p, normal, {static_cast<float>(i) / n, (p.y - bottom) / span});
        }
    }
    uint32_t stride = static_cast<uint32_t>(n + 1);
    for (size_t j = 0; j + 1 < rings.size(); ++j)
        for (int i = 0; i < n; ++i) {
            // Each ring holds n + 1 vertices, so a + stride lies directly below a. With n = 16,
            // ring 2 and column 3 give first + 37.
            uint32_t a = first + static_cast<uint32_t>(j) * stride + i;
            uint32_t c = a + stride;
            b.Quad(a, a + 1, c + 1, c);
        }
}

void Sphere(Builder& b, int n, Vec3 s) {
    // Half as many rows as segments, but at least two so there is a ring between the poles: 16
    // segments give 8 rows and 9 rings.
    int rows = std::max(2, n / 2);
    std::vector<Ring> rings;
    for (int j = 0; j <= rows; ++j) rings.push_back({kPi * j / rows, 0});
    RoundBody(b, n, s.x * 0.5f, s.y * 0.5f, s.z * 0.5f, rings);
}

void Capsule(Builder& b, int n, Vec3 s) {
    float rx = s.x * 0.5f, rz = s.z * 0.5f, hy = s.y * 0.5f;
    // The rounded ends are as tall as the mean horizontal radius, limited to half the height. Size
    // (1, 2, 1) gives rc 0.5 and half 0.5; at height 1 half becomes 0 and the shape is a sphere.
    float rc = std::min((rx + rz) * 0.5f, hy);
    float half = hy - rc;
    int rows = std::max(2, n / 2);
    // An even count puts a ring exactly on the equator, where the halves split; 6 segments give 3
    // rows, raised to 4.
    if (rows % 2) ++rows;
    std::vector<Ring> rings;
    for (int j = 0; j <= rows / 2; ++j) rings.push_back({kPi * j / rows, half});
    // Repeats the equator ring with the opposite shift, so the quads between the two copies form
    // the straight wall.
    for (int j = rows / 2; j <= rows; ++j) rings.push_back({kPi * j / rows, -half});
    RoundBody(b, n, rx, rc, rz, rings);
}

}  // namespace

const std::vector<std::string>& Kinds() {
    static const std::vector<std::string> k = {"box", "cylinder", "hexagon", "sphere", "cone", "capsule", "plane"};
    return k;
}

// Out-of-range counts are adjusted rather than refused: 2 becomes 3 and 500 becomes 128.
int ClampSegments(int segments) { return std::clamp(segments, 3, 128); }

std::string Check(const std::string& kind, Vec3 size, int segments) {
    bool known = false;
    std::string list;
    for (size_t i = 0; i < Kinds().size(); ++i) {
        if (Kinds()[i] == kind) known = true;
        // Joins the names with commas and puts "or" before the last, so the error text follows
        // Kinds().
        list += (i == 0 ? "" : i + 1 == Kinds().size() ? " or " : ", ") + Kinds()[i];
    }
    if (!known) return "unknown primitive '" + kind + "' (expected " + list + ")";
    // Zero is allowed and gives a flattened shape. NaN needs the isfinite test because it would
    // pass v < 0.
    for (float v : {size.x, size.y, size.z})
        if (!std::isfinite(v) || v < 0) return "primitive size must be finite and not negative";
    return "";
}

std::string Build(const std::string& kind, Vec3 size, int segments, Vec3 center, MeshData& out) {
    // Reset before the check, so a failed call leaves no geometry; Mesh::EnsureBuilt relies on
    // this when it moves the result in.
    out = MeshData{};
    std::string err = Check(kind, size, segments);
    if (!err.empty()) return err;
    // Must come before any shape runs, since Builder::Tri writes to sub-mesh 0.
    out.subMeshes.resize(1);
    Builder b{out, center};
    int n = ClampSegments(segments);
    // Keep this chain in step with Kinds(): a name added only there passes Check but produces no
    // geometry. The hexagon always has 6 sides, whatever the segment count.
    if (kind == "box") Box(b, size);
    else if (kind == "plane") Plane(b, size);
    else if (kind == "cylinder") Prism(b, n, size, false);
    else if (kind == "hexagon") Prism(b, 6, size, true);
    else if (kind == "cone") Cone(b, n, size);
    else if (kind == "sphere") Sphere(b, n, size);
    else if (kind == "capsule") Capsule(b, n, size);
    return "";
}

}  // namespace engine::primitives
