#include "engine/graphics/shaders/shader_values.hpp"

#include <algorithm>

#include "engine/core/types/describe.hpp"
#include "engine/graphics/texture.hpp"

namespace engine {
namespace {

ShaderName TilingName(ShaderName texture) { return texture.Text() + "_Tiling"; }

}  // namespace

// Described only so that the sweep of unused assets sees a material's textures.
ENGINE_RECORD(ShaderValue) { type.Field("texture", &ShaderValue::texture); }

void ShaderValues::SetFloatArray(ShaderName name, std::span<const float> values) {
  Entry(name).array.assign(values.begin(), values.end());
}

void ShaderValues::SetTexture(ShaderName name, Ref<Texture> texture) { Entry(name).texture = texture; }

void ShaderValues::SetTextureScale(ShaderName texture, Vector2 scale) {
  const Vector4 tiling = Tiling(texture);
  SetVector(TilingName(texture), {scale.x, scale.y, tiling.z, tiling.w});
}

void ShaderValues::SetTextureOffset(ShaderName texture, Vector2 offset) {
  const Vector4 tiling = Tiling(texture);
  SetVector(TilingName(texture), {tiling.x, tiling.y, offset.x, offset.y});
}

Vector4 ShaderValues::GetVector(ShaderName name) const {
  const ShaderValue* value = FindValue(name);
  return value ? value->vector : DefaultVector(name);
}

std::span<const float> ShaderValues::GetFloatArray(ShaderName name) const {
  const ShaderValue* value = FindValue(name);
  return value ? std::span(value->array) : std::span<const float>();
}

Matrix4 ShaderValues::GetMatrix(ShaderName name) const {
  Matrix4 matrix;
  const auto numbers = GetFloatArray(name);
  if (numbers.size() < 16) return matrix;
  for (int at = 0; at < 16; ++at) matrix(at % 4, at / 4) = numbers[at];
  return matrix;
}

Ref<Texture> ShaderValues::GetTexture(ShaderName name) const {
  const ShaderValue* value = FindValue(name);
  return value ? value->texture : nullptr;
}

Vector2 ShaderValues::GetTextureScale(ShaderName texture) const {
  const Vector4 tiling = Tiling(texture);
  return {tiling.x, tiling.y};
}

Vector2 ShaderValues::GetTextureOffset(ShaderName texture) const {
  const Vector4 tiling = Tiling(texture);
  return {tiling.z, tiling.w};
}

void ShaderValues::SetKeyword(ShaderName keyword, bool enabled) {
  std::erase(keywords_, keyword);
  if (enabled) keywords_.push_back(keyword);
}

bool ShaderValues::IsKeywordEnabled(ShaderName keyword) const {
  return std::ranges::find(keywords_, keyword) != keywords_.end();
}

const ShaderValue* ShaderValues::FindValue(ShaderName name) const {
  const auto value = std::ranges::find(values_, name, &ShaderValue::name);
  return value != values_.end() ? &*value : nullptr;
}

void ShaderValues::ClearValues() {
  values_.clear();
  keywords_.clear();
}

ShaderValue& ShaderValues::Entry(ShaderName name) {
  const auto value = std::ranges::find(values_, name, &ShaderValue::name);
  return value != values_.end() ? *value : values_.emplace_back(name);
}

Vector4 ShaderValues::Tiling(ShaderName texture) const {
  const ShaderValue* value = FindValue(TilingName(texture));
  return value ? value->vector : Vector4{1, 1, 0, 0};
}

}  // namespace engine
