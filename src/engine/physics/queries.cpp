// Scene queries: candidates from the query tree, exact tests per collider, sorted results.
#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include <algorithm>
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_impl.h"

namespace engine {

using physics_detail::ClosestOnBox;
using physics_detail::ClosestOnCapsule;
using physics_detail::ColliderRec;
using physics_detail::SurfaceHit;
using Kind = ColliderShape::Kind;

namespace {

using Found = physics_detail::QueryFound;

// Sweeps up to this long find their candidates by box overlap rather than by walking the ray
// (see SphereCast): about the size of a brick, past which the box around a slanted sweep takes
// in more and more leaves the sweep never comes near.
constexpr float kBoxWalkLength = 1.5f;

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Hit by queries: enabled and on an active object (triggers included).
bool Hittable(const ColliderRec* rec) { return rec->col->enabled && rec->col->gameObject().activeInHierarchy(); }

void Finish(std::vector<Found>& found, std::vector<RaycastHit>& out) {
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        if (a.hit.t != b.hit.t) return a.hit.t < b.hit.t;
        return a.rec->serial < b.rec->serial;
    });
    // Each hit written where it stays: one built on the stack and copied in was stored in halves
    // and read back whole, a stalled store for every hit of every sweep.
    out.resize(found.size());
    for (size_t i = 0; i < found.size(); ++i) {
        const Found& f = found[i];
        RaycastHit& h = out[i];
        h.collider.Reset(f.rec->col);
        h.point = f.hit.point;
        h.normal = f.hit.normal;
        h.distance = f.hit.t;
    }
}

// Nearest surface point, distance and normal for one collider. A sphere is stored as a capsule
// whose two ends coincide, so both kinds share a branch.
physics_detail::Closest ClosestOn(const ColliderRec* rec, Vec3 p) {
    const auto& g = rec->geom;
    switch (g.kind) {
        case Kind::Box: return ClosestOnBox(g.box, p);
        case Kind::Sphere:
        case Kind::Capsule: return ClosestOnCapsule(g.capsule, p);
        case Kind::ConvexHull: return physics_detail::ClosestOnHull(*rec->hull, g, p);
    }
    return {};
}

// Where the segment from o along d leaves the box [lo, hi]; false when it misses it.
bool ClipToBox(Vec3 o, Vec3 d, Vec3 lo, Vec3 hi, float& tExit) {
    // Slab test: the interval [tmin, tmax] is narrowed axis by axis and the box is missed once it
    // is empty. Starting tmin at 0 rejects boxes behind the origin. For an origin at x 0 heading
    // along +x, a box from x 2 to 5 gives [2, 5] and tExit 5.
    float tmin = 0, tmax = std::numeric_limits<float>::infinity();
    const float os[3] = {o.x, o.y, o.z}, ds[3] = {d.x, d.y, d.z}, los[3] = {lo.x, lo.y, lo.z},
                his[3] = {hi.x, hi.y, hi.z};
    for (int i = 0; i < 3; ++i) {
        // Parallel to this pair of faces: dividing would give infinities or NaN, so the origin
        // simply has to lie between them.
        if (std::fabs(ds[i]) < 1e-12f) {
            if (os[i] < los[i] || os[i] > his[i]) return false;
            continue;
        }
        float t1 = (los[i] - os[i]) / ds[i], t2 = (his[i] - os[i]) / ds[i];
        // A negative direction meets the high face first, so the two crossings are put in order.
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    tExit = tmax;
    return true;
}

// Rays and sweeps walk the tree as a ray against leaf boxes grown by `grow`.
struct RayWalk : btDbvt::ICollide {
    std::vector<Found>* found = nullptr;
    virtual void Test(const ColliderRec* rec) = 0;
    void Process(const btDbvtNode* leaf) override { Visit(static_cast<const ColliderRec*>(leaf->data)); }
    void Visit(const ColliderRec* rec) {
        if (Hittable(rec)) Test(rec);
    }
};

}  // namespace

