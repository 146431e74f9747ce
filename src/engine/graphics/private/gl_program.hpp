#pragma once

#include <vector>

#include "engine/graphics/private/gl.hpp"
#include "engine/graphics/private/gpu.hpp"

namespace engine::gl {

/// An active uniform of a linked program, and where its value comes from.
struct Uniform {
  struct Inputs {
    const gpu::DrawCall& call;
    const RenderTexture& target;
  };

  /// Asks the driver about the uniform at `index`. A sampler takes `nextUnit`. The program must be in use.
  static Uniform Describe(GLuint program, GLuint index, GLint& nextUnit);

  void (*upload)(const Uniform& uniform, const Inputs& inputs) = nullptr;
  ShaderName name;  ///< For a "_TexelSize", the texture's.
  GLint location = 0;
  GLenum type = 0;
  GLsizei count = 1;
  GLint unit = 0;
};

struct Program {
  GLuint name = 0;
  std::vector<Uniform> uniforms;
};

/// The variant of the pass for the call's keywords, compiled on first use. Null when the shader does not compile.
const Program* ProgramFor(const gpu::DrawCall& call);

/// Compiles the passes in use, with no keywords.
bool CompilePasses(const Shader& shader);

}  // namespace engine::gl
