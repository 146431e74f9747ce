/*
 * Builds the GLSL programs that draws run with, one for each pass and set of keywords that turns
 * up. ProgramFor turns a draw's state into a bit mask, drops the bits that the shader's code
 * cannot react to, and looks the rest up in the copy kept for that shader; a missing program is
 * compiled there and then kept. The masks and the `#define` lines rest on one keyword order, so
 * VariantOf and Definitions must change together.
 */
#include "engine/graphics/private/gl_program.hpp"

#include <algorithm>
#include <map>

#include "engine/core/log.hpp"
#include "engine/graphics/material.hpp"
#include "engine/graphics/shaders/shader_library.hpp"

namespace engine::gl {
namespace {

/// A bit for each keyword: the engine's first, then those that the shader declares.
using Variant = std::uint64_t;

// The position in this list is the bit number, so the masks below must follow it. Keywords that a
// shader declares start at bit 6, value 64.
constexpr const char* kEngineKeywords[] = {"SKINNED",    "LIGHTMAP",        "POINT_LIGHTS",
                                           "FOG_LINEAR", "FOG_EXPONENTIAL", "FOG_EXPONENTIAL_SQUARED"};
constexpr Variant kSkinned = 1, kLightmap = 2, kPointLights = 4, kFirstFog = 8, kAnyFog = 8 | 16 | 32;

struct ShaderCopy : Copy {
  ~ShaderCopy() override {
    // A program name belongs to the context that made it; in a later one the same number could be
    // another program.
    if (!IsCurrent()) return;
    for (const auto& [key, program] : programs) glDeleteProgram(program.name);
  }