namespace {
// Shortens an unbounded query to where it leaves everything in the tree (float precision of the
// hit distances depends on the segment length). False: it cannot reach anything.
bool Bound(const btDbvt& tree, Vec3 o, Vec3 d, float grow, float& maxDist) {
    if (!tree.m_root) return false;
    // The root volume encloses every leaf; growing it by the sweep radius lets the centre be
    // treated as a plain ray.
    Vec3 lo = physics_detail::FromBt(tree.m_root->volume.Mins()) - Vec3{grow, grow, grow};
    Vec3 hi = physics_detail::FromBt(tree.m_root->volume.Maxs()) + Vec3{grow, grow, grow};
    float exit;
    if (!ClipToBox(o, d, lo, hi, exit)) return false;
    // The extra unit keeps surfaces lying right at the exit within reach despite rounding: an
    // infinite query leaving at 12 is cut to 13, while a limit of 5 stays 5.
    maxDist = std::min(maxDist, exit + 1.0f);
    return maxDist >= 0;
}

void Walk(const btDbvt& tree, Vec3 o, Vec3 d, float maxDist, float grow, btAlignedObjectArray<const btDbvtNode*>& stack,
          RayWalk& walk) {
    btVector3 from = physics_detail::ToBt(o), to = physics_detail::ToBt(o + d * maxDist);
    // Bullet expects the reciprocal direction; a zero component gets a huge value in place of a
    // division by zero. The signs tell the box test which corner is the near one on each axis.
    btVector3 inv(d.x == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / d.x, d.y == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / d.y,
                  d.z == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / d.z);
    unsigned signs[3] = {inv[0] < 0, inv[1] < 0, inv[2] < 0};
    // `d` has unit length, so maxDist serves directly as the ray parameter's limit. The caller's
    // stack is reused to avoid allocating on each walk.
    tree.rayTestInternal(tree.m_root, from, to, inv, signs, maxDist, btVector3(-grow, -grow, -grow),
                         btVector3(grow, grow, grow), stack, walk);
}
}  // namespace

void PhysicsModule::Impl::Raycast(Vec3 o, Vec3 d, float maxDist, std::vector<RaycastHit>& out) {
    out.clear();
    Vec3 dir = d.Normalized();
    // NaN needs its own check, since `maxDist < 0` is false for it. Infinity is allowed and gets
    // cut down by Bound.
    if (!Finite(o) || !Finite(d) || dir.SqrLength() == 0 || std::isnan(maxDist) || maxDist < 0) return;
    // The sync comes before Bound because it can move, add or remove leaves and so change the root
    // volume.
    SyncForQuery();
    if (!Bound(*tree, o, dir, 0, maxDist)) return;
    struct : RayWalk {
        Vec3 o, d;
        float maxT;
        void Test(const ColliderRec* rec) override {
            SurfaceHit h;
            const auto& g = rec->geom;
            bool hit = false;
            switch (g.kind) {
                case Kind::Box: hit = physics_detail::RayBox(o, d, maxT, g.box, h); break;
                case Kind::Sphere: hit = physics_detail::RaySphere(o, d, maxT, g.capsule.a, g.capsule.r, h); break;
                case Kind::Capsule: hit = physics_detail::RayCapsule(o, d, maxT, g.capsule, h); break;
                case Kind::ConvexHull: hit = physics_detail::RayHull(*rec->hull, g, o, d, maxT, h); break;
            }
            if (hit) found->push_back({rec, h});
        }
    } walk;
    // A member buffer, emptied but keeping its capacity between queries. Queries on one Impl
    // therefore share state and must not overlap.
    queryFound.clear();
    walk.found = &queryFound;
    walk.o = o;
    walk.d = dir;
    walk.maxT = maxDist;
    Walk(*tree, o, dir, maxDist, 0, *queryStack, walk);
    Finish(queryFound, out);
}

