/*
 * Parses shader text into shaders and finds them by name. Each load enters the shader in a list of
 * loaded ones; a search tries that list first, then the registered built-in texts, and at last
 * loads the folder of built-in resources and looks in the list again.
 */
#include "engine/graphics/shader.hpp"

#include <algorithm>

#include "engine/assets/asset_loader.hpp"
#include "engine/assets/built_in_resources.hpp"
#include "engine/graphics/private/gpu.hpp"
#include "engine/graphics/shaders/shader_library.hpp"

namespace engine {
namespace {

struct BuiltInShader {
  std::string_view text;
  AssetRef<Shader> shader;
};

// Made on first use, because static initialisers in other files may register texts before `main`,
// in no fixed order. It is never deleted, so no static destructor can find it gone.
std::vector<BuiltInShader>& BuiltInShaders() {
  static auto* shaders = new std::vector<BuiltInShader>;
  return *shaders;
}

std::vector<Ref<Shader>>& LoadedShaders() {
  static std::vector<Ref<Shader>> shaders;
  return shaders;
}

AssetRef<Shader> FindBuiltIn(std::string_view name) {
  for (auto& [text, shader] : BuiltInShaders()) {
    // Parsed only when a search gets this far, and kept in the list through the reference, so a
    // later search does not parse it again.
    if (!shader) shader = MakeAsset<Shader>(text);
    if (shader->GetName() == name) return shader;
  }
  return nullptr;
}

AssetRef<Shader> FindLoaded(std::string_view name) {
  for (const auto& shader : LoadedShaders()) {
    if (shader && shader->Source().name == name) return shader;
  }
  return nullptr;
}

}  // namespace

ENGINE_TYPE(Shader, Asset) {}
ENGINE_ASSET_LOADER(Shader) { asset.Load(input.Bytes(), asset.GetName()); }
ENGINE_BUILT_IN_ASSETS(Shader) { return FindBuiltIn(name); }

void Shader::Load(std::string_view text, const std::string& fileName) {
  source_ = ShaderSource::Parse(text, fileName);
  SetName(source_.name);
  gpu = {};
  // Takes out dead entries and this shader itself, so that loading it again does not list it
  // twice.
  std::erase_if(LoadedShaders(), [this](Ref<Shader> shader) { return !shader || shader == this; });
  LoadedShaders().emplace_back(this);
}

AssetRef<Shader> Shader::Find(std::string_view name) {
  if (auto shader = FindLoaded(name)) return shader;
  if (auto shader = FindBuiltIn(name)) return shader;
  BuiltInResources::LoadAll("Shaders", TypeOf<Shader>());
  return FindLoaded(name);
}

bool Shader::RegisterBuiltIn(std::string_view text) {
  BuiltInShaders().emplace_back(text);
  return true;
}

bool Shader::RegisterInclude(std::string_view name, std::string_view code) {
  shader_library::AddInclude(name, code);
  return true;
}

ShaderValues& Shader::Globals() {
  static auto* globals = new ShaderValues;
  return *globals;
}

bool Shader::IsSupported() const { return gpu::Compiles(*this); }

const ShaderProperty* Shader::FindProperty(ShaderName name) const {
  const auto property = std::ranges::find(source_.properties, name, &ShaderProperty::name);
  return property != source_.properties.end() ? &*property : nullptr;
}

// With levels 300 and 200, a limit of 250 picks the second; a limit of 100 fits neither, and the
// last one is used. A shader without sub-shaders gives an empty static one, so there is still
// something to refer to.
const SubShader& Shader::ActiveSubShader() const {
  static const SubShader kNothingLoaded;
  for (const auto& subShader : source_.subShaders) {
    if (subShader.level <= maximumLevel) return subShader;
  }
  return source_.subShaders.empty() ? kNothingLoaded : source_.subShaders.back();
}

const SubShader* Shader::FindSubShader(std::string_view renderType) const {
  for (const auto& subShader : source_.subShaders) {
    if (subShader.level <= maximumLevel && subShader.renderType == renderType) return &subShader;
  }
  return nullptr;
}

}  // namespace engine
