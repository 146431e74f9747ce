#pragma once

#include "engine/core/math/color.hpp"
#include "engine/graphics/image.hpp"

namespace engine {

class Material;
class RenderTexture;
class Texture;

/// Counted also when headless, where cameras that are asked to render go through every step but the drawing itself.
struct DrawStatistics {
  int drawCalls = 0;
  int triangles = 0;
  int copies = 0;  ///< Blits without a material.
};

/// Drawing outside the cameras' own work. Every call takes effect at once, with the material's values as they are.
class Graphics {
 public:
  static constexpr int kAllPasses = -1;

  /// False when headless.
  static bool IsAvailable();
  /// Image effects and depth textures come with every driver, and do no harm without one.
  static bool SupportsImageEffects() { return true; }
  static bool SupportsDepthTextures() { return true; }

  /// Copies, stretching to fit.
  static void Blit(const Texture& source, RenderTexture& destination);
  /// Covers the destination with a pass of the material, `source` being "_MainTex". It blends as the pass says and
  /// clears nothing. A pass that the shader lacks is logged and draws nothing. The two textures may be the same.
  static void Blit(const Texture& source, RenderTexture& destination, const Material& material, int pass = kAllPasses);
  /// Clears colour, depth and stencil.
  static void Clear(RenderTexture& target, Color color);

  /// What the cameras have drawn for the screen, at the screen's size. Ask again each time: it is often replaced.
  static RenderTexture& ScreenPicture();
  /// The last frame that was drawn, opaque. Black when headless.
  static Image CaptureScreen();

  /// Since the drawing of the last frame began.
  static DrawStatistics& Statistics();

  /// Swaps front and back faces, for cameras that look through a mirror.
  static inline bool invertCulling = false;
};

}  // namespace engine
