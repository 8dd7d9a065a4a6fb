// Convex hulls: building them from points, and the hull queries.
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <LinearMath/btConvexHullComputer.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_impl.h"

namespace engine::physics_detail {

// Defined here, not in the header, because destroying queryShape needs the complete
// btConvexHullShape type, which the header only forward-declares.
HullData::~HullData() = default;

// Collects the scaled finite points, lets the library compute the hull, then derives the vertices,
// bounds and one outward plane per face. Returns null instead of a partial hull, so callers must
// handle null.
std::unique_ptr<HullData> BuildHull(const std::vector<Vec3>& points, Vec3 scale) {
    std::vector<float> coords;
    coords.reserve(points.size() * 3);
    for (const Vec3& p : points) {
        Vec3 s = Scale(p, scale);
        if (!std::isfinite(s.x) || !std::isfinite(s.y) || !std::isfinite(s.z)) continue;
        coords.insert(coords.end(), {s.x, s.y, s.z});
    }
    // Twelve floats are four points, the fewest that can span a volume.
    if (coords.size() < 12) return nullptr;
    btConvexHullComputer hc;
    // The stride is three packed floats; the two zeros ask for no shrinking, so the hull passes
    // through the outermost points.
    hc.compute(coords.data(), static_cast<int>(3 * sizeof(float)), static_cast<int>(coords.size() / 3), 0, 0);
    if (hc.vertices.size() < 4 || hc.faces.size() < 4) return nullptr;

    auto h = std::make_unique<HullData>();
    Vec3 centroid{};
    for (int i = 0; i < hc.vertices.size(); ++i) {
        Vec3 v = FromBt(hc.vertices[i]);
        h->vertices.push_back(v);
        centroid += v;
    }
    // The mean of the hull's vertices lies inside it, which lets the face loop below tell outward
    // from inward.
    centroid = centroid / static_cast<float>(h->vertices.size());
    h->min = h->max = h->vertices[0];
    for (const Vec3& v : h->vertices) {
        h->min = {std::min(h->min.x, v.x), std::min(h->min.y, v.y), std::min(h->min.z, v.z)};
        h->max = {std::max(h->max.x, v.x), std::max(h->max.y, v.y), std::max(h->max.z, v.z)};
    }
    for (int f = 0; f < hc.faces.size(); ++f) {
        // Newell's normal over the face polygon: robust for slivers and many-sided faces.
        const btConvexHullComputer::Edge* start = &hc.edges[hc.faces[f]];
        const btConvexHullComputer::Edge* e = start;
        Vec3 n{}, anyPoint = FromBt(hc.vertices[start->getSourceVertex()]);
        do {
            Vec3 a = FromBt(hc.vertices[e->getSourceVertex()]);
            Vec3 b = FromBt(hc.vertices[e->getTargetVertex()]);
            // Each edge adds its share, and the sum is twice the face's area along its normal. For
            // (0,0,0), (1,0,0), (0,1,0) the z terms are 0, 1 and 0, giving (0,0,1).
            n += Vec3{(a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y)};
            e = e->getNextEdgeOfFace();
        } while (e != start);
        n = n.Normalized();
        // A face without area has no direction and yields no plane.
        if (n.SqrLength() == 0) continue;
        if (Dot(n, centroid - anyPoint) > 0) n = -n;  // face outward
        h->planes.push_back({n.x, n.y, n.z, Dot(n, anyPoint)});
    }
    // Skipped faces can leave too few planes; fewer than four half-spaces can't enclose a bounded
    // volume.
    if (h->planes.size() < 4) return nullptr;
    // The shape copies the points, so it may outlive hc. The stride is that of btVector3, which
    // carries a fourth, unused float.
    h->queryShape = std::make_unique<btConvexHullShape>(&hc.vertices[0][0], hc.vertices.size(), sizeof(btVector3));
    // Library shapes carry a small margin by default, which would make sweeps and distances hit
    // before the true surface.
    h->queryShape->setMargin(0);
    return h;
}

// Looks the hull up by content and builds it on a miss. A null result is stored too, so unusable
// points aren't computed again while their entry lasts. Hulls referenced from shared_ count as
// held, so the purge keeps them until that list lets go.
std::shared_ptr<const HullData> HullCache::Get(const std::vector<Vec3>& points, Vec3 scale) {
    // FNV-1a over the raw floats; equal keys are confirmed by comparing the points themselves.
    uint64_t h = 1469598103934665603ULL;
    auto mix = [&h](const void* data, size_t n) {
        const auto* b = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ULL;
    };
    mix(points.data(), points.size() * sizeof(Vec3));
    mix(&scale, sizeof scale);
    // Different contents may share a hash, so every entry under it is compared.
    auto range = entries_.equal_range(h);
    for (auto it = range.first; it != range.second; ++it)
        if (it->second.scale == scale && it->second.points == points) return it->second.hull;
    // Hulls no collider holds any more go before the cache grows further.
    if (entries_.size() >= 512)
        for (auto it = entries_.begin(); it != entries_.end();)
            it = it->second.hull.use_count() <= 1 ? entries_.erase(it) : std::next(it);
    std::shared_ptr<const HullData> built = BuildHull(points, scale);
    entries_.emplace(h, Entry{points, scale, built});
    return built;
}

std::shared_ptr<const HullData> HullCache::Get(const std::shared_ptr<const std::vector<Vec3>>& points, Vec3 scale) {
    // An address alone proves nothing: once a set is freed, a new one may get the same address.
    // The expired check and the lock rule that out.
    for (const SharedEntry& e : shared_)
        if (e.raw == points.get() && e.scale == scale && !e.points.expired() && e.points.lock() == points) return e.hull;
    std::shared_ptr<const HullData> hull = Get(*points, scale);
    // Sets no collider holds any more go before the list grows further; a castle has a few
    // dozen distinct towers at most, and past that the content lookup above is used afresh.
    if (shared_.size() >= 64)
        shared_.erase(std::remove_if(shared_.begin(), shared_.end(), [](const SharedEntry& e) { return e.points.expired(); }),
                      shared_.end());
    // Clearing loses only the shortcut; a later call goes through the content lookup and is listed
    // again.
    if (shared_.size() >= 256) shared_.clear();
    shared_.push_back({points, points.get(), scale, hull});
    return hull;
}

namespace {
Vec3 ToFrame(const QueryGeom& g, Vec3 p) { return g.frameRot.Inverse() * (p - g.framePos); }
}  // namespace

// The frame is only rotated and moved, scale being baked into the hull, so t is the same in both
// spaces. The point is therefore taken from the world ray, and only the normal needs rotating
// back.
bool RayHull(const HullData& h, const QueryGeom& g, Vec3 o, Vec3 d, float maxT, SurfaceHit& out) {
    Quat inv = g.frameRot.Inverse();
    if (!RayPlanes(inv * (o - g.framePos), inv * d, maxT, h.planes, out)) return false;
    out.point = o + d * out.t;
    out.normal = g.frameRot * out.normal;
    return true;
}

Closest ClosestOnHull(const HullData& h, const QueryGeom& g, Vec3 p) {
    Vec3 lp = ToFrame(g, p);
    Closest out;
    // An index of 0 or more means inside, and names the nearest face, whose normal is reported.
    int face = InsidePlanes(h.planes, lp);
    if (face >= 0) {
        const Vec4& pl = h.planes[face];
        out.point = p;
        out.normal = g.frameRot * Vec3{pl.x, pl.y, pl.z};
        out.distance = 0;
        return out;
    }
    // Outside: distance from the point to the hull (both without margins).
    btSphereShape pointShape(0);
    btVoronoiSimplexSolver simplex;
    // Both shapes are placed in the hull's frame, the point as a sphere of radius 0, so the
    // results must be turned to world space afterwards.
    btGjkPairDetector gjk(&pointShape, h.queryShape.get(), &simplex, nullptr);
    btGjkPairDetector::ClosestPointInput in;
    in.m_transformA.setIdentity();
    in.m_transformA.setOrigin(ToBt(lp));
    in.m_transformB.setIdentity();
    btPointCollector res;
    gjk.getClosestPoints(in, res, nullptr);
    if (!res.m_hasResult) {
        // With no answer from the solver, infinity keeps the hull beyond any finite radius; point
        // and normal stay unset.
        out.distance = std::numeric_limits<float>::infinity();
        return out;
    }
    Vec3 onHull = FromBt(res.m_pointInWorld);
    Vec3 v = lp - onHull;
    float len = v.Length();
    out.point = g.framePos + g.frameRot * onHull;
    out.distance = len;
    // A point exactly on the surface gives no direction to normalise, so the solver's own normal
    // on the hull is used.
    out.normal = g.frameRot * (len > 0 ? v / len : FromBt(res.m_normalOnBInWorld));
    return out;
}

namespace {
// Keeps the reported contact. For a convex target the library passes point and normal in world
// space despite their field names, so the flag is ignored.
struct SweepResult : btCollisionWorld::ConvexResultCallback {
    bool hit = false;
    btVector3 point, normal;
    btScalar fraction = 1;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
        hit = true;
        point = r.m_hitPointLocal;
        normal = r.m_hitNormalLocal;
        fraction = r.m_hitFraction;
        return r.m_hitFraction;
    }
};
}  // namespace

