#pragma once

#include <string_view>

namespace engine {

/// The stock shaders. A shader of the content takes part in clipping with `#include "widgets.glsl"` and
/// `outColor.a *= WidgetClip();`.
inline constexpr std::string_view kImageShaderName = "Unlit/Transparent Colored";
inline constexpr std::string_view kTextShaderName = "Unlit/Text";

}  // namespace engine
