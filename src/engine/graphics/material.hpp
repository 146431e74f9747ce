#pragma once

#include "engine/graphics/shader.hpp"

namespace engine {

/// A shader with values for it. A property that was never set has the shader's default; a uniform that is no property
/// and was never set has the global value.
class Material : public Asset, public ShaderValues {
 public:
  Material() = default;
  explicit Material(Ref<Shader> shader);

  /// A new material with the same name, shader, queue, keywords and values.
  AssetRef<Material> Clone() const;
  /// Takes over all of those but the name.
  void CopyFrom(const Material& other);

  /// Whether the shader declares the property.
  bool HasProperty(ShaderName name) const;
  int PassCount() const;

  /// The shader's, unless one was set.
  int GetRenderQueue() const;
  /// A negative queue goes back to the shader's.
  void SetRenderQueue(int queue) { queue_ = queue; }

  /// "_MainTex".
  Ref<Texture> GetMainTexture() const;
  void SetMainTexture(Ref<Texture> texture);
  /// "_Color".
  Color GetMainColor() const;
  void SetMainColor(Color color);

  AssetRef<Shader> shader;  ///< May be swapped at any time; the values stay.

 private:
  ENGINE_DESCRIBED(Material);

  Vector4 DefaultVector(ShaderName name) const override;

  int queue_ = -1;
};

}  // namespace engine
