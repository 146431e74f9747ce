/*
 * Holds the GLSL of the stock image and text shaders and of the clipping code that they share, and
 * registers all three during static initialisation. Both multiply texture by vertex colour, then
 * lower alpha by `WidgetClip`.
 */
#include "engine/widgets/base/widget_shaders.hpp"

#include "engine/graphics/shader.hpp"

namespace engine {
namespace {

// Each fade rises from 0 at the area's edge to 1 at the softness's distance inside: with a
// softness of 20, a point 5 units in gets 0.25. The fades and the mask's alpha multiply, so any of
// them can hide a pixel.
constexpr std::string_view kClipping = R"glsl(
uniform float _WidgetClipMode;                   // 0 for none, 1 for an area, 2 for an area with a mask
uniform mat4 _WidgetClipSpace;                   // from the world to the nearest clipping panel
uniform vec4 _WidgetClipArea, _WidgetOuterArea;  // left, bottom, right, top: that panel's, and that of those above it
uniform vec4 _WidgetSharpness;                   // 1 / softness, for each of the two
uniform sampler2D _WidgetClipMask;

float WidgetFade(vec2 point, vec4 area, vec2 sharpness) {
  vec2 inside = min(point - area.xy, area.zw - point) * sharpness;
  return clamp(min(inside.x, inside.y), 0.0, 1.0);
}

float WidgetClip() {
  if (_WidgetClipMode < 0.5) return 1.0;
  vec2 point = (_WidgetClipSpace * vec4(vWorldPosition, 1.0)).xy;
  float shown = WidgetFade(point, _WidgetClipArea, _WidgetSharpness.xy) *
                WidgetFade(point, _WidgetOuterArea, _WidgetSharpness.zw);
  if (_WidgetClipMode < 1.5) return shown;
  return shown * texture(_WidgetClipMask, (point - _WidgetClipArea.xy) / (_WidgetClipArea.zw - _WidgetClipArea.xy)).a;
}
)glsl";

// The last two blend factors treat alpha apart from colour: 0.5 drawn over an empty target stays
// 0.5, where SrcAlpha would leave 0.25.
constexpr std::string_view kImageShader = R"glsl(
name: Unlit/Transparent Colored
queue: Transparent
renderType: Transparent
properties: {_MainTex: White}
passes: [{blend: [SrcAlpha, OneMinusSrcAlpha, One, OneMinusSrcAlpha], depthWrite: false, cull: Off}]
---
uniform sampler2D _MainTex;
#fragment
#include "widgets.glsl"
void main() {
  outColor = texture(_MainTex, vUv) * vColor;
  outColor.a *= WidgetClip();
}
)glsl";

// With 0.53 added before `floor`, a corner at pixel 10.4 goes to 10 and one at 10.5 to 11.
// Multiplying by w again makes up for the division that follows the vertex stage.
constexpr std::string_view kTextShader = R"glsl(
name: Unlit/Text
queue: Transparent
renderType: Transparent
properties: {_MainTex: White}
passes: [{blend: [SrcAlpha, OneMinusSrcAlpha, One, OneMinusSrcAlpha], depthWrite: false, cull: Off}]
---
uniform sampler2D _MainTex;
#vertex
// Glyphs are whole pixels wide and high, so moving their corners onto the pixel grid keeps them sharp wherever the
// label is. The threshold is off the half, where centred labels tend to sit.
void main() {
  StandardVertex();
  vec2 pixel = floor((gl_Position.xy / gl_Position.w * 0.5 + 0.5) * uViewport.xy + 0.53);
  gl_Position.xy = (pixel * uViewport.zw * 2.0 - 1.0) * gl_Position.w;
}
#fragment
#include "widgets.glsl"
void main() {
  outColor = texture(_MainTex, vUv) * vColor;
  outColor.a *= WidgetClip();
}
)glsl";

// The include goes first because both shaders name it, and `&&` keeps that order.
const bool registered = Shader::RegisterInclude("widgets.glsl", kClipping) && Shader::RegisterBuiltIn(kImageShader) &&
                        Shader::RegisterBuiltIn(kTextShader);

}  // namespace
}  // namespace engine
