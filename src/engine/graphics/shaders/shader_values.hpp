#pragma once

#include <span>
#include <vector>

#include "engine/core/asset.hpp"
#include "engine/core/math/color.hpp"
#include "engine/core/math/matrix.hpp"
#include "engine/graphics/shaders/shader_name.hpp"

namespace engine {

class Texture;

/// One named value. A number is kept in the vector's x, a matrix in the array.
struct ShaderValue {
  ShaderName name;
  Vector4 vector;
  std::vector<float> array;
  AssetRef<Texture> texture;
};

/// Values for uniforms, and the keywords that are on: those of a material, of one draw, or the global ones.
class ShaderValues {
 public:
  virtual ~ShaderValues() = default;

  void SetFloat(ShaderName name, float value) { SetVector(name, {value, 0, 0, 0}); }
  void SetInt(ShaderName name, int value) { SetFloat(name, static_cast<float>(value)); }
  void SetColor(ShaderName name, Color value) { SetVector(name, value.ToVector()); }
  void SetVector(ShaderName name, Vector4 value) { Entry(name).vector = value; }
  void SetFloatArray(ShaderName name, std::span<const float> values);
  void SetMatrix(ShaderName name, const Matrix4& value) { SetFloatArray(name, {value.Data(), 16}); }
  void SetTexture(ShaderName name, Ref<Texture> texture);
  /// Shaders read scale and offset together, from the uniform with the texture's name and "_Tiling".
  void SetTextureScale(ShaderName texture, Vector2 scale);
  void SetTextureOffset(ShaderName texture, Vector2 offset);

  // What was never set reads as its default: zero, none, the identity, a scale of 1.
  float GetFloat(ShaderName name) const { return GetVector(name).x; }
  int GetInt(ShaderName name) const { return Math::ToInt(GetFloat(name)); }
  Color GetColor(ShaderName name) const { return Color::FromVector(GetVector(name)); }
  Vector4 GetVector(ShaderName name) const;
  std::span<const float> GetFloatArray(ShaderName name) const;
  Matrix4 GetMatrix(ShaderName name) const;
  Ref<Texture> GetTexture(ShaderName name) const;
  Vector2 GetTextureScale(ShaderName texture) const;
  Vector2 GetTextureOffset(ShaderName texture) const;

  void SetKeyword(ShaderName keyword, bool enabled);
  void EnableKeyword(ShaderName keyword) { SetKeyword(keyword, true); }
  void DisableKeyword(ShaderName keyword) { SetKeyword(keyword, false); }
  bool IsKeywordEnabled(ShaderName keyword) const;

  /// Null when the value was never set.
  const ShaderValue* FindValue(ShaderName name) const;
  void ClearValues();

 protected:
  virtual Vector4 DefaultVector(ShaderName name) const { return {}; }

  std::vector<ShaderValue> values_;
  std::vector<ShaderName> keywords_;

 private:
  ShaderValue& Entry(ShaderName name);
  Vector4 Tiling(ShaderName texture) const;
};

}  // namespace engine
