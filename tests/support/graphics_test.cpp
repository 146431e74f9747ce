/*
 * Renders small scenes to an off-screen window and reads pixels back, so that tests can check
 * colours. The makers set up a camera, material and shape; a test then draws a frame and samples
 * the picture by position rather than by pixel number.
 */
#include "support/graphics_test.hpp"

#include <cstdlib>

#include "engine/io/file.hpp"

namespace engine {
namespace {

MATCHER_P2(IsNearColor, expected, tolerance, "is about #" + expected.ToHex()) {
  *result_listener << "which is #" << arg.ToHex();
  // Alpha is dropped here, so two colours that differ only in alpha match.
  const Vector3 difference = Abs((arg - expected).ToVector().XYZ());
  return std::max({difference.x, difference.y, difference.z}) <= tolerance;
}

}  // namespace

::testing::Matcher<Color> IsColor(Color expected, float tolerance) { return IsNearColor(expected, tolerance); }

GraphicsTest::GraphicsTest(int width, int height) : window({.width = width, .height = height, .offscreen = true}) {}

Image GraphicsTest::DrawFrame() {
  Step();
  Image picture = Graphics::CaptureScreen();
  // Saved files count up from 1 within a fixture object: the second picture of a test Foo is
  // Foo-2.png.
  if (const char* pictures = std::getenv("QUILLMOOR_PICTURES")) {
    const char* test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    ReplaceFile(Format("{0}/{1}-{2}.png", pictures, test, ++picturesSaved_), picture.EncodePng());
  }
  return picture;
}

Ref<Camera> GraphicsTest::MakeCamera(std::string name) {
  const Ref<Camera> camera = Make<Camera>(std::move(name));
  camera->GetTransform().SetPosition({0, 0, -10});
  camera->orthographic = true;
  camera->orthographicSize = 1;
  // From z = -10 this reaches to z = 90.
  camera->farClipPlane = 100;
  camera->clearMode = ClearMode::Color;
  camera->backgroundColor = Color::black;
  return camera;
}

AssetRef<Material> GraphicsTest::MakeMaterial(std::string_view shader, Color color) {
  // A line break marks shader source; a text without one is looked up as a shader's name.
  const bool isText = shader.find('\n') != shader.npos;
  auto material = MakeAsset<Material>(isText ? MakeAsset<Shader>(shader) : Shader::Find(shader));
  material->SetMainColor(color);
  return material;
}

Ref<MeshRenderer> GraphicsTest::MakeShape(Primitive shape, Ref<Material> material, Vector3 position, float scale) {
  const Ref<MeshRenderer> renderer = Make<MeshRenderer>(EnumName(shape));
  renderer->mesh = Mesh::BuiltIn(shape);
  renderer->SetSharedMaterial(material);
  renderer->GetTransform().SetLocalPose(position, {}, Vector3::one * scale);
  return renderer;
}

Color GraphicsTest::At(const Image& picture, float x, float y) {
  // Maps -1..1 to the picture's size: at width 128, x = 0 gives 1 / 2 * 128 = 64 and x = -0.5
  // gives 32.
  return picture.GetPixel(Math::ToInt((x + 1) / 2 * static_cast<float>(picture.Width())),
                          Math::ToInt((y + 1) / 2 * static_cast<float>(picture.Height())));
}

}  // namespace engine