  // Passes are told apart by address, so they must not move while the copy lives. A map leaves its
  // entries in place, which keeps the pointers from FindOrCompile valid as variants are added.
  std::map<std::pair<const ShaderPass*, Variant>, Program> programs;
  Variant ignored = 0;
  bool failed = false;
};

/// Compiling is slow, so code that never mentions light or fog gets no variants for them.
Variant IgnoredKeywords(const ShaderSource& source) {
  std::string code = source.commonCode;
  for (const auto& subShader : source.subShaders) {
    for (const auto& pass : subShader.passes) code += pass.vertexCode + pass.fragmentCode;
  }
  code = shader_library::ExpandIncludes(code);
  const auto lacks = [&](std::string_view word) { return code.find(word) == code.npos; };
  // LIGHTMAP and POINT_LIGHTS contain LIGHT, and the fog keywords contain FOG, so code that tests
  // one of them keeps its bits. A shader with none of the four words ignores 2 + 4 + 56 = 62.
  return (lacks("Light") && lacks("LIGHT") ? kLightmap | kPointLights : 0) |
         (lacks("Fog") && lacks("FOG") ? kAnyFog : 0);
}

ShaderCopy& CopyOf(const Shader& shader) {
  auto& copy = CopyIn<ShaderCopy>(shader.gpu);
  if (std::exchange(shader.gpu.stale, false)) copy.ignored = IgnoredKeywords(shader.Source());
  return copy;
}

Variant VariantOf(const gpu::DrawCall& call) {
  Variant variant = 0;
  if (!call.draw.bones.empty()) variant |= kSkinned;
  if (call.lighting.lightmap) variant |= kLightmap;
  if (call.lighting.pointCount > 0) variant |= kPointLights;
  // Mode 2 gives 8 << 1 = 16, which is FOG_EXPONENTIAL. The clamp keeps an odd mode from reaching
  // the bits of declared keywords.
  if (const auto mode = call.view.fogMode) variant |= kFirstFog << (std::clamp(ToUnderlying(*mode), 1, 3) - 1);

  Variant bit = Variant{1} << std::size(kEngineKeywords);
  for (const ShaderName keyword : call.shader.Source().keywords) {
    if (call.draw.material->IsKeywordEnabled(keyword) || Shader::Globals().IsKeywordEnabled(keyword) ||
        (call.draw.overrides && call.draw.overrides->IsKeywordEnabled(keyword))) {
      variant |= bit;
    }
    bit <<= 1;
  }
  return variant;
}

std::string Definitions(const ShaderSource& source, Variant variant) {
  std::string lines;
  // Takes the lowest bit and shifts it out: mask 65 defines SKINNED and, six shifts later, the
  // first declared keyword.
  const auto defineNext = [&](const std::string& keyword) {
    if (variant & 1) lines += "#define " + keyword + " 1\n";
    variant >>= 1;
  };
  for (const char* keyword : kEngineKeywords) defineNext(keyword);
  for (const ShaderName keyword : source.keywords) defineNext(keyword.Text());
  return lines;
}

std::string StageText(GLenum stage, const ShaderSource& source, const ShaderPass& pass, Variant variant) {
  using namespace shader_library;
  const bool vertex = stage == GL_VERTEX_SHADER;
  // GLSL wants the version on the first line, and the definitions must come before the code that
  // tests them.
  std::string text = "#version 300 es\n" + Definitions(source, variant);
  // VARYING lets one declaration in the common code be an output of the vertex stage and an input
  // of the fragment stage.
  text += vertex ? "#define VERTEX 1\n#define VARYING out\n" : "#define FRAGMENT 1\n#define VARYING in\n";
  text += kCommonPrelude;
  text += vertex ? kVertexPrelude : kFragmentPrelude;
  text += ExpandIncludes(source.commonCode + (vertex ? pass.vertexCode : pass.fragmentCode));
  if (vertex && pass.vertexCode.empty()) text += kStandardVertexStage;
  return text;
}

std::string InfoLog(GLuint object, decltype(&glGetShaderInfoLog) read) {
  char text[2048];
  GLsizei length = 0;
  read(object, sizeof text, &length, text);
  while (length > 0 && text[length - 1] == '\n') --length;
  return length > 0 ? std::string(text, length) : "no reason given";
}

/// Gives the driver's complaint, or none.
std::optional<std::string> Build(GLuint program, const ShaderSource& source, const ShaderPass& pass, Variant variant) {
  for (const GLenum stage : {GL_VERTEX_SHADER, GL_FRAGMENT_SHADER}) {
    const std::string text = StageText(stage, source, pass, variant);
    const char* characters = text.c_str();
    const GLuint object = glCreateShader(stage);
    glShaderSource(object, 1, &characters, nullptr);
    glCompileShader(object);
    glAttachShader(program, object);
    glDeleteShader(object);  // It lasts as long as the program.
    GLint compiled = GL_FALSE;
    glGetShaderiv(object, GL_COMPILE_STATUS, &compiled);
    if (!compiled) return InfoLog(object, glGetShaderInfoLog);
  }
  glLinkProgram(program);
  GLint linked = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (!linked) return InfoLog(program, glGetProgramInfoLog);
  return std::nullopt;
}

std::vector<Uniform> ActiveUniforms(GLuint program) {
  // Describe gives samplers their units with glUniform1i, which acts on the program in use.
  glUseProgram(program);
  GLint count = 0;
  glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
  std::vector<Uniform> uniforms;
  for (GLint index = 0, nextUnit = 0; index < count; ++index) {
    uniforms.push_back(Uniform::Describe(program, index, nextUnit));
  }
  return uniforms;
}

const Program* FindOrCompile(const Shader& shader, const ShaderPass& pass, Variant variant) {
  ShaderCopy& copy = CopyOf(shader);
  // One broken variant stops the whole shader, so the error is logged once and not at every draw.
  if (copy.failed) return nullptr;
  // A fogged draw with point lights has mask 12; if the shader ignores both, it shares the program
  // of mask 0.
  variant &= ~copy.ignored;
  Program& program = copy.programs[{&pass, variant}];
  if (program.name != 0) return &program;

  // The name is stored before the build, so the copy's destructor also deletes a program that
  // failed.
  program.name = glCreateProgram();
  if (const auto complaint = Build(program.name, shader.Source(), pass, variant)) {
    copy.failed = true;
    Log::Error("The shader \"{0}\" does not compile: {1}", shader.GetName(), *complaint);
    return nullptr;
  }
  program.uniforms = ActiveUniforms(program.name);
  return &program;
}

}  // namespace

const Program* ProgramFor(const gpu::DrawCall& call) { return FindOrCompile(call.shader, call.pass, VariantOf(call)); }

bool CompilePasses(const Shader& shader) {
  // Stops at the first failure. A variant with keywords is not tried here and can still fail at
  // its first draw.
  return std::ranges::all_of(shader.ActiveSubShader().passes,
                             [&](const ShaderPass& pass) { return FindOrCompile(shader, pass, 0) != nullptr; });
}

}  // namespace engine::gl
