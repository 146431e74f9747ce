#pragma once

#include "engine/graphics/camera.hpp"
#include "engine/graphics/shaders/shader_name.hpp"
#include "foundation/prelude.hpp"

/// What the two kinds of reflecting surface have in common.
namespace quillmoor::Mirror {

inline const ShaderName kReflectionTex = "_ReflectionTex";

/// The plane through the surface, raised by `offset` along its up axis: the normal, and the distance term.
Vector4 PlaneOf(const Transform& surface, float offset = 0.0f);
/// Takes each point to its image on the other side of the plane.
Matrix4 CalculateReflectionMatrix(Vector4 plane);
/// Gives the reflection camera the source's clearing, clip planes, projection and aspect. Called every frame, since the
/// source zooms and the screen may change its shape; the aspect is the source's, not the square texture's.
void FollowLens(const Camera& source, Camera& reflection);
/// Renders with front and back faces swapped, as a mirrored view reverses the winding.
void Render(Camera& camera);

}  // namespace quillmoor::Mirror
