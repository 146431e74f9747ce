/*
 * Holds the texts of the built-in shaders and registers them during static initialisation. Each
 * text has a head with its name, properties and render states, then `---` and the GLSL, which
 * leans on the shared preludes for varyings, fog and light. Parsing waits until a search by name
 * reaches the text.
 */
#include <algorithm>

#include "engine/graphics/shader.hpp"

namespace engine {
namespace {

// Emission is added after the light, so it shows in the dark too, but before the fog, which hides
// both.
constexpr std::string_view kLit = R"glsl(
name: Lit
properties: {_MainTex: White, _Color: [1, 1, 1, 1], _Emission: [0, 0, 0, 0]}
passes: [{tag: Forward}]
---
uniform sampler2D _MainTex;
uniform vec4 _MainTex_Tiling, _Color, _Emission;
#fragment
void main() {
  vec4 surface = texture(_MainTex, Tile(vUv, _MainTex_Tiling)) * _Color * vColor;
  outColor = vec4(ApplyFog(surface.rgb * SurfaceLight() + _Emission.rgb), 1.0);
}
)glsl";

constexpr std::string_view kUnlit = R"glsl(
name: Unlit
properties: {_MainTex: White, _Color: [1, 1, 1, 1]}
---
uniform sampler2D _MainTex;
uniform vec4 _MainTex_Tiling, _Color;
#fragment
void main() {
  outColor = vec4(ApplyFog((texture(_MainTex, Tile(vUv, _MainTex_Tiling)) * _Color * vColor).rgb), 1.0);
}
)glsl";

constexpr std::string_view kTransparent = R"glsl(
name: Transparent
queue: Transparent
renderType: Transparent
properties: {_MainTex: White, _Color: [1, 1, 1, 1]}
passes: [{blend: [SrcAlpha, OneMinusSrcAlpha, One, OneMinusSrcAlpha], depthWrite: false, cull: Off}]
---
uniform sampler2D _MainTex;
uniform vec4 _MainTex_Tiling, _Color;
#fragment
void main() {
  vec4 surface = texture(_MainTex, Tile(vUv, _MainTex_Tiling)) * _Color * vColor;
  outColor = vec4(ApplyFog(surface.rgb), surface.a);
}
)glsl";

// Fog lowers alpha, which scales what is added; mixing in the fog's colour would brighten the
// target instead.
constexpr std::string_view kAdditive = R"glsl(
name: Additive
queue: Transparent
renderType: Transparent
properties: {_MainTex: White, _Color: [1, 1, 1, 1]}
passes: [{blend: [SrcAlpha, One, Zero, One], depthWrite: false, cull: Off}]
---
uniform sampler2D _MainTex;
uniform vec4 _MainTex_Tiling, _Color;
#fragment
void main() {
  outColor = texture(_MainTex, Tile(vUv, _MainTex_Tiling)) * _Color * vColor;
  outColor.a *= 1.0 - FogAmount(vWorldPosition);
}
)glsl";

// The square root makes the colour change fastest near the horizon: a height of 0.25 is already
// half way. At 0 both sides give the horizon colour, so no seam shows.
constexpr std::string_view kSky = R"glsl(
name: Sky
queue: Background
renderType: Background
properties: {_TopColor: [0.25, 0.45, 0.8, 1], _HorizonColor: [0.75, 0.85, 0.95, 1], _GroundTint: [0.35, 0.35, 0.4, 1]}
passes: [{depthWrite: false, cull: Off}]
---
uniform vec4 _TopColor, _HorizonColor, _GroundTint;
#fragment
void main() {
  float height = normalize(vWorldPosition - uCameraPosition).y;
  outColor = mix(_HorizonColor, height > 0.0 ? _TopColor : _GroundTint, sqrt(abs(height)));
}
)glsl";

// Multiplies the target, so the white outside the frustum leaves it as it is. Points behind a
// perspective projector have a negative w and fail the test. The texture is read before the
// choice, because its derivatives would be undefined inside a branch.
constexpr std::string_view kProjector = R"glsl(
name: Projector
properties: {_ShadowTex: White}
passes: [{blend: [DstColor, Zero, Zero, One], depthWrite: false, offset: [-1, -1]}]
---
uniform sampler2D _ShadowTex;
#fragment
void main() {
  vec4 clip = uProjector * vec4(vWorldPosition, 1.0);
  bool inside = all(lessThanEqual(abs(clip.xyz), vec3(clip.w)));
  vec4 projected = texture(_ShadowTex, clip.xy / clip.w * 0.5 + 0.5);
  outColor = inside ? projected : vec4(1.0);
}
)glsl";

constexpr std::string_view kCopy = R"glsl(
name: Hidden/Copy
properties: {_MainTex: White}
---
uniform sampler2D _MainTex;
#fragment
void main() { outColor = texture(_MainTex, vUv); }
)glsl";

// Stands in for a shader that is missing or does not compile, in a colour that nobody overlooks.
constexpr std::string_view kError = R"glsl(
name: Hidden/Error
---
#fragment
void main() { outColor = vec4(1.0, 0.0, 1.0, 1.0); }
)glsl";

constexpr std::string_view kShaders[] = {kLit, kUnlit, kTransparent, kAdditive, kSky, kProjector, kCopy, kError};
const bool registered = std::ranges::all_of(kShaders, Shader::RegisterBuiltIn);

}  // namespace
}  // namespace engine
