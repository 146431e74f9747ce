/*
 * Joins a shader with values, keywords and a queue for it, and loads such a set from a data file.
 * The values live in the ShaderValues base, keyed by name, so they outlast a swap of shader.
 * Passes, default values and the shader's queue are looked up at each call; without a shader the
 * answers are no passes, zero vectors and the geometry queue.
 */
#include "engine/graphics/material.hpp"

#include "engine/assets/asset_loader.hpp"
#include "engine/graphics/texture.hpp"

namespace engine {
namespace {

const ShaderName kMainTexture = "_MainTex";
const ShaderName kMainColor = "_Color";

void ReadValue(Material& material, const DataNode& node, AssetInput& input) {
  // Tried first, so a list that can be read as a vector becomes one. Other lists become float
  // arrays, and what is left is a texture.
  if (const auto vector = ReadShaderVector(node)) {
    material.SetVector(node.Key(), *vector);
  } else if (node.IsList()) {
    material.SetFloatArray(node.Key(), input.Read<std::vector<float>>(node));
  } else {
    material.SetTexture(node.Key(), input.Read<AssetRef<Texture>>(node));
  }
}

}  // namespace

ENGINE_TYPE(Material, Asset) { type.Field("shader", &Material::shader).Field("values", &Material::values_); }

ENGINE_ASSET_LOADER(Material) {
  input.ReadInto(input.Data().Require("shader"), asset.shader);
  for (const DataNode& member : input.Data().Members()) {
    if (member.Key().starts_with('_')) {
      ReadValue(asset, member, input);
    } else if (member.Key() == "name") {
      asset.SetName(member.AsText());
    } else if (member.Key() == "queue") {
      asset.SetRenderQueue(member.AsInt());
    } else if (member.Key() == "keywords") {
      for (const auto& keyword : member.AsTexts()) asset.EnableKeyword(keyword);
    } else if (member.Key() != "shader") {
      // The shader was read above and is passed over here. Other unknown names are errors, so a
      // misspelt field is noticed.
      member.Fail("a material has no field \"" + member.Key() + "\"; the names of its values start with '_'");
    }
  }
}

Material::Material(Ref<Shader> shader) : shader(shader) {
  if (shader) SetName(shader->GetName());
}

AssetRef<Material> Material::Clone() const {
  auto clone = MakeAsset<Material>();
  clone->SetName(GetName());
  clone->CopyFrom(*this);
  return clone;
}

void Material::CopyFrom(const Material& other) {
  // Assigns only the ShaderValues base, so the Asset part, with the name, stays. A new field of
  // Material must be added here, or clones lose it.
  ShaderValues::operator=(other);
  shader = other.shader;
  queue_ = other.queue_;
}

bool Material::HasProperty(ShaderName name) const { return shader && shader->FindProperty(name); }

int Material::PassCount() const { return shader ? static_cast<int>(shader->ActiveSubShader().passes.size()) : 0; }

int Material::GetRenderQueue() const {
  // 0 is a queue that was set; only negative ones defer to the shader.
  if (queue_ >= 0) return queue_;
  return shader ? shader->ActiveSubShader().queue : RenderQueue::kGeometry;
}

Ref<Texture> Material::GetMainTexture() const { return GetTexture(kMainTexture); }
void Material::SetMainTexture(Ref<Texture> texture) { SetTexture(kMainTexture, texture); }
Color Material::GetMainColor() const { return GetColor(kMainColor); }
void Material::SetMainColor(Color color) { SetColor(kMainColor, color); }

Vector4 Material::DefaultVector(ShaderName name) const {
  const ShaderProperty* property = shader ? shader->FindProperty(name) : nullptr;
  return property ? property->value : Vector4{};
}

}  // namespace engine
