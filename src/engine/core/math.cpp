/*
 * Builds, converts and blends rotations, and makes, multiplies and inverts 4x4 matrices. Matrices
 * are stored by column, with the translation in m[12] to m[14], and multiply column vectors, so in
 * a * b the effect of b comes first. LookRotation takes a shorter way when the hint is the world's
 * up and otherwise goes through FromMatrixColumns; a change to one way must keep the other in
 * step.
 */
#include "engine/core/math.h"

namespace engine {

// The columns must be unit length and at right angles, with r = u x f. The final normalisation is
// there for rounding, not to remove scale.
Quat Quat::FromMatrixColumns(Vec3 r, Vec3 u, Vec3 f) {
    // Rotation matrix with columns r, u, f; standard trace-based conversion.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float tr = m00 + m11 + m22;
    Quat q;
    // Each branch divides by four times the component it takes from the square root, so it picks
    // one that is not small. Here s is 4w: the identity has trace 3, giving s = 4 and w = 1.
    if (tr > 0) {
        float s = std::sqrt(tr + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        // Half a turn about y has diagonal -1, 1, -1 and trace -1, so it lands here with s = 4 and
        // y = 1.
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

namespace {
// LookRotation with the world's up as the hint (a projectile facing along its flight, every
// frame): the turn about y to the heading, then about x to the climb, each built from its
// half-angle cosine, four square roots and four divisions where the general path's three
// normalisations and matrix conversion take five and seventeen. False for a forward within the
// general path's parallel test of up, which keeps its own fallback.
bool LookRotationWorldUp(Vec3 forward, float length, Quat& out) {
    const float h = std::sqrt(forward.x * forward.x + forward.z * forward.z);
    // h / length is the size of the cross product of unit up and unit forward, so 1e-6 here
    // matches the 1e-12 on the squared length in LookRotation. Written negated, the test turns
    // away NaN as well.
    if (!(h >= 1e-6f * length)) return false;
    const float invH = 1.0f / h, invL = 1.0f / length;
    const float cosYaw = forward.z * invH, sinYaw = forward.x * invH;
    // A positive turn about x takes +z towards -y, hence the minus for a climb.
    const float cosPitch = h * invL, sinPitch = -forward.y * invL;
    float cy, sy;
    if (cosYaw >= 0) {
        // For forward (1, 0, 0) cosYaw is 0 and sinYaw is 1, so cy and sy are both 0.7071, a
        // quarter turn about y.
        cy = std::sqrt(0.5f * (1 + cosYaw));
        sy = 0.5f * sinYaw / cy;
    } else {
        // Facing back along -z the half-angle cosine nears zero: the sine is the stable root.
        sy = std::copysign(std::sqrt(0.5f * (1 - cosYaw)), sinYaw);
        cy = 0.5f * sinYaw / sy;
    }
    const float cx = std::sqrt(0.5f * (1 + cosPitch));
    const float sx = 0.5f * sinPitch / cx;
    // The product of the y turn (0, sy, 0, cy) and the x turn (sx, 0, 0, cx), multiplied out.
    out = {cy * sx, sy * cx, -sy * sx, cy * cx};
    return true;
}
}  // namespace

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    if (up == Vec3::Up()) {
        const float length = forward.Length();
        if (!(length > 1e-5f)) return Identity();
        Quat q;
        if (LookRotationWorldUp(forward, length, q)) return q;
    }
    Vec3 f = forward.Normalized();
    if (f.SqrLength() == 0) return Identity();
    Vec3 u = up.Normalized();
    if (u.SqrLength() == 0) u = Vec3::Up();
    Vec3 r = Cross(u, f);
    if (r.SqrLength() < 1e-12f) {
        // Forward parallel to the hint: rotate +z onto forward by the shortest arc.
        Vec3 axis = Cross(Vec3::Forward(), f);
        float d = Dot(Vec3::Forward(), f);
        // Forward lies along z too, so the cross product gives no axis: no turn for +z, half a
        // turn about y for -z.
        if (axis.SqrLength() < 1e-12f) return d > 0 ? Identity() : AngleAxis(180, Vec3::Up());
        return AngleAxis(std::acos(Clamp(d, -1, 1)) * kRad2Deg, axis);
    }
    r = r.Normalized();
    Vec3 u2 = Cross(f, r);
    return FromMatrixColumns(r, u2, f);
}

static float Wrap360(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    // A tiny negative such as -1e-9 rounds to exactly 360 when 360 is added; this brings it to 0
    // and keeps 360 itself out of the range.
    if (a >= 360.0f) a -= 360.0f;
    return a;
}

Vec3 Quat::EulerAngles() const {
    // Inverse of Euler(): q = Ry * Rx * Rz.
    Quat q = Normalized();
    float sinx = 2.0f * (q.w * q.x - q.y * q.z);
    sinx = Clamp(sinx, -1.0f, 1.0f);
    float ex, ey, ez;
    // Within about 0.8 degrees of straight up or down, the y and z turns share nearly the same
    // axis and cannot be told apart, so z is set to 0 and y takes the whole turn.
    if (std::fabs(sinx) > 0.9999f) {
        ex = std::copysign(90.0f, sinx);
        ey = std::atan2(2.0f * (q.w * q.y - q.x * q.z), 1.0f - 2.0f * (q.y * q.y + q.z * q.z)) * kRad2Deg;
        ez = 0;
    } else {
        ex = std::asin(sinx) * kRad2Deg;
        ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y)) * kRad2Deg;
        ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z)) * kRad2Deg;
    }
    return {Wrap360(ex), Wrap360(ey), Wrap360(ez)};
}

