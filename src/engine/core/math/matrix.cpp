/*
 * Builds transform and projection matrices and takes them apart again. Projections, determinant
 * and inverse are computed by GLM on a bit copy, so Matrix4 must keep the same layout as
 * glm::mat4: sixteen floats, column after column. ExtractRotation and ExtractScale read the
 * columns that Compose writes.
 */
#include "engine/core/math/matrix.hpp"

#include <bit>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

namespace engine {
namespace {

// The cast compiles only while both types have the same size and are trivially copyable; the order
// of the elements is not checked.
glm::mat4 ToGlm(const Matrix4& matrix) { return std::bit_cast<glm::mat4>(matrix); }
Matrix4 FromGlm(const glm::mat4& matrix) { return std::bit_cast<Matrix4>(matrix); }

}  // namespace

Matrix4 Matrix4::Compose(Vector3 position, Quaternion rotation, Vector3 scale) {
  const auto [x, y, z, w] = rotation;
  // Each of the first three columns is a turned axis times its scale, which holds only for a unit
  // quaternion. For yaw 90, y and w are 0.707 and the first column is (0, 0, -1): +x turns to -z.
  return {{Vector4{1 - 2 * (y * y + z * z), 2 * (x * y + w * z), 2 * (x * z - w * y), 0} * scale.x,
           Vector4{2 * (x * y - w * z), 1 - 2 * (x * x + z * z), 2 * (y * z + w * x), 0} * scale.y,
           Vector4{2 * (x * z + w * y), 2 * (y * z - w * x), 1 - 2 * (x * x + y * y), 0} * scale.z,
           Vector4::FromXYZ(position, 1)}};
}

Matrix4 Matrix4::Perspective(float verticalDegrees, float aspect, float nearPlane, float farPlane) {
  // Half the height of the view at the near plane: 90 degrees with a near plane of 0.1 gives 0.1.
  const float top = nearPlane * std::tan(verticalDegrees * 0.5f * Math::kDegToRad);
  return FromGlm(glm::frustumRH_NO(-top * aspect, top * aspect, -top, top, nearPlane, farPlane));
}

Matrix4 Matrix4::Orthographic(float left, float right, float bottom, float top, float nearPlane, float farPlane) {
  return FromGlm(glm::orthoRH_NO(left, right, bottom, top, nearPlane, farPlane));
}

Matrix4 Matrix4::Inverse() const {
  // Refuses zero, infinite, NaN and subnormal determinants. A uniform scale of 1e-13 has a
  // determinant near 1e-39 and so also yields the zero matrix.
  if (!std::isnormal(Determinant())) return zero;
  return FromGlm(glm::inverse(ToGlm(*this)));
}

float Matrix4::Determinant() const { return glm::determinant(ToGlm(*this)); }

// The x column is not consulted, so a mirror does not disturb the rotation; it appears in
// ExtractScale instead.
Quaternion Matrix4::ExtractRotation() const { return Quaternion::LookRotation(columns[2].XYZ(), columns[1].XYZ()); }

Vector3 Matrix4::ExtractScale() const {
  const Vector3 right = columns[0].XYZ(), up = columns[1].XYZ(), forward = columns[2].XYZ();
  // The triple product is negative for a mirrored matrix. Which axis was mirrored cannot be told,
  // so x takes the sign: a scale of (1, -1, 1) comes back as (-1, 1, 1).
  return {right.Magnitude() * Math::Sign(Dot(right, Cross(up, forward))), up.Magnitude(), forward.Magnitude()};
}

Vector3 Matrix4::ProjectPoint(Vector3 point) const {
  const Vector4 projected = *this * Vector4::FromXYZ(point, 1);
  return projected.w == 0.0f ? Vector3::zero : projected.XYZ() / projected.w;
}

}  // namespace engine
