#pragma once

#include "engine/graphics/camera.hpp"
#include "engine/graphics/graphics.hpp"
#include "engine/graphics/material.hpp"
#include "engine/graphics/mesh.hpp"
#include "engine/graphics/renderers/mesh_renderer.hpp"
#include "engine/host/window.hpp"
#include "support/world_test.hpp"

namespace engine {

/// Matches a colour whose red, green and blue are each within `tolerance`.
::testing::Matcher<Color> IsColor(Color expected, float tolerance = 0.02f);

/// A world that really draws, off-screen.
class GraphicsTest : public WorldTest {
 protected:
  explicit GraphicsTest(int width = 128, int height = 128);

  /// Steps one frame and gives its picture. When QUILLMOOR_PICTURES names a folder, the picture is also saved there,
  /// under the test's name.
  Image DrawFrame();

  /// Orthographic, at z = -10, clearing to black. It sees from -1 to 1 in height.
  Ref<Camera> MakeCamera(std::string name = "Camera");
  /// With a built-in shader, or with the text of a shader file.
  static AssetRef<Material> MakeMaterial(std::string_view shader, Color color = Color::white);
  Ref<MeshRenderer> MakeShape(Primitive shape, Ref<Material> material, Vector3 position = {}, float scale = 1.0f);

  /// The pixel at a point from (-1, -1) at the bottom left to (1, 1): in world units for `MakeCamera` on a square
  /// screen.
  static Color At(const Image& picture, float x, float y);

  Window window;

 private:
  int picturesSaved_ = 0;
};

}  // namespace engine