void PhysicsModule::Impl::SphereCast(Vec3 o, float r, Vec3 d, float maxDist, std::vector<RaycastHit>& out) {
    out.clear();
    Vec3 dir = d.Normalized();
    if (!Finite(o) || !Finite(d) || dir.SqrLength() == 0 || !std::isfinite(r) || r < 0 || std::isnan(maxDist) ||
        maxDist < 0)
        return;
    SyncForQuery();
    // A short sweep is not clipped to the tree's bounds first: its box meets the root's (the
    // first node its walk tests) or finds nothing, and nothing it could hit lies past them.
    const bool shortSweep = maxDist <= kBoxWalkLength;
    if (!shortSweep && !Bound(*tree, o, dir, r, maxDist)) return;
    struct : RayWalk {
        Vec3 o, d;
        float r, maxT;
        btCollisionObject* dummy;
        void Test(const ColliderRec* rec) override {
            SurfaceHit h;
            // Already overlapping at the start: Bullet's sweep would miss it.
            physics_detail::Closest c = ClosestOn(rec, o);
            if (c.distance <= r) {
                h.t = 0;
                h.point = c.point;
                h.normal = c.normal;
                found->push_back({rec, h});
                return;
            }
            const auto& g = rec->geom;
            bool hit = false;
            switch (g.kind) {
                case Kind::Box: hit = physics_detail::SweepSphereBox(o, d, maxT, r, g.box, h); break;
                case Kind::Sphere:
                case Kind::Capsule: hit = physics_detail::SweepSphereCapsule(o, d, maxT, r, g.capsule, h); break;
                case Kind::ConvexHull: hit = physics_detail::SweepHull(*rec->hull, g, dummy, o, d, maxT, r, h); break;
            }
            if (hit) found->push_back({rec, h});
        }
    } walk;
    queryFound.clear();
    walk.found = &queryFound;
    walk.o = o;
    walk.d = dir;
    walk.r = r;
    walk.maxT = maxDist;
    walk.dummy = queryDummy.get();
    if (shortSweep) {
        // A short sweep (a projectile's step): the leaves whose boxes meet the box around the
        // whole swept sphere. Two boxes are compared with a few comparisons where the ray walk
        // clips a ray against every node, and for a segment this short the box takes in
        // hardly a leaf more.
        const Vec3 end = o + dir * maxDist, grow{r, r, r};
        const Vec3 lo{std::min(o.x, end.x), std::min(o.y, end.y), std::min(o.z, end.z)};
        const Vec3 hi{std::max(o.x, end.x), std::max(o.y, end.y), std::max(o.z, end.z)};
        const Vec3 qlo = lo - grow, qhi = hi + grow;
        FlattenTree();
        const physics_detail::FlatNode* nodes = flatTree.data();
        const int32_t n = static_cast<int32_t>(flatTree.size());
#if defined(__SSE2__)
        // The six comparisons as two vector ones (a node's low and high corners are four floats
        // apart; the fourth lane is ignored). They answer as the scalar ones do, NaN included.
        const __m128 qhi4 = _mm_setr_ps(qhi.x, qhi.y, qhi.z, 0), qlo4 = _mm_setr_ps(qlo.x, qlo.y, qlo.z, 0);
#endif
        for (int32_t i = 0; i < n;) {
            const physics_detail::FlatNode& f = nodes[i];
#if defined(__SSE2__)
            const __m128 ok = _mm_and_ps(_mm_cmple_ps(_mm_loadu_ps(f.lo), qhi4), _mm_cmpge_ps(_mm_loadu_ps(f.hi), qlo4));
            const bool meets = (_mm_movemask_ps(ok) & 7) == 7;
#else
            const bool meets = f.lo[0] <= qhi.x && f.hi[0] >= qlo.x && f.lo[1] <= qhi.y && f.hi[1] >= qlo.y &&
                               f.lo[2] <= qhi.z && f.hi[2] >= qlo.z;
#endif
            if (!meets) {
                i = f.next;
                continue;
            }
            if (f.leaf) walk.Visit(f.rec);
            ++i;
        }
    } else {
        Walk(*tree, o, dir, maxDist, r, *queryStack, walk);
    }
    Finish(queryFound, out);
}

void PhysicsModule::Impl::Overlap(Vec3 c, float r, std::vector<RaycastHit>& out) {
    out.clear();
    if (!Finite(c) || !std::isfinite(r) || r < 0) return;
    SyncForQuery();
    struct Policy : btDbvt::ICollide {
        std::vector<Found>* found;
        Vec3 c;
        float r;
        void Process(const btDbvtNode* leaf) override {
            const auto* rec = static_cast<const ColliderRec*>(leaf->data);
            if (!Hittable(rec)) return;
            physics_detail::Closest cl = ClosestOn(rec, c);
            // The tree compares boxes, so this exact test is still needed: for a sphere of radius
            // 1, a point offset by (1, 1, 1) touches the sphere's bounding cube but lies 1.73
            // away.
            if (cl.distance <= r) found->push_back({rec, {cl.distance, cl.point, cl.normal}});
        }
    } policy;
    queryFound.clear();
    policy.found = &queryFound;
    policy.c = c;
    policy.r = r;
    // The cube around the sphere, with half-extent r.
    btDbvtVolume vol = btDbvtVolume::FromCR(physics_detail::ToBt(c), r);
    tree->collideTVNoStackAlloc(tree->m_root, vol, *queryStack, policy);
    Finish(queryFound, out);
}

}  // namespace engine
