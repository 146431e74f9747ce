#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math/vector.hpp"
#include "engine/graphics/shaders/render_state.hpp"
#include "engine/graphics/shaders/shader_name.hpp"

namespace engine {

class DataNode;

/// What a texture property reads while it has no texture.
enum class FallbackTexture { White, Black, Gray, Clear };
ENGINE_ENUM(FallbackTexture, White, Black, Gray, Clear)

struct ShaderProperty {
  ShaderName name;
  Vector4 value;                           ///< The default; a number is in x.
  std::optional<FallbackTexture> texture;  ///< Set for a texture property.
};

struct ShaderPass {
  ShaderName tag = "Unlit";
  RenderState state;
  std::string vertexCode;  ///< Empty for the standard vertex stage.
  std::string fragmentCode;
};

struct SubShader {
  int level = 0;  ///< Of detail: the sub-shader is used only while the shader's maximum level is at least this.
  int queue = RenderQueue::kGeometry;
  std::string renderType = "Opaque";
  std::vector<ShaderPass> passes;
};

/// A shader file taken apart: a YAML head, a line "---", and GLSL in sections. docs/content.md has the format.
struct ShaderSource {
  static constexpr std::size_t kMostKeywords = 32;

  /// Throws a DataError with file and line. The GLSL itself is left to the graphics driver.
  static ShaderSource Parse(std::string_view text, const std::string& fileName);

  std::string name;
  std::vector<ShaderName> keywords;
  std::vector<ShaderProperty> properties;
  std::vector<SubShader> subShaders;
  std::string commonCode;  ///< Goes before every stage.
};

/// Reads a property's value: a number, a list of up to four numbers (after three, the fourth is 1) or a "#RRGGBB"
/// colour. Gives none for anything else.
std::optional<Vector4> ReadShaderVector(const DataNode& node);

}  // namespace engine
