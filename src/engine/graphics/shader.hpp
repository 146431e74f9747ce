#pragma once

#include <limits>
#include <string_view>

#include "engine/core/asset.hpp"
#include "engine/graphics/gpu_copy.hpp"
#include "engine/graphics/shaders/shader_source.hpp"
#include "engine/graphics/shaders/shader_values.hpp"

namespace engine {

/// Passes of GLSL with their render states. Each combination of keywords is compiled when it is first drawn.
class Shader : public Asset {
 public:
  Shader() = default;
  explicit Shader(std::string_view text) { Load(text, "shader"); }

  /// Takes its name and all else from the text of a shader file. Throws DataError.
  void Load(std::string_view text, const std::string& fileName);

  /// By the name in its head: among the loaded shaders, the built-in ones ("Lit", "Unlit", "Transparent", "Additive",
  /// "Sky", "Projector") and those in the folder "Shaders" of the built-in resources. None when there is none.
  static AssetRef<Shader> Find(std::string_view name);

  /// Adds to the built-in shaders. The text must last, as a literal does. Both may be called before `main`, to
  /// initialise a constant, and give true.
  static bool RegisterBuiltIn(std::string_view text);
  /// Makes `#include "name"` stand for `code` in every shader.
  static bool RegisterInclude(std::string_view name, std::string_view code);

  /// The values and keywords of every shader. A material's own come first.
  static ShaderValues& Globals();

  /// False when the driver cannot compile it, which is logged once. Always true when headless.
  bool IsSupported() const;

  const ShaderSource& Source() const { return source_; }
  const ShaderProperty* FindProperty(ShaderName name) const;
  /// The first sub-shader within `maximumLevel`, or else the last.
  const SubShader& ActiveSubShader() const;
  /// The first sub-shader within `maximumLevel` that has this "RenderType" tag; null when there is none.
  const SubShader* FindSubShader(std::string_view renderType) const;

  int maximumLevel = std::numeric_limits<int>::max();

  mutable GpuSlot gpu;

 private:
  ShaderSource source_;
};

}  // namespace engine
