/*
 * Holds the GLSL that shaders build on: declarations and functions for both stages, a vertex and a
 * fragment part, and a plain vertex main. Keywords such as `POINT_LIGHTS` choose between variants
 * when the GLSL is compiled. A table of named pieces of code is kept as well, which
 * `ExpandIncludes` puts in place of their directives.
 */
#include "engine/graphics/shaders/shader_library.hpp"

#include <map>

namespace engine::shader_library {

// Point light falls to zero at its range: with range 10 and distance 5, 1 - 25 * 0.01 leaves 0.75,
// squared 0.5625. The floor of 1e-6 avoids a division by zero at the light itself. View space
// looks along negative z, hence the sign in `FogAmount`. `EyeDepth` undoes the perspective: 0
// gives near, 1 gives far, and with planes 1 and 3 a stored 0.5 gives 3 / 2 = 1.5.
constexpr std::string_view kCommonPrelude = R"glsl(
precision highp float;
precision highp int;
precision highp sampler2D;

uniform mat4 uModel;
uniform mat4 uView;
uniform mat4 uProjection;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec4 uViewport;    // width, height, 1 / width, 1 / height
uniform vec3 uClipPlanes;  // near, far, 1 when orthographic
uniform float uTime;       // seconds since the scene was loaded
uniform vec3 uAmbient;
uniform vec3 uSunDirection;  // towards the sun
uniform vec3 uSunColor;
uniform vec4 uPointPositions[4];  // w is 1 / range squared
uniform vec4 uPointColors[4];
uniform vec3 uFogColor;
uniform vec3 uFog;  // start, 1 / (end - start), density
uniform sampler2D uLightmap;
uniform vec4 uLightmapTiling;
uniform mat4 uProjector;  // from the world to a projector's clip space

VARYING vec2 vUv;
VARYING vec2 vLightmapUv;
VARYING vec4 vColor;
VARYING vec3 vWorldPosition;
VARYING vec3 vWorldNormal;

vec2 Tile(vec2 uv, vec4 tiling) { return uv * tiling.xy + tiling.zw; }

// The diffuse light that reaches a surface from the ambient light, the sun and the point lights near it.
vec3 DiffuseLight(vec3 position, vec3 normal) {
  vec3 light = uAmbient + uSunColor * max(dot(normal, uSunDirection), 0.0);
#ifdef POINT_LIGHTS
  for (int i = 0; i < 4; ++i) {
    vec3 toLight = uPointPositions[i].xyz - position;
    float distanceSquared = max(dot(toLight, toLight), 1e-6);
    float falloff = max(1.0 - distanceSquared * uPointPositions[i].w, 0.0);
    light += uPointColors[i].rgb * (falloff * falloff * max(dot(normal, toLight) * inversesqrt(distanceSquared), 0.0));
  }
#endif
  return light;
}

// 0 in clear air, 1 where only the fog shows.
float FogAmount(vec3 position) {
  float depth = -(uView * vec4(position, 1.0)).z;
#if defined(FOG_LINEAR)
  return clamp((depth - uFog.x) * uFog.y, 0.0, 1.0);
#elif defined(FOG_EXPONENTIAL)
  return 1.0 - exp(-uFog.z * depth);
#elif defined(FOG_EXPONENTIAL_SQUARED)
  return 1.0 - exp(-uFog.z * uFog.z * depth * depth);
#else
  return 0.0;
#endif
}

// The distance in front of the camera, from a value of a depth texture.
float EyeDepth(float stored) {
  float near = uClipPlanes.x;
  float far = uClipPlanes.y;
  return uClipPlanes.z > 0.5 ? mix(near, far, stored) : near * far / mix(far, near, stored);
}
)glsl";

// The 192 rows are enough for 64 bones. Each row of the skin matrix is the weighted sum of that
// row over four bones, and the last stays 0, 0, 0, 1; GLSL fills columns, hence the transpose.
// Normals use cross products of the columns, which keep them perpendicular under uneven scale, and
// the sign turns them back when the scale mirrors. `invariant` lets different programs reach the
// same depth, which passes that draw over the same surface need.
constexpr std::string_view kVertexPrelude = R"glsl(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec2 aUv2;
layout(location = 4) in vec4 aColor;
layout(location = 5) in vec4 aExtra;
layout(location = 6) in vec4 aBoneIndices;
layout(location = 7) in vec4 aBoneWeights;

invariant gl_Position;

#ifdef SKINNED
uniform vec4 uBones[192];  // three rows for each bone

mat4 ObjectToWorld() {
  ivec4 at = ivec4(aBoneIndices) * 3;
  mat4 rows = mat4(1.0);
  for (int row = 0; row < 3; ++row) {
    rows[row] = mat4(uBones[at.x + row], uBones[at.y + row], uBones[at.z + row], uBones[at.w + row]) * aBoneWeights;
  }
  return transpose(rows);
}
#else
mat4 ObjectToWorld() { return uModel; }
#endif

vec4 WorldToClip(vec3 position) { return uViewProjection * vec4(position, 1.0); }

// Sets the position and every standard varying.
void StandardVertex() {
  mat4 model = ObjectToWorld();
  vec3 x = model[0].xyz, y = model[1].xyz, z = model[2].xyz;
  vec3 normal = mat3(cross(y, z), cross(z, x), cross(x, y)) * aNormal * sign(dot(cross(x, y), z));
  vWorldPosition = (model * vec4(aPosition, 1.0)).xyz;
  vWorldNormal = normal * inversesqrt(max(dot(normal, normal), 1e-30));
  vUv = aUv;
  vLightmapUv = Tile(aUv2, uLightmapTiling);
  vColor = aColor;
  gl_Position = WorldToClip(vWorldPosition);
}
)glsl";

// A lightmap replaces the ambient, sun and point light altogether; its values are doubled, so a
// stored 0.5 gives 1.0. The normal is normalised again because interpolation shortens it.
constexpr std::string_view kFragmentPrelude = R"glsl(
out vec4 outColor;

vec2 ScreenUv() { return gl_FragCoord.xy * uViewport.zw; }

// The light on this fragment: from the renderer's lightmap if it has one.
vec3 SurfaceLight() {
#ifdef LIGHTMAP
  return texture(uLightmap, vLightmapUv).rgb * 2.0;
#else
  return DiffuseLight(vWorldPosition, normalize(vWorldNormal));
#endif
}

vec3 ApplyFog(vec3 color) { return mix(color, uFogColor, FogAmount(vWorldPosition)); }
)glsl";

// Needs the vertex prelude before it, which defines `StandardVertex`.
constexpr std::string_view kStandardVertexStage = "void main() { StandardVertex(); }\n";

namespace {

// Made on first use, since includes may be registered before `main`.
std::map<std::string, std::string>& Includes() {
  static std::map<std::string, std::string> includes;
  return includes;
}

}  // namespace

// The whole directive is the key, so only this exact spacing matches. Adding a name again replaces
// its code.
void AddInclude(std::string_view name, std::string_view code) {
  Includes()["#include \"" + std::string(name) + '"'] = code;
}

std::string ExpandIncludes(std::string_view code) {
  std::string expanded(code);
  for (const auto& [directive, included] : Includes()) {
    // The search goes on after the inserted text, so code that contains its own directive cannot
    // expand for ever.
    for (auto at = expanded.find(directive); at != expanded.npos; at = expanded.find(directive, at + included.size())) {
      expanded.replace(at, directive.size(), included);
    }
  }
  return expanded;
}

}  // namespace engine::shader_library
