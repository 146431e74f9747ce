#pragma once

#include <string>
#include <string_view>

/// The GLSL that comes with the engine.
namespace engine::shader_library {

/// Goes before both stages: the uniforms that the engine supplies, the standard varyings, lighting and fog.
extern const std::string_view kCommonPrelude;
extern const std::string_view kVertexPrelude;
extern const std::string_view kFragmentPrelude;
/// For passes without a vertex section.
extern const std::string_view kStandardVertexStage;

void AddInclude(std::string_view name, std::string_view code);
/// Replaces each `#include "name"` line. An unknown name is left for the driver to complain about.
std::string ExpandIncludes(std::string_view code);

}  // namespace engine::shader_library
