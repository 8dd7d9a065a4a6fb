#include "engine/physics/geometry.h"

#include <cmath>
#include <limits>

namespace engine::physics_detail {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

Vec3 ToLocal(const Box& b, Vec3 p) {
    Vec3 v = p - b.c;
    return {Dot(v, b.axis[0]), Dot(v, b.axis[1]), Dot(v, b.axis[2])};
}
Vec3 DirToLocal(const Box& b, Vec3 d) { return {Dot(d, b.axis[0]), Dot(d, b.axis[1]), Dot(d, b.axis[2])}; }
Vec3 ToWorld(const Box& b, Vec3 l) { return b.c + b.axis[0] * l.x + b.axis[1] * l.y + b.axis[2] * l.z; }
Vec3 DirToWorld(const Box& b, Vec3 l) { return b.axis[0] * l.x + b.axis[1] * l.y + b.axis[2] * l.z; }

float& At(Vec3& v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }
float At(const Vec3& v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

Vec3 Axis(int i, float s) {
    Vec3 v{};
    At(v, i) = s;
    return v;
}

// Slab test of a ray against the axis-aligned box [-h, h] (local frame). On success tEnter is the
// entry (may be negative when the origin is inside), with the entering face's axis and sign.
bool Slabs(Vec3 o, Vec3 d, Vec3 h, float& tEnter, float& tExit, int& axis, float& sign) {
    tEnter = -kInf;
    tExit = kInf;
    axis = -1;
    sign = 0;
    for (int i = 0; i < 3; ++i) {
        float oi = At(o, i), di = At(d, i), hi = At(h, i);
        if (std::fabs(di) < 1e-12f) {
            if (oi < -hi || oi > hi) return false;
            continue;
        }
        float inv = 1.0f / di;
        float t1 = (-hi - oi) * inv, t2 = (hi - oi) * inv;
        float s = -1;
        if (t1 > t2) {
            std::swap(t1, t2);
            s = 1;
        }
        if (t1 > tEnter) {
            tEnter = t1;
            axis = i;
            sign = s;
        }
        tExit = std::min(tExit, t2);
        if (tEnter > tExit) return false;
    }
    return true;
}

}  // namespace

Vec3 ClosestOnSegment(Vec3 a, Vec3 b, Vec3 p) {
    Vec3 ab = b - a;
    float den = Dot(ab, ab);
    if (den <= 0) return a;
    float t = Clamp01(Dot(p - a, ab) / den);
    return a + ab * t;
}

bool RaySphere(Vec3 o, Vec3 d, float maxT, Vec3 c, float r, SurfaceHit& out) {
    Vec3 m = o - c;
    float b = Dot(m, d);
    float cc = Dot(m, m) - r * r;
    if (cc < 0) return false;  // starts inside
    if (b > 0) return false;   // outside and moving away
    float disc = b * b - cc;
    if (disc < 0) return false;
    float t = std::max(0.0f, -b - std::sqrt(disc));
    if (t > maxT) return false;
    out.t = t;
    Vec3 q = o + d * t;
    Vec3 n = (q - c).Normalized();
    out.normal = n.SqrLength() > 0 ? n : -d;
    out.point = c + out.normal * r;
    return true;
}

bool RayBox(Vec3 o, Vec3 d, float maxT, const Box& b, SurfaceHit& out) {
    Vec3 lo = ToLocal(b, o), ld = DirToLocal(b, d);
    float tEnter, tExit, sign;
    int axis;
    if (!Slabs(lo, ld, b.half, tEnter, tExit, axis, sign)) return false;
    if (axis < 0 || tEnter < 0 || tEnter > maxT) return false;  // inside, behind or too far
    out.t = tEnter;
    out.point = o + d * tEnter;
    out.normal = b.axis[axis] * sign;
    return true;
}

bool RayCapsule(Vec3 o, Vec3 d, float maxT, const Capsule& c, SurfaceHit& out) {
    Vec3 ba = c.b - c.a;
    float baba = Dot(ba, ba);
    if (baba <= 1e-12f) return RaySphere(o, d, maxT, c.a, c.r, out);
    Vec3 oa = o - c.a;
    float baoa = Dot(ba, oa);
    {
        // Starting inside the capsule: no hit.
        float y = Clamp(baoa / baba, 0.0f, 1.0f);
        Vec3 q = oa - ba * y;
        if (Dot(q, q) < c.r * c.r) return false;
    }
    float best = kInf;
    SurfaceHit h;
    // Side of the cylinder between the ends.
    float bard = Dot(ba, d), rdoa = Dot(d, oa), oaoa = Dot(oa, oa);
    float A = baba - bard * bard;
    if (A > 1e-9f * baba) {
        float B = baba * rdoa - baoa * bard;
        float C = baba * oaoa - baoa * baoa - c.r * c.r * baba;
        float disc = B * B - A * C;
        if (disc >= 0) {
            float t = (-B - std::sqrt(disc)) / A;
            float y = baoa + t * bard;
            if (t >= 0 && t <= maxT && y > 0 && y < baba) best = t;
        }
    }
    // The end spheres: the first entry into any part is the entry into the capsule. Both lie
    // inside the endless cylinder, so an entry into it between the ends comes before either.
    if (best == kInf) {
        if (RaySphere(o, d, maxT, c.a, c.r, h)) best = h.t;
        if (RaySphere(o, d, maxT, c.b, c.r, h) && h.t < best) best = h.t;
    }
    if (!(best <= maxT)) return false;
    out.t = best;
    Vec3 q = o + d * best;
    Vec3 s = ClosestOnSegment(c.a, c.b, q);
    Vec3 n = (q - s).Normalized();
    out.normal = n.SqrLength() > 0 ? n : -d;
    out.point = s + out.normal * c.r;
    return true;
}

bool RayPlanes(Vec3 o, Vec3 d, float maxT, const std::vector<Vec4>& planes, SurfaceHit& out) {
    float tEnter = -kInf, tExit = kInf;
    int enter = -1;
    bool outside = false;
    for (size_t i = 0; i < planes.size(); ++i) {
        const Vec4& p = planes[i];
        Vec3 n{p.x, p.y, p.z};
        float dist = p.w - Dot(n, o);  // >= 0 on the inner side
        float den = Dot(n, d);
        if (dist < 0) outside = true;
        if (std::fabs(den) < 1e-12f) {
            if (dist < 0) return false;
            continue;
        }
        float t = dist / den;
        if (den < 0) {
            if (t > tEnter) {
                tEnter = t;
                enter = static_cast<int>(i);
            }
        } else {
            tExit = std::min(tExit, t);
        }
        if (tEnter > tExit) return false;
    }
    if (!outside || enter < 0 || tEnter < 0 || tEnter > maxT) return false;
    out.t = tEnter;
    out.point = o + d * tEnter;
    out.normal = {planes[enter].x, planes[enter].y, planes[enter].z};
    return true;
}

bool SweepSphereCapsule(Vec3 o, Vec3 d, float maxT, float r, const Capsule& c, SurfaceHit& out) {
    Capsule grown{c.a, c.b, c.r + r};
    if (!RayCapsule(o, d, maxT, grown, out)) return false;
    // The sphere's centre touches the grown capsule; the contact lies r back along the normal.
    out.point = out.point - out.normal * r;
    return true;
}

// A moving sphere against a box: the box grown by r with rounded edges and corners. Enter the
// box grown by r on every axis, then settle the region: a face region is a hit there; an edge or
// corner region is decided by the capsules along the box edges there.
bool SweepSphereBox(Vec3 o, Vec3 d, float maxT, float r, const Box& b, SurfaceHit& out) {
    Vec3 lo = ToLocal(b, o), ld = DirToLocal(b, d);
    Vec3 e = b.half;
    Vec3 grown{e.x + r, e.y + r, e.z + r};
    float tEnter, tExit, sign;
    int axis;
    if (!Slabs(lo, ld, grown, tEnter, tExit, axis, sign)) return false;
    if (tExit < 0) return false;
    float t = std::max(tEnter, 0.0f);
    if (t > maxT) return false;
    Vec3 p = lo + ld * t;
    int mask = 0, count = 0;
    for (int i = 0; i < 3; ++i)
        if (std::fabs(At(p, i)) > At(e, i)) {
            mask |= 1 << i;
            ++count;
        }
    if (count == 0) return false;  // already overlapping: reported by the overlap test
    Vec3 lpoint, lnormal;
    float th = t;
    if (count == 1) {
        int i = mask == 1 ? 0 : (mask == 2 ? 1 : 2);
        float s = At(p, i) > 0 ? 1.0f : -1.0f;
        lnormal = Axis(i, s);
        lpoint = p - lnormal * r;
    } else {
        // Corner of the region (signs of p on the masked axes).
        Vec3 corner{};
        for (int i = 0; i < 3; ++i) At(corner, i) = (mask & (1 << i)) ? (At(p, i) > 0 ? At(e, i) : -At(e, i)) : 0;
        float best = kInf;
        SurfaceHit h, bestHit;
        for (int k = 0; k < 3; ++k) {
            // Edges along axis k: the edge region (count 2) has one; a corner region has three.
            if (count == 2 && (mask & (1 << k))) continue;
            Vec3 a = corner, bb = corner;
            if (count == 2) {
                At(a, k) = -At(e, k);
                At(bb, k) = At(e, k);
            } else {
                At(bb, k) = -At(corner, k);
            }
            if (RayCapsule(lo, ld, maxT, Capsule{a, bb, r}, h) && h.t < best) {
                best = h.t;
                bestHit = h;
            }
        }
        if (!(best <= maxT)) return false;
        th = best;
        lnormal = bestHit.normal;
        lpoint = bestHit.point - lnormal * r;
    }
    out.t = th;
    out.point = ToWorld(b, lpoint);
    out.normal = DirToWorld(b, lnormal);
    return true;
}

Closest ClosestOnCapsule(const Capsule& c, Vec3 p) {
    Vec3 s = ClosestOnSegment(c.a, c.b, p);
    Vec3 v = p - s;
    float len = v.Length();
    Closest out;
    if (len <= c.r) {
        out.point = p;
        out.normal = len > 1e-6f ? v / len : Vec3::Up();
        out.distance = 0;
    } else {
        out.normal = v / len;
        out.point = s + out.normal * c.r;
        out.distance = len - c.r;
    }
    return out;
}

Closest ClosestOnBox(const Box& b, Vec3 p) {
    Vec3 lp = ToLocal(b, p);
    Vec3 q{Clamp(lp.x, -b.half.x, b.half.x), Clamp(lp.y, -b.half.y, b.half.y), Clamp(lp.z, -b.half.z, b.half.z)};
    Closest out;
    if (q == lp) {
        // Inside: the nearest face gives the normal.
        int best = 0;
        float depth = kInf;
        for (int i = 0; i < 3; ++i) {
            float dd = At(b.half, i) - std::fabs(At(lp, i));
            if (dd < depth) {
                depth = dd;
                best = i;
            }
        }
        out.point = p;
        out.normal = b.axis[best] * (At(lp, best) >= 0 ? 1.0f : -1.0f);
        out.distance = 0;
        return out;
    }
    out.point = ToWorld(b, q);
    Vec3 v = p - out.point;
    out.distance = v.Length();
    out.normal = out.distance > 0 ? v / out.distance : Vec3::Up();
    return out;
}

int InsidePlanes(const std::vector<Vec4>& planes, Vec3 p) {
    int best = -1;
    float bestDepth = kInf;
    for (size_t i = 0; i < planes.size(); ++i) {
        const Vec4& pl = planes[i];
        float depth = pl.w - (pl.x * p.x + pl.y * p.y + pl.z * p.z);
        if (depth < 0) return -1;
        if (depth < bestDepth) {
            bestDepth = depth;
            best = static_cast<int>(i);
        }
    }
    return best;
}

}  // namespace engine::physics_detail
