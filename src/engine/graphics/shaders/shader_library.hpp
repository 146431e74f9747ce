#pragma once

#include <span>
#include <string_view>

/// The GLSL that comes with the engine.
namespace engine::shader_library {

/// Goes before both stages: the uniforms that the engine supplies, the standard varyings, lighting and fog.
extern const std::string_view kCommonPrelude;
extern const std::string_view kVertexPrelude;
extern const std::string_view kFragmentPrelude;
/// For passes without a vertex section.
extern const std::string_view kStandardVertexStage;

/// The source texts of the built-in shaders.
std::span<const std::string_view> BuiltInShaders();

}  // namespace engine::shader_library
