#pragma once

#include <array>

#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace ws {

/// A 4x4 float matrix, column-major: element (row r, column c) is m[c * 4 + r]. Points are
/// columns, so A * B applies B first. Default-constructed it is all zeros.
struct Matrix4 {
    float m[16] = {};

    static constexpr Matrix4 identity() {
        Matrix4 r;
        r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
        return r;
    }
    /// Scale first, then rotation, then translation.
    static Matrix4 TRS(Vec3 position, Quat rotation, Vec3 scale);
    static Matrix4 Translate(Vec3 offset);
    static Matrix4 Rotate(Quat rotation);
    static Matrix4 Scale(Vec3 scale);
    /// OpenGL projection: view space looks down -z, clip z runs -1 (near) to 1 (far).
    static Matrix4 Perspective(float fovYDegrees, float aspect, float near, float far);
    static Matrix4 Ortho(float left, float right, float bottom, float top, float near, float far);

    constexpr float& operator()(int row, int column) { return m[column * 4 + row]; }
    constexpr float operator()(int row, int column) const { return m[column * 4 + row]; }
    std::array<float, 4> GetColumn(int column) const;
    std::array<float, 4> GetRow(int row) const;
    void SetColumn(int column, const std::array<float, 4>& values);
    void SetRow(int row, const std::array<float, 4>& values);

    friend Matrix4 operator*(const Matrix4& a, const Matrix4& b);
    /// Full projective transform, divided by the resulting w.
    Vec3 MultiplyPoint(Vec3 point) const;
    /// Affine transform: the bottom row is taken as (0, 0, 0, 1).
    Vec3 MultiplyPoint3x4(Vec3 point) const;
    /// The upper 3x3 only: no translation.
    Vec3 MultiplyVector(Vec3 vector) const;

    float determinant() const;
    /// The general inverse; all zeros when the matrix is singular.
    Matrix4 inverse() const;
    Matrix4 transpose() const;

    friend bool operator==(const Matrix4& a, const Matrix4& b);
    friend bool operator!=(const Matrix4& a, const Matrix4& b) { return !(a == b); }
};

}  // namespace ws