bool SweepHull(const HullData& h, const QueryGeom& g, btCollisionObject* dummy, Vec3 o, Vec3 d, float maxT,
               float r, SurfaceHit& out) {
    // A sweep without length has no path to take a fraction of. maxT must also be finite, since it
    // fixes the end point.
    if (maxT <= 0) return false;
    btSphereShape sphere(r);
    btTransform from, to, at;
    from.setIdentity();
    from.setOrigin(ToBt(o));
    to.setIdentity();
    to.setOrigin(ToBt(o + d * maxT));
    at.setRotation(ToBt(g.frameRot));
    at.setOrigin(ToBt(g.framePos));
    SweepResult res;
    // The hull's shape and transform are passed explicitly; dummy only fills the collision object
    // the call requires.
    btCollisionWorld::objectQuerySingle(&sphere, from, to, dummy, h.queryShape.get(), at, res, 0);
    if (!res.hit) return false;
    // The fraction is of the whole sweep: 0.25 with maxT 20 gives t = 5.
    out.t = res.fraction * maxT;
    out.point = FromBt(res.point);
    Vec3 n = FromBt(res.normal).Normalized();
    // A degenerate normal is replaced by one facing back along the sweep.
    out.normal = n.SqrLength() > 0 ? n : -d;
    return true;
}

}  // namespace engine::physics_detail
