/*
 * Decides where the value of each shader uniform comes from and sends it to the driver. Describe
 * runs once for each active uniform after linking and stores a function in `upload`; each draw
 * then calls that function with the program in use. Names in kSupplied are filled from the draw
 * call, while the others are looked up in the draw's overrides, the material, the shader's
 * property defaults and the globals, mostly in that order. Textures go to the unit that Describe
 * gave their sampler.
 */
#include <algorithm>
#include <span>

#include "engine/core/time.hpp"
#include "engine/graphics/material.hpp"
#include "engine/graphics/private/gl_program.hpp"
#include "engine/graphics/private/gl_texture.hpp"

namespace engine::gl {
namespace {

using Inputs = Uniform::Inputs;

int ComponentCount(GLenum type) {
  switch (type) {
    case GL_FLOAT_VEC2: return 2;
    case GL_FLOAT_VEC3: return 3;
    case GL_FLOAT_VEC4: return 4;
    case GL_FLOAT_MAT4: return 16;
    default: return 1;
  }
}

/// Fills the whole uniform, with zeros where the numbers run out.
void Set(const Uniform& uniform, std::span<const float> numbers) {
  // Kept between calls so that its memory is reused. Its contents last until the next call that
  // pads.
  static std::vector<float> padded;
  const std::size_t needed = static_cast<std::size_t>(uniform.count) * ComponentCount(uniform.type);
  // The driver reads `needed` floats whatever the span holds, so a short one would be read past
  // its end. A vec4[3] given 8 numbers needs 12 and gets 4 zeros. Surplus numbers are ignored: a
  // vec2 takes x and y of a Vector4.
  if (numbers.size() < needed) {
    padded.assign(numbers.begin(), numbers.end());
    padded.resize(needed);
    numbers = padded;
  }
  switch (uniform.type) {
    case GL_FLOAT: return glUniform1fv(uniform.location, uniform.count, numbers.data());
    case GL_FLOAT_VEC2: return glUniform2fv(uniform.location, uniform.count, numbers.data());
    case GL_FLOAT_VEC3: return glUniform3fv(uniform.location, uniform.count, numbers.data());
    case GL_FLOAT_VEC4: return glUniform4fv(uniform.location, uniform.count, numbers.data());
    case GL_FLOAT_MAT4: return glUniformMatrix4fv(uniform.location, uniform.count, GL_FALSE, numbers.data());
    case GL_INT:
    // The span has at least one number here, since the count and the components are each at least
    // 1.
    case GL_BOOL: return glUniform1i(uniform.location, Math::ToInt(numbers[0]));
  }
}

void Set(const Uniform& uniform, Vector4 vector) { Set(uniform, std::array{vector.x, vector.y, vector.z, vector.w}); }
void Set(const Uniform& uniform, Vector3 vector) { Set(uniform, Vector4::FromXYZ(vector)); }
void Set(const Uniform& uniform, Color color) { Set(uniform, color.ToVector()); }
void Set(const Uniform& uniform, const Matrix4& matrix) { Set(uniform, std::span(matrix.Data(), 16)); }

// Unlike Set, this leaves the rest of a longer array as it was: 90 vectors for an array of 192
// change the first 90. The span must not be empty, because front() needs an element.
void SetVectors(const Uniform& uniform, std::span<const Vector4> vectors) {
  glUniform4fv(uniform.location, std::min<GLsizei>(uniform.count, vectors.size()), &vectors.front().x);
}

Vector4 SizeOf(const Texture& texture) {
  // At least 1, so that an empty texture does not cause a division by zero. A 256x128 texture
  // gives {256, 128, 1/256, 1/128}.
  const auto width = static_cast<float>(std::max(texture.Width(), 1));
  const auto height = static_cast<float>(std::max(texture.Height(), 1));
  return {width, height, 1 / width, 1 / height};
}

const Texture& Fallback(FallbackTexture kind) {
  static constexpr Color kColors[] = {Color::white, Color::black, Color::gray, Color::clear};
  // Never freed, so no texture is destroyed while the program's other statics go away. Each is
  // made when first asked for, and the colours must stand in the order of FallbackTexture.
  static auto& textures = *new std::array<AssetRef<Texture>, std::size(kColors)>;
  auto& texture = textures.at(ToUnderlying(kind));
  if (!texture) texture = MakeAsset<Texture>(Image(1, 1, kColors[ToUnderlying(kind)]));
  return *texture;
}

void Bind(const Uniform& uniform, const Texture* texture, const Inputs& inputs) {
  // BindTexture works on the active unit, so the unit must be chosen first.
  glActiveTexture(GL_TEXTURE0 + uniform.unit);
  // Sampling the texture that is being drawn into has no defined result.
  BindTexture(texture && texture != &inputs.target ? *texture : Fallback(FallbackTexture::Clear));
}

const ShaderValue* FindOwnValue(ShaderName name, const Draw& draw) {
  // The overrides of a single draw win over its material.
  const ShaderValue* value = draw.overrides ? draw.overrides->FindValue(name) : nullptr;
  return value ? value : draw.material->FindValue(name);
}

const Texture* ResolveTexture(ShaderName name, const gpu::DrawCall& call) {
  const ShaderValue* own = FindOwnValue(name, call.draw);
  // An entry without a texture does not end the search; the shader's default and then the globals
  // follow. The result is null when none of them has one.
  if (own && own->texture) return own->texture.Get();
  const ShaderProperty* property = call.shader.FindProperty(name);
  if (property && property->texture) return &Fallback(*property->texture);
  return Shader::Globals().GetTexture(name).Get();
}

void UploadValue(const Uniform& uniform, const Inputs& inputs) {
  const ShaderValue* value = FindOwnValue(uniform.name, inputs.call.draw);
  if (!value) {
    // A property that the shader declares hides a global of the same name, even when no material
    // sets it.
    if (const auto* property = inputs.call.shader.FindProperty(uniform.name)) return Set(uniform, property->value);
    value = Shader::Globals().FindValue(uniform.name);
  }
  // An array wins over the vector of the same value; Set pads or cuts it to the uniform's length.
  if (value && !value->array.empty()) return Set(uniform, value->array);
  Set(uniform, value ? value->vector : Vector4::zero);
}

void UploadTexture(const Uniform& uniform, const Inputs& inputs) {
  Bind(uniform, ResolveTexture(uniform.name, inputs.call), inputs);
}

void UploadTiling(const Uniform& uniform, const Inputs& inputs) {
  const ShaderValue* value = FindOwnValue(uniform.name, inputs.call.draw);
  if (!value) value = Shader::Globals().FindValue(uniform.name);
  // By default the texture is repeated once in each direction and not shifted. The name still has
  // its "_Tiling" ending here.
  Set(uniform, value ? value->vector : Vector4{1, 1, 0, 0});
}

void UploadTexelSize(const Uniform& uniform, const Inputs& inputs) {
  const Texture* texture = ResolveTexture(uniform.name, inputs.call);
  // Without a texture the size is 1x1, like the fallback that Bind then uses.
  const Vector4 size = texture ? SizeOf(*texture) : Vector4::one;
  // The inverse size comes first: 256x128 gives {1/256, 1/128, 256, 128}.
  Set(uniform, Vector4{size.z, size.w, size.x, size.y});
}

struct SuppliedUniform {
  std::string_view name;
  void (*upload)(const Uniform& u, const Inputs& in);
};

// These names are reserved: Describe looks here first, so a material's value under one of them is
// not used. The lambdas capture nothing, which lets them turn into plain function pointers.
constexpr SuppliedUniform kSupplied[] = {
    {"uModel", [](auto& u, auto& in) { Set(u, in.call.draw.matrix); }},
    {"uBones", [](auto& u, auto& in) { SetVectors(u, in.call.draw.bones); }},
    {"uView", [](auto& u, auto& in) { Set(u, in.call.view.view); }},
    {"uProjection", [](auto& u, auto& in) { Set(u, in.call.view.projection); }},
    {"uViewProjection", [](auto& u, auto& in) { Set(u, in.call.view.viewProjection); }},
    {"uCameraPosition", [](auto& u, auto& in) { Set(u, in.call.view.cameraPosition); }},
    {"uClipPlanes", [](auto& u, auto& in) { Set(u, in.call.view.clipPlanes); }},
    {"uViewport", [](auto& u, auto& in) { Set(u, SizeOf(in.target)); }},
    {"uTime", [](auto& u, auto& in) { Set(u, Vector4{Time::SinceSceneLoad()}); }},
    {"uAmbient", [](auto& u, auto& in) { Set(u, in.call.view.ambient); }},
    {"uFogColor", [](auto& u, auto& in) { Set(u, in.call.view.fogColor); }},
    {"uFog", [](auto& u, auto& in) { Set(u, in.call.view.fog); }},
    {"uSunDirection", [](auto& u, auto& in) { Set(u, in.call.lighting.sunDirection); }},
    {"uSunColor", [](auto& u, auto& in) { Set(u, in.call.lighting.sunColor); }},
    {"uPointPositions", [](auto& u, auto& in) { SetVectors(u, in.call.lighting.pointPositions); }},
    {"uPointColors", [](auto& u, auto& in) { SetVectors(u, in.call.lighting.pointColors); }},
    {"uLightmap", [](auto& u, auto& in) { Bind(u, in.call.lighting.lightmap, in); }},
    {"uLightmapTiling", [](auto& u, auto& in) { Set(u, in.call.lighting.lightmapTiling); }},
};

bool RemoveSuffix(std::string_view& text, std::string_view suffix) {
  if (!text.ends_with(suffix)) return false;
  text.remove_suffix(suffix.size());
  return true;
}

}  // namespace

Uniform Uniform::Describe(GLuint program, GLuint index, GLint& nextUnit) {
  Uniform uniform;
  char text[256] = {};
  glGetActiveUniform(program, index, sizeof text, nullptr, &uniform.count, &uniform.type, text);
  uniform.location = glGetUniformLocation(program, text);
  if (uniform.type == GL_SAMPLER_2D) {
    // The unit stays the same for the life of the program, so the sampler is set once and draws
    // just bind textures to it. Other uniforms take no unit.
    uniform.unit = nextUnit++;
    glUniform1i(uniform.location, uniform.unit);
  }

  std::string_view name = text;
  // The driver reports an array by its first element, such as "uBones[0]", while the tables and
  // materials use the bare name.
  RemoveSuffix(name, "[0]");
  // Must come before the sampler test, or uLightmap would be looked up in the material.
  if (const auto supplied = std::ranges::find(kSupplied, name, &SuppliedUniform::name);
      supplied != std::end(kSupplied)) {
    uniform.upload = supplied->upload;
  } else if (uniform.type == GL_SAMPLER_2D) {
    uniform.upload = UploadTexture;
  } else if (RemoveSuffix(name, "_TexelSize")) {
    uniform.upload = UploadTexelSize;
  } else {
    uniform.upload = name.ends_with("_Tiling") ? UploadTiling : UploadValue;
  }
  uniform.name = name;
  return uniform;
}

}  // namespace engine::gl
