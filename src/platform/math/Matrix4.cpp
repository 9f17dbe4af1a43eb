/*
 * Builds, combines and applies 4x4 transforms for column vectors. The array holds one column after
 * another, so element (row, column) is m[column * 4 + row] and the translation sits in m[12] to
 * m[14]. In a product a * b, b acts on the point first. The determinant and the inverse share one
 * set of 2x2 minors, computed in double and narrowed to float at the end.
 */
#include "platform/math/Matrix4.h"

#include <cassert>
#include <cmath>

namespace ws {

// Gives the product of translation, rotation and scale without multiplying matrices: scaling the
// rotation's columns applies the scale first. With scale 2, a quarter turn about z and position
// (5, 0, 0), the point (1, 0, 0) goes to (2, 0, 0), then (0, 2, 0), then (5, 2, 0).
Matrix4 Matrix4::TRS(Vec3 position, Quat rotation, Vec3 scale) {
    Matrix4 r = Rotate(rotation);
    for (int row = 0; row < 3; ++row) {
        r(row, 0) *= scale.x;
        r(row, 1) *= scale.y;
        r(row, 2) *= scale.z;
    }
    r(0, 3) = position.x;
    r(1, 3) = position.y;
    r(2, 3) = position.z;
    return r;
}

Matrix4 Matrix4::Translate(Vec3 offset) { return TRS(offset, Quat::identity(), Vec3::one()); }

Matrix4 Matrix4::Rotate(Quat q) {
    // The formulas below give a pure rotation only for a unit quaternion. q is a copy, so the
    // caller's value is unchanged.
    q.Normalize();
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4 r = identity();
    r(0, 0) = 1.0f - 2.0f * (yy + zz);
    r(0, 1) = 2.0f * (xy - wz);
    r(0, 2) = 2.0f * (xz + wy);
    r(1, 0) = 2.0f * (xy + wz);
    r(1, 1) = 1.0f - 2.0f * (xx + zz);
    r(1, 2) = 2.0f * (yz - wx);
    r(2, 0) = 2.0f * (xz - wy);
    r(2, 1) = 2.0f * (yz + wx);
    r(2, 2) = 1.0f - 2.0f * (xx + yy);
    return r;
}

Matrix4 Matrix4::Scale(Vec3 scale) {
    Matrix4 r = identity();
    r(0, 0) = scale.x;
    r(1, 1) = scale.y;
    r(2, 2) = scale.z;
    return r;
}

Matrix4 Matrix4::Perspective(float fovYDegrees, float aspect, float near, float far) {
    // Cotangent of half the vertical angle: 90 degrees gives 1, and a narrower view gives more,
    // which magnifies.
    const float f = 1.0f / std::tan(fovYDegrees * Mathf::kDeg2Rad * 0.5f);
    // Elements not assigned below keep their default, so this relies on a default Matrix4 being
    // all zeros.
    Matrix4 r;
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    // Maps z = -near to depth -1 and z = -far to 1 after the divide by w. With near 1 and far 3
    // the two terms are -2 and -3: z = -3 gives 6 - 3 = 3, and 3 / 3 = 1.
    r(2, 2) = (far + near) / (near - far);
    r(2, 3) = 2.0f * far * near / (near - far);
    // Puts -z into w, so the divide in MultiplyPoint shrinks things with distance.
    r(3, 2) = -1.0f;
    return r;
}

// Scales each range to length 2 and moves its middle to 0, so opposite planes must differ. With
// left 0 and right 800, x = 200 gives 0.5 - 1 = -0.5. The z scale is negative because the view
// looks along -z.
Matrix4 Matrix4::Ortho(float left, float right, float bottom, float top, float near, float far) {
    Matrix4 r = identity();
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    r(2, 2) = -2.0f / (far - near);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(far + near) / (far - near);
    return r;
}

std::array<float, 4> Matrix4::GetColumn(int column) const {
    // The assert disappears when NDEBUG is defined, so a valid index remains the caller's duty.
    assert(column >= 0 && column < 4 && "Matrix4 column out of range");
    return {m[column * 4], m[column * 4 + 1], m[column * 4 + 2], m[column * 4 + 3]};
}

std::array<float, 4> Matrix4::GetRow(int row) const {
    assert(row >= 0 && row < 4 && "Matrix4 row out of range");
    // Neighbours in a row lie four floats apart.
    return {m[row], m[4 + row], m[8 + row], m[12 + row]};
}

void Matrix4::SetColumn(int column, const std::array<float, 4>& values) {
    assert(column >= 0 && column < 4 && "Matrix4 column out of range");
    for (int row = 0; row < 4; ++row) (*this)(row, column) = values[static_cast<size_t>(row)];
}

void Matrix4::SetRow(int row, const std::array<float, 4>& values) {
    assert(row >= 0 && row < 4 && "Matrix4 row out of range");
    for (int column = 0; column < 4; ++column) (*this)(row, column) = values[static_cast<size_t>(column)];
}

Matrix4 operator*(const Matrix4& a, const Matrix4& b) {
    Matrix4 r;
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            // Row of a times column of b, so swapping the operands generally changes the result.
            for (int k = 0; k < 4; ++k) sum += a(row, k) * b(k, column);
            r(row, column) = sum;
        }
    }
    return r;
}

