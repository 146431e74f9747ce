#pragma once

#include "engine/core/math/quaternion.hpp"
#include "engine/core/math/vector.hpp"

namespace engine {

/// A 4x4 matrix that multiplies column vectors, stored column by column. The default one is the identity.
struct Matrix4 {
  Vector4 columns[4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

  static const Matrix4 identity, zero;

  /// Scales, then rotates, then translates.
  static Matrix4 Compose(Vector3 position, Quaternion rotation, Vector3 scale);
  static Matrix4 Translation(Vector3 offset) { return Compose(offset, {}, Vector3::one); }
  static Matrix4 Rotation(Quaternion rotation) { return Compose({}, rotation, Vector3::one); }
  static Matrix4 Scaling(Vector3 scale) { return Compose({}, {}, scale); }

  // Projections take a view space that looks along -z to clip space with depth in [-1, 1].
  static Matrix4 Perspective(float verticalDegrees, float aspect, float nearPlane, float farPlane);
  static Matrix4 Orthographic(float left, float right, float bottom, float top, float nearPlane, float farPlane);

  constexpr float& operator()(int row, int column) { return columns[column][row]; }
  constexpr float operator()(int row, int column) const { return columns[column][row]; }
  constexpr Vector4 Row(int row) const { return {columns[0][row], columns[1][row], columns[2][row], columns[3][row]}; }
  constexpr void SetRow(int row, Vector4 values) {
    for (int column = 0; column < 4; ++column) columns[column][row] = values[column];
  }
  /// The sixteen numbers in storage order.
  const float* Data() const { return &columns[0].x; }

  /// The zero matrix when there is no inverse.
  Matrix4 Inverse() const;
  Matrix4 Transposed() const { return {{Row(0), Row(1), Row(2), Row(3)}}; }
  float Determinant() const;

  // The parts of a composed matrix. A mirror shows as a negative x scale.
  constexpr Vector3 ExtractPosition() const { return columns[3].XYZ(); }
  Quaternion ExtractRotation() const;
  Vector3 ExtractScale() const;

  /// Ignores the translation.
  constexpr Vector3 TransformVector(Vector3 v) const {
    return columns[0].XYZ() * v.x + columns[1].XYZ() * v.y + columns[2].XYZ() * v.z;
  }
  /// For affine matrices; a projection needs `ProjectPoint`.
  constexpr Vector3 TransformPoint(Vector3 point) const { return TransformVector(point) + columns[3].XYZ(); }
  /// Transforms and divides by w; zero where w is 0.
  Vector3 ProjectPoint(Vector3 point) const;

  friend constexpr Vector4 operator*(const Matrix4& m, Vector4 v) {
    return m.columns[0] * v.x + m.columns[1] * v.y + m.columns[2] * v.z + m.columns[3] * v.w;
  }
  friend constexpr Matrix4 operator*(const Matrix4& a, const Matrix4& b) {
    return {{a * b.columns[0], a * b.columns[1], a * b.columns[2], a * b.columns[3]}};
  }
  bool operator==(const Matrix4&) const = default;
};

inline constexpr Matrix4 Matrix4::identity{};
inline constexpr Matrix4 Matrix4::zero{{Vector4::zero, Vector4::zero, Vector4::zero, Vector4::zero}};

}  // namespace engine
