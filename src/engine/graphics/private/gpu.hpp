#pragma once

#include <array>
#include <optional>

#include "engine/graphics/render_settings.hpp"
#include "engine/graphics/render_texture.hpp"
#include "engine/graphics/renderers/renderer.hpp"
#include "engine/graphics/shader.hpp"

/// The only way to the graphics driver. While no context is open, every function keeps the counts and draws nothing.
namespace engine::gpu {

struct PixelArea {
  static PixelArea Of(const Texture& texture) { return {0, 0, texture.Width(), texture.Height()}; }
  bool operator==(const PixelArea&) const = default;

  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

/// What all draws of one render share. As made, it passes clip space through.
struct View {
  Matrix4 view;
  Matrix4 projection;
  Matrix4 viewProjection;
  Vector3 cameraPosition;
  Vector3 clipPlanes{0, 1, 1};  ///< Near, far, 1 when orthographic.
  Color ambient;
  std::optional<FogMode> fogMode;
  Color fogColor;
  Vector3 fog;  ///< Start, 1 / (end - start), density.
  bool invertCulling = false;
};

/// The light on one renderer.
struct Lighting {
  static constexpr int kMostPointLights = 4;

  Vector3 sunDirection = Vector3::up;
  Color sunColor;
  int pointCount = 0;
  std::array<Vector4, kMostPointLights> pointPositions{};  ///< w is 1 / range squared.
  std::array<Vector4, kMostPointLights> pointColors{};
  const Texture* lightmap = nullptr;
  Vector4 lightmapTiling{1, 1, 0, 0};
};

/// One pass over one sub-mesh. The shader need not be the material's own, but the pass must be one of the shader's.
struct DrawCall {
  const Draw& draw;
  const Shader& shader;
  const ShaderPass& pass;
  const View& view;
  const Lighting& lighting;
  bool ignoreDepth = false;  ///< And draw both faces: for pictures rather than objects.
  bool atFarPlane = false;
  std::optional<PixelArea> scissor;
};

/// To be called with a new context current. Closing forgets every copy that the driver held.
void Open();
void Close();
bool IsOpen();

/// Whether the passes in use compile. The first failure of a shader is logged.
bool Compiles(const Shader& shader);

/// Clears depth and stencil, and the colour when one is given.
void Clear(RenderTexture& target, std::optional<Color> color);
/// A shader that does not compile draws in the error colour.
void Submit(RenderTexture& target, const DrawCall& call);
/// Neither texture may be of the depth format.
void CopyColor(const RenderTexture& from, PixelArea fromArea, RenderTexture& to, PixelArea toArea);
/// Both have depth and the same size.
void CopyDepth(const RenderTexture& from, RenderTexture& to);
Image ReadPixels(const RenderTexture& texture);
/// Stretches the picture over the window's back buffer.
void CopyToWindow(const RenderTexture& picture, int width, int height);

}  // namespace engine::gpu