Vec3 Matrix4::MultiplyPoint(Vec3 p) const {
    const Vec3 v = MultiplyPoint3x4(p);
    const float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    // w is 1 for matrices with bottom row (0, 0, 0, 1), such as those from TRS. At w = 0 there is
    // no finite point, and the undivided vector is returned.
    return w != 0.0f ? v / w : v;
}

// Ignores the bottom row, so it matches MultiplyPoint only where w comes out as 1.
Vec3 Matrix4::MultiplyPoint3x4(Vec3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
            m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// For directions and offsets: translation is left out, but scale still changes the length.
Vec3 Matrix4::MultiplyVector(Vec3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z,
            m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

namespace {

// The 2x2 minors shared by the determinant and the inverse (Laplace expansion by the top and
// bottom row pairs), in double so nearly singular matrices keep their digits.
struct Minors {
    // The s minors come from rows 0 and 1, the c minors from rows 2 and 3. In both, the indices 0
    // to 5 stand for the column pairs 01, 02, 03, 12, 13 and 23.
    double s0, s1, s2, s3, s4, s5, c0, c1, c2, c3, c4, c5;

    explicit Minors(const Matrix4& a) {
        auto e = [&a](int r, int c) { return static_cast<double>(a(r, c)); };
        s0 = e(0, 0) * e(1, 1) - e(1, 0) * e(0, 1);
        s1 = e(0, 0) * e(1, 2) - e(1, 0) * e(0, 2);
        s2 = e(0, 0) * e(1, 3) - e(1, 0) * e(0, 3);
        s3 = e(0, 1) * e(1, 2) - e(1, 1) * e(0, 2);
        s4 = e(0, 1) * e(1, 3) - e(1, 1) * e(0, 3);
        s5 = e(0, 2) * e(1, 3) - e(1, 2) * e(0, 3);
        c5 = e(2, 2) * e(3, 3) - e(3, 2) * e(2, 3);
        c4 = e(2, 1) * e(3, 3) - e(3, 1) * e(2, 3);
        c3 = e(2, 1) * e(3, 2) - e(3, 1) * e(2, 2);
        c2 = e(2, 0) * e(3, 3) - e(3, 0) * e(2, 3);
        c1 = e(2, 0) * e(3, 2) - e(3, 0) * e(2, 2);
        c0 = e(2, 0) * e(3, 1) - e(3, 0) * e(2, 1);
    }
    // Each s is paired with the c of the two other columns, hence indices that add up to 5. For
    // Scale(2, 3, 4) only s0 = 6 and c5 = 4 count, giving 24.
    double determinant() const { return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0; }
};

}  // namespace

float Matrix4::determinant() const { return static_cast<float>(Minors(*this).determinant()); }

Matrix4 Matrix4::inverse() const {
    const Minors k(*this);
    const double det = k.determinant();
    // A singular matrix, or one whose NaN or infinite elements spoil the determinant, yields a
    // default Matrix4. The zero test is exact, so a nearly singular matrix is still inverted.
    if (det == 0.0 || !std::isfinite(det)) return Matrix4{};
    const double d = 1.0 / det;
    auto e = [this](int r, int c) { return static_cast<double>((*this)(r, c)); };
    auto set = [](Matrix4& r, int row, int column, double value) { r(row, column) = static_cast<float>(value); };

    // Each element is a signed 3x3 cofactor, with row and column swapped, divided by the
    // determinant. Columns 0 and 1 combine the c minors with source rows 1 and 0; columns 2 and 3
    // combine the s minors with rows 3 and 2. For Scale(2, 1, 1), element (0, 0) is 1 * 1 * 0.5.
    Matrix4 r;
    set(r, 0, 0, (e(1, 1) * k.c5 - e(1, 2) * k.c4 + e(1, 3) * k.c3) * d);
    set(r, 0, 1, (-e(0, 1) * k.c5 + e(0, 2) * k.c4 - e(0, 3) * k.c3) * d);
    set(r, 0, 2, (e(3, 1) * k.s5 - e(3, 2) * k.s4 + e(3, 3) * k.s3) * d);
    set(r, 0, 3, (-e(2, 1) * k.s5 + e(2, 2) * k.s4 - e(2, 3) * k.s3) * d);

    set(r, 1, 0, (-e(1, 0) * k.c5 + e(1, 2) * k.c2 - e(1, 3) * k.c1) * d);
    set(r, 1, 1, (e(0, 0) * k.c5 - e(0, 2) * k.c2 + e(0, 3) * k.c1) * d);
    set(r, 1, 2, (-e(3, 0) * k.s5 + e(3, 2) * k.s2 - e(3, 3) * k.s1) * d);
    set(r, 1, 3, (e(2, 0) * k.s5 - e(2, 2) * k.s2 + e(2, 3) * k.s1) * d);

    set(r, 2, 0, (e(1, 0) * k.c4 - e(1, 1) * k.c2 + e(1, 3) * k.c0) * d);
    set(r, 2, 1, (-e(0, 0) * k.c4 + e(0, 1) * k.c2 - e(0, 3) * k.c0) * d);
    set(r, 2, 2, (e(3, 0) * k.s4 - e(3, 1) * k.s2 + e(3, 3) * k.s0) * d);
    set(r, 2, 3, (-e(2, 0) * k.s4 + e(2, 1) * k.s2 - e(2, 3) * k.s0) * d);

    set(r, 3, 0, (-e(1, 0) * k.c3 + e(1, 1) * k.c1 - e(1, 2) * k.c0) * d);
    set(r, 3, 1, (e(0, 0) * k.c3 - e(0, 1) * k.c1 + e(0, 2) * k.c0) * d);
    set(r, 3, 2, (-e(3, 0) * k.s3 + e(3, 1) * k.s1 - e(3, 2) * k.s0) * d);
    set(r, 3, 3, (e(2, 0) * k.s3 - e(2, 1) * k.s1 + e(2, 2) * k.s0) * d);
    return r;
}

// For a pure rotation this equals the inverse, at far less cost.
Matrix4 Matrix4::transpose() const {
    Matrix4 r;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) r(column, row) = (*this)(row, column);
    return r;
}

bool operator==(const Matrix4& a, const Matrix4& b) {
    // Exact comparison without tolerance: 0 equals -0, and a matrix holding a NaN is not equal
    // even to itself.
    for (int i = 0; i < 16; ++i)
        if (a.m[i] != b.m[i]) return false;
    return true;
}

}  // namespace ws