Quat Slerp(Quat a, Quat b, float t) {
    t = Clamp01(t);
    float d = Dot(a, b);
    // q and -q are the same rotation; flipping b takes the shorter arc.
    if (d < 0) { b = {-b.x, -b.y, -b.z, -b.w}; d = -d; }
    // Close together, sin(th) nears 0 and the division below loses precision, so a straight blend
    // is normalised instead.
    if (d > 0.9995f) {
        return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                    a.w + (b.w - a.w) * t}.Normalized();
    }
    float th = std::acos(d);
    float s = std::sin(th);
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int rr = 0; rr < 4; ++rr) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += at(rr, k) * o.at(k, c);
            r.at(rr, c) = s;
        }
    return r;
}

// Both matrices must have 0, 0, 0, 1 as bottom row: it is written, not computed, which leaves 36
// products in place of 64.
Mat4 Mat4::MulAffine(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c) {
        const float* b = &o.m[c * 4];
        for (int rr = 0; rr < 3; ++rr) r.m[c * 4 + rr] = m[rr] * b[0] + m[4 + rr] * b[1] + m[8 + rr] * b[2];
        r.m[c * 4 + 3] = c == 3 ? 1.0f : 0.0f;
    }
    // The translation takes this matrix's own.
    for (int rr = 0; rr < 3; ++rr) r.m[12 + rr] += m[12 + rr];
    return r;
}

Vec4 Mat4::operator*(Vec4 v) const {
    return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z + at(0, 3) * v.w,
            at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z + at(1, 3) * v.w,
            at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z + at(2, 3) * v.w,
            at(3, 0) * v.x + at(3, 1) * v.y + at(3, 2) * v.z + at(3, 3) * v.w};
}

Vec3 Mat4::MultiplyPoint(Vec3 p) const {
    Vec4 r = (*this) * Vec4{p.x, p.y, p.z, 1};
    // A point with w = 0 has no finite image and is returned undivided.
    float w = r.w != 0 ? r.w : 1.0f;
    return {r.x / w, r.y / w, r.z / w};
}
// Skips the bottom row and the divide, so it matches MultiplyPoint only for affine matrices.
Vec3 Mat4::MultiplyPoint3x4(Vec3 p) const {
    return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
            at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
            at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}
Vec3 Mat4::MultiplyVector(Vec3 v) const {
    return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z, at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
            at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

Mat4 Mat4::Transposed() const {
    Mat4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) r.at(i, j) = at(j, i);
    return r;
}

Mat4 Mat4::Inverse() const {
    const float* a = m;
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Mat4 r;
    // A matrix with no inverse gives a default-constructed Mat4, and the caller gets no other sign
    // of it.
    if (det == 0) return r;
    det = 1.0f / det;
    for (int i = 0; i < 16; ++i) r.m[i] = inv[i] * det;
    return r;
}

Mat4 Mat4::TRS(Vec3 t, Quat q, Vec3 s) {
    // The columns are the rotated axes, each times its own scale, so a point is scaled, then
    // rotated, then moved.
    Vec3 cx = q.RightAxis() * s.x, cy = q.UpAxis() * s.y, cz = q.ForwardAxis() * s.z;
    Mat4 r;
    r.m[0] = cx.x; r.m[1] = cx.y; r.m[2] = cx.z; r.m[3] = 0;
    r.m[4] = cy.x; r.m[5] = cy.y; r.m[6] = cy.z; r.m[7] = 0;
    r.m[8] = cz.x; r.m[9] = cz.y; r.m[10] = cz.z; r.m[11] = 0;
    r.m[12] = t.x; r.m[13] = t.y; r.m[14] = t.z; r.m[15] = 1;
    return r;
}

Mat4 Mat4::Perspective(float fovYDeg, float aspect, float n, float f) {
    float t = 1.0f / std::tan(fovYDeg * kDeg2Rad * 0.5f);
    Mat4 r;
    for (float& v : r.m) v = 0;
    r.at(0, 0) = t / aspect;
    r.at(1, 1) = t;
    // View space looks along +z (left-handed): clip z = (f+n)/(f-n) * z - 2fn/(f-n), w = z.
    r.at(2, 2) = (f + n) / (f - n);
    // With n = 1 and f = 3 clip z is 2z - 3: z = 1 gives -1 / 1 = -1 and z = 3 gives 3 / 3 = 1.
    r.at(2, 3) = -2.0f * f * n / (f - n);
    r.at(3, 2) = 1.0f;
    return r;
}

Mat4 Mat4::Ortho(float l, float rt, float b, float t, float n, float f) {
    Mat4 r;
    r.at(0, 0) = 2.0f / (rt - l);
    r.at(1, 1) = 2.0f / (t - b);
    r.at(2, 2) = 2.0f / (f - n);
    // Centres the range: l = 0 and rt = 1080 give 2x / 1080 - 1, which runs from -1 to 1. Elements
    // not set here keep Mat4's defaults.
    r.at(0, 3) = -(rt + l) / (rt - l);
    r.at(1, 3) = -(t + b) / (t - b);
    r.at(2, 3) = -(f + n) / (f - n);
    return r;
}

}  // namespace engine
