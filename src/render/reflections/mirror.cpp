/*
 * Provides the plane, the mirroring matrix, the lens settings and the render call from which a
 * reflecting surface builds its picture.
 */
#include "render/reflections/mirror.hpp"

#include "engine/graphics/graphics.hpp"
#include "engine/scene/transform.hpp"

namespace quillmoor::Mirror {

Vector4 PlaneOf(const Transform& surface, float offset) {
  const Vector3 up = surface.Up();
  // Points on the plane give 0 for the dot product with the normal plus this term. A floor at
  // height 2 with an offset of 0.5 gets -2.5.
  return Vector4::FromXYZ(up, -Dot(up, surface.GetPosition()) - offset);
}

Matrix4 CalculateReflectionMatrix(Vector4 plane) {
  Matrix4 reflection;
  for (int row = 0; row < 3; ++row) {
    // Subtracts from the identity and needs a normal of unit length. For the plane y = 2, which is
    // (0, 1, 0, -2), the second row becomes (0, -1, 0, 4), so height 5 maps to -1.
    for (int column = 0; column < 4; ++column) reflection(row, column) -= 2.0f * plane[row] * plane[column];
  }
  return reflection;
}

void Render(Camera& camera) {
  // A mirror that is seen in another renders in the middle of that one's render, which still needs its faces swapped.
  const bool wasInverted = std::exchange(Graphics::invertCulling, true);
  camera.Render();
  Graphics::invertCulling = wasInverted;
}

void FollowLens(const Camera& source, Camera& reflection) {
  reflection.clearMode = source.clearMode;
  reflection.backgroundColor = source.backgroundColor;
  reflection.farClipPlane = source.farClipPlane;
  reflection.nearClipPlane = source.nearClipPlane;
  reflection.orthographic = source.orthographic;
  reflection.orthographicSize = source.orthographicSize;
  reflection.fieldOfView = source.fieldOfView;
  reflection.SetAspect(source.GetAspect());
}

}  // namespace quillmoor::Mirror
