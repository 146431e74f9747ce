/*
 * Takes graphics content from source text to drawn pixels, and checks the complaints that damaged
 * sources raise. The drawing tests build small sources in memory, hand them to MakeObject, draw a
 * frame and compare single pixels at chosen places. Banner supplies a complete skinned and
 * animated glTF model for both purposes: one test plays it, another breaks one detail of it at a
 * time. Its JSON, its byte layout and those edits therefore have to change together.
 */
#include "engine/animation/clip_player.hpp"
#include "engine/assets/sweep.hpp"
#include "engine/graphics/renderers/light.hpp"
#include "engine/graphics/texture.hpp"
#include "support/content.hpp"
#include "support/graphics_test.hpp"

namespace engine {
namespace {

using testing::HasSubstr;

constexpr const char* kTint = R"(name: Custom/Tint
properties: {_MainTex: White}
---
uniform sampler2D _MainTex;
uniform vec4 _Color;
#fragment
void main() { outColor = texture(_MainTex, vUv) * _Color; })";

/// Red above, blue below.
std::string Flag() {
  // Pixel rows count from the bottom, so row 1 is the upper one.
  Image image(1, 2, Color::blue);
  image.SetPixel(0, 1, Color::red);
  return image.EncodePng();
}

/// A textured square from x = 0 to 1 that faces +z, on one bone; "Rise" lifts the bone by 0.5 and moves it to x = -1.
Sources Banner() {
  // The accessors address this array by byte offset: 12 position floats end at 48, 8 coordinates
  // at 80, 16 weights at 144, 2 times at 152 and 6 translation floats at 176. Adding a number
  // shifts every later offset.
  const float numbers[] = {0, -0.5f, 0, 1,  -0.5f, 0, 1, 0.5f, 0, 0, 0.5f, 0,  // Positions, anticlockwise.
                           0, 1,     1, 1,  1,     0, 0, 0,                    // Texture coordinates, from the top.
                           1, 0,     0, 0,  1,     0, 0, 0,    1, 0, 0,    0, 1, 0, 0, 0,  // Weights.
                           0, 1,                                                           // Times.
                           0, 0,     0, -1, 0.5f,  0};                                     // Translations.
  // Sixteen zero bytes tie the four vertices to joint 0 and fill 176 to 192; six index bytes, for
  // two triangles, end at 198. The indices need an explicit length because their first byte is
  // zero, which would otherwise end the string.
  const std::string buffer = std::string(reinterpret_cast<const char*>(numbers), sizeof numbers) +
                             std::string(16, '\0') + std::string("\0\1\2\2\3\0", 6);
  return {{"banner.bin", buffer}, {"flag.png", Flag()}, {"banner.gltf", R"({
    "asset": {"version": "2.0"},
    "scenes": [{"nodes": [0, 1]}],
    "nodes": [{"name": "Cloth", "mesh": 0, "skin": 0}, {"name": "Rig", "children": [2]}, {"name": "Pole"}],
    "skins": [{"joints": [2]}],
    "meshes": [{"name": "Cloth", "primitives": [
      {"attributes": {"POSITION": 0, "TEXCOORD_0": 1, "WEIGHTS_0": 2, "JOINTS_0": 5}, "indices": 6, "material": 0}]}],
    "materials": [{"name": "Cloth", "pbrMetallicRoughness": {"baseColorTexture": {"index": 0}}}],
    "textures": [{"source": 0}],
    "images": [{"uri": "flag.png"}],
    "animations": [{"name": "Rise", "samplers": [{"input": 3, "output": 4}],
                    "channels": [{"sampler": 0, "target": {"node": 2, "path": "translation"}}]}],
    "accessors": [
      {"bufferView": 0, "byteOffset": 0, "componentType": 5126, "type": "VEC3", "count": 4},
      {"bufferView": 0, "byteOffset": 48, "componentType": 5126, "type": "VEC2", "count": 4},
      {"bufferView": 0, "byteOffset": 80, "componentType": 5126, "type": "VEC4", "count": 4},
      {"bufferView": 0, "byteOffset": 144, "componentType": 5126, "type": "SCALAR", "count": 2},
      {"bufferView": 0, "byteOffset": 152, "componentType": 5126, "type": "VEC3", "count": 2},
      {"bufferView": 0, "byteOffset": 176, "componentType": 5121, "type": "VEC4", "count": 4},
      {"bufferView": 0, "byteOffset": 192, "componentType": 5121, "type": "SCALAR", "count": 6}],
    "bufferViews": [{"buffer": 0, "byteLength": 198}],
    "buffers": [{"uri": "banner.bin", "byteLength": 198}]})"}};
}

using GraphicsContent = GraphicsTest;

TEST_F(GraphicsContent, PackedShaderMaterialAndPictureDrawAndAreSweptTogether) {
  MakeCamera();
  const auto object = MakeObject("{scale: 2, MeshRenderer: {mesh: quad, materials: flag}}",
                                 {{"tint.shader", kTint},
                                  {"flag.png", Flag()},
                                  {"flag.png.yaml", "filterMode: Point"},
                                  {"flag.material.yaml", "{shader: Custom/Tint, _MainTex: flag, _Color: '#80FFFF'}"}});
  // The Ref does not keep the texture alive, so it can show at the end whether the sweep took it.
  const Ref<Texture> texture = object->GetComponent<Renderer>()->GetSharedMaterial()->GetMainTexture();
  // Sweeping before the first draw shows that what a live object's material uses survives.
  SweepUnusedAssets();
  const Image picture = DrawFrame();
  // Red (1, 0, 0) times the tint (0x80 / 255, 1, 1) gives about (0.5, 0, 0); blue has nothing in
  // the halved channel. Point filtering keeps the two pixels from blending this near their border.
  EXPECT_THAT(At(picture, 0, 0.1f), IsColor({0.5f, 0, 0}));
  EXPECT_THAT(At(picture, 0, -0.1f), IsColor(Color::blue));

  DestroyImmediate(object);
  Step();
  SweepUnusedAssets();
  EXPECT_FALSE(texture);
}

TEST_F(GraphicsContent, ShadersAreFoundByNameAmongTheBuiltInResources) {
  InstallPackage({{"resources/Shaders/tint.shader", kTint}});
  // The lookup goes by the name in the shader's header, not by its file name.
  EXPECT_TRUE(Shader::Find("Custom/Tint")->IsSupported());
  EXPECT_FALSE(Shader::Find("Custom/Missing"));
}

TEST_F(GraphicsContent, SkinnedModelLooksAsItsFileSaysAndPlaysItsClip) {
  // Seen from +z, as glTF's own viewer stands, the file's +x is on the right.
  const auto camera = MakeCamera();
  camera->GetTransform().SetPose({0, 0, 10}, Quaternion::Euler(0, 180, 0));
  camera->GetObject().AddComponent<Light>();
  const auto banner =
      MakeObject("{from: banner.gltf, ClipPlayer: {clips: banner.gltf#Rise, wrapMode: ClampForever}}", Banner());

  const Image resting = DrawFrame();
  EXPECT_THAT(At(resting, 0.5f, 0.25f), IsColor(Color::red, 0.05f));
  EXPECT_THAT(At(resting, 0.5f, -0.25f), IsColor(Color::blue, 0.05f));
  EXPECT_THAT(At(resting, -0.5f, 0.25f), IsColor(Color::black));

  banner->GetComponent<ClipPlayer>()->Play("Rise");
  // The last key is at 1 s, and ClampForever holds that pose. The bone has then moved by (-1,
  // 0.5), so the square covers x from -1 to 0 and y from 0 to 1, red from 0.5 up, and its old
  // place is empty.
  StepSeconds(1.1f);
  const Image risen = DrawFrame();
  EXPECT_THAT(At(risen, -0.5f, 0.75f), IsColor(Color::red, 0.05f));
  EXPECT_THAT(At(risen, 0.5f, 0.25f), IsColor(Color::black));
}

using DamagedGraphics = WorldTest;

TEST_F(DamagedGraphics, SourcesAreRefusedWithTheirPlace) {
  const std::array<std::string, 3> cases[] = {
      {"a.png", Flag().substr(0, 40), "the picture is damaged"},
      {"a.shader", "name: A\npasses: [{cull: Sideways}]\n---\n#fragment\n", "a.shader:2"},
      {"a.shader", "name: A\npasses: [{fragment: Other}]\n---\n#fragment\n", "no section \"Other\""},
      {"a.shader", "name: A\n", "#fragment section"},
      {"a.material.yaml", "shader: Lit\ncolour: red", "a.material.yaml:2"},
      {"a.material.yaml", "shader: Nowhere", "Nowhere"},
      {"a.gltf", "{", "not a sound glTF file"},
  };
  for (const auto& [path, bytes, complaint] : cases) EXPECT_THAT(PackErrors({{path, bytes}}), HasSubstr(complaint));

  // Each row spoils one detail: 600 indices from byte 192 pass the buffer's 198 bytes, and indices
  // read from byte 3 meet the top byte of -0.5f, 0xBF or 191, where only four vertices exist.
  const std::array<std::string, 3> edits[] = {
      {R"("count": 6)", R"("count": 600)", "runs past its buffer"},
      {R"("byteOffset": 192)", R"("byteOffset": 3)", "an index names no vertex"},
      {R"("joints": [2])", R"("joints": [7])", "outside the scene"},
      {R"("children": [2])", R"("children": [1])", "several parents"},
      {"banner.bin", "../../etc/passwd", "passwd"},
  };
  for (const auto& [from, to, complaint] : edits) {
    Sources sources = Banner();
    std::string& text = sources["banner.gltf"];
    // If an edit's text no longer occurs in Banner, find gives npos and replace throws, so the row
    // cannot pass by changing nothing.
    text.replace(text.find(from), from.size(), to);
    EXPECT_THAT(PackErrors(sources), HasSubstr(complaint));
  }
}

TEST_F(DamagedGraphics, NoCutOfAMeshOrAPictureDecodes) {
  const std::string mesh = Mesh::BuiltIn(Primitive::Quad).Data().Encode();
  EXPECT_EQ(MeshData::Decode(mesh).indices.size(), 6u);
  // Tries each proper prefix, from the empty one to all but the last byte. A cut mesh throws,
  // whereas a cut picture gives an empty result.
  for (std::size_t size = 0; size < mesh.size(); ++size) {
    EXPECT_THROW(MeshData::Decode(mesh.substr(0, size)), std::invalid_argument);
  }
  const std::string jpeg = Image(16, 16, Color::red).EncodeJpeg();
  EXPECT_THAT(Image::Decode(jpeg)->GetPixel(8, 8), IsColor(Color::red));
  EXPECT_FALSE(Image::Decode(jpeg.substr(0, 100)));
}

}  // namespace
}  // namespace engine
