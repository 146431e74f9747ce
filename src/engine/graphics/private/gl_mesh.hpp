#pragma once

#include "engine/graphics/private/gl.hpp"

namespace engine {
class Mesh;
}

namespace engine::gl {

/// Sets what shaders read for the attributes that a mesh lacks. Once for each context.
void SetDefaultAttributes();

/// Uploads what has changed and binds the mesh. An unsound mesh is logged when it is uploaded and gives false.
bool BindMesh(const Mesh& mesh);

}  // namespace engine::gl
