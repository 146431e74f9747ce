/*
 * Draws whole frames of widgets and judges them by their pixels, their number of draw calls and
 * how often those are rebuilt. Paint turns formulas into small PNG pictures, and GallerySources
 * offers them in memory as an atlas and a symbol font for the gallery's YAML. The pixel tests
 * first fill screen, then store a drawn frame in picture, which Beside and Ink read, so sampling
 * makes sense only after both. Pixel rows are counted from the bottom, in a frame of 1280 by 720.
 */
#include "engine/io/file.hpp"
#include "engine/widgets/base/draw_call.hpp"
#include "engine/widgets/base/panel.hpp"
#include "engine/widgets/layout/scroll_view.hpp"
#include "support/graphics_test.hpp"
#include "support/source_folder.hpp"
#include "support/widget_test.hpp"

namespace engine {
namespace {

/// A picture of 32 by 32 from a function of the offset from its middle.
std::string Paint(Color (*colorAt)(Vector2)) {
  // With an even size the middle lies between pixels 15 and 16, so offsets run from -15.5 to 15.5
  // and are never 0; the two halves of a picture are equally large.
  Image image(32, 32);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) image.SetPixel(x, y, colorAt({x - 15.5f, y - 15.5f}));
  }
  return image.EncodePng();
}

Sources GallerySources() {
  // The arrow points up; its left half is red and its right half blue.
  const auto arrow = [](Vector2 p) {
    // Above the middle the half-width shrinks with the height, for example to 5.5 at y = 10.5,
    // which makes the head. Below it a shaft of half-width 6 remains.
    const bool inside = p.y > 0 ? std::abs(p.x) < 16 - p.y : std::abs(p.x) < 6;
    return (p.x < 0 ? Color::red : Color::blue).WithAlpha(inside ? 1 : 0);
  };
  // Opaque from radius 9 to 15, then fading over one pixel on both sides: at 15.5 the alpha is 4 -
  // 3.5 = 0.5.
  const auto ring = [](Vector2 p) { return Color::white.WithAlpha(Math::Clamp01(4 - std::abs(p.Magnitude() - 12))); };
  const auto frame = [](Vector2 p) {
    // How far the point lies beyond a square reaching 8 from the middle, zero inside it. Up to 5
    // the colour is grey, beyond that white, and from 7 to 8 the alpha fades out, which rounds the
    // corners. They lie wholly in the outer 8 pixels, the border that the atlas names, so slicing
    // doesn't stretch them.
    const Vector2 corner{std::max(std::abs(p.x) - 8, 0.0f), std::max(std::abs(p.y) - 8, 0.0f)};
    return (corner.Magnitude() > 5 ? Color::white : Color::white * 0.7f)
        .WithAlpha(Math::Clamp01(8 - corner.Magnitude()));
  };
  // The product is positive in two opposite quarters, which are white; the other two are slightly
  // darker.
  const auto checks = [](Vector2 p) { return (Color::white * (p.x * p.y > 0 ? 1 : 0.9f)).WithAlpha(1); };
  return {{"ui/arrow.png", Paint(arrow)},
          {"ui/ring.png", Paint(ring)},
          {"ui/frame.png", Paint(frame)},
          {"ui/checks.png", Paint(checks)},
          {"ui/white.png", Image(4, 4, Color::white).EncodePng()},
          {"ui/Gallery.atlas.yaml", R"(sprites: {arrow: arrow.png, ring: ring.png, checks: checks.png, white: white.png,
                                                 frame: {file: frame.png, border: 8}})"},
          {"ui/Symbols.bitmapfont.yaml", R"x({atlas: Gallery, size: 32, symbols: {"(up)": arrow, "(ring)": ring}})x"}};
}

class GalleryTest : public WithTouches<GraphicsTest> {
 protected:
  GalleryTest() : WithTouches(1280, 720) { MakeWidgetCamera(); }

  void ShowGallery() {
    screen = MakeScreen(ReadFile(SourceFolder() / "tests/engine/widgets/gallery.yaml"), GallerySources());
  }

  SceneObject& Find(std::string_view path) { return screen->GetTransform().Find(path)->GetObject(); }

  Color Beside(std::string_view path, Vector2 offset) {
    const Vector2 point = ScreenPositionOf(Find(path)) + offset;
    return picture.GetPixel(Math::FloorToInt(point.x), Math::FloorToInt(point.y));
  }

  /// The red channel of every pixel, summed, and how many are neither near black nor near white.
  std::pair<float, int> Ink(int left, int bottom, int width, int height) {
    // For white text on black, the sum tells how much of the area is covered, and the count how
    // many pixels are only partly so, which grows as edges blur.
    std::pair<float, int> ink;
    for (int y = bottom; y < bottom + height; ++y) {
      for (int x = left; x < left + width; ++x) {
        const float red = picture.GetPixel(x, y).r;
        ink.first += red;
        ink.second += red > 0.1f && red < 0.9f;
      }
    }
    return ink;
  }

  Ref<SceneObject> screen;
  Image picture;
};

TEST_F(GalleryTest, DrawsEverythingTheRightWayUp) {
  ShowGallery();
  Step();
  // Scrolled part of the way, so that rows are cut off at both the upper and the lower edge of the
  // window.
  Find("List").GetComponent<ScrollView>()->MoveRelative({0, 42});
  StepSeconds(0.46f);
  picture = DrawFrame();

  const auto backdrop = IsColor(*Color::FromHex("263041"), 0.03f);
  EXPECT_THAT(Beside("Images/Arrow", {-30, 5}), IsColor(Color::red));
  // Red on the left and blue on the right rule out a mirrored arrow. Upside down, this point would
  // lie beside the narrow shaft and show the backdrop, as the one below the middle does now.
  EXPECT_THAT(Beside("Images/Arrow", {30, 5}), IsColor(Color::blue));
  EXPECT_THAT(Beside("Images/Arrow", {30, -10}), backdrop);
  EXPECT_THAT(Beside("Images/Radial", {30, 30}), IsColor(*Color::FromHex("40C080")));
  EXPECT_THAT(Beside("Images/Radial", {-30, 30}), backdrop);
  EXPECT_THAT(Beside("Images/Half", {0, -34}), IsColor(Color::white));
  EXPECT_THAT(Beside("Images/Half", {0, 34}), backdrop);
  EXPECT_NEAR(Beside("Images/Fading", {}).r, 0.57f, 0.03f);
  EXPECT_THAT(Beside("Images/Masked", {34, 0}), IsColor(*Color::FromHex("FF40FF")));
  EXPECT_THAT(Beside("Images/Masked", {}), backdrop);
  EXPECT_THAT(Beside("Controls/Play", {-148.5f, 0}), IsColor(*Color::FromHex("4080FF")));
  EXPECT_THAT(Beside("Controls/Locked", {-148.5f, 0}), IsColor(*Color::FromHex("204080")));

  // The list's rows go on above and below its window.
  EXPECT_THAT(picture.GetPixel(1030, 360 + 170), IsColor(*Color::FromHex("864322")));
  EXPECT_THAT(picture.GetPixel(1030, 360 + 210), backdrop);
  EXPECT_THAT(picture.GetPixel(1030, 360 - 250), backdrop);
}

TEST_F(GalleryTest, TakesAHandfulOfDrawCallsAndRebuildsNothingAtRest) {
  ShowGallery();
  // With these two switched off the screen can come to rest, which the last check needs.
  Find("Images/Spinning").SetActive(false);
  Find("Images/Fading").SetActive(false);
  Step(3);
  const auto rebuilds = [] {
    int total = 0;
    for (const Ref<Panel>& panel : Panel::All()) {
      // Counts also include the first building of each call, so only the difference between two
      // readings means anything.
      for (const auto& call : panel->GetDrawCalls()) total += call->GetRebuildCount();
    }
    return total;
  };

  const int before = rebuilds();
  Step(5);
  Drag(Find("List/Rows/Row"), {0, 60});
  const int byScrolling = rebuilds() - before;
  EXPECT_LE(Graphics::Statistics().drawCalls, 7);
  EXPECT_LE(byScrolling, 7) << "only the batch with the scroll bar's handle, once a frame";

  // Ends any glide left over from the drag, which would go on moving the list and rebuilding its
  // batch.
  Find("List").GetComponent<ScrollView>()->StopMoving();
  const int atRest = rebuilds();
  Step(5);
  EXPECT_EQ(rebuilds(), atRest);
}

TEST_F(GalleryTest, TextIsUprightAndEquallySharpWhereverItStands) {
  screen = MakeScreen(R"(
/Whole: {position: [-200, 0, 0], Label: {text: L, style: {fontSize: 40}}}
/Between: {position: [200.4, 0.5, 0], Label: {text: L, style: {fontSize: 40}}}
/Chinese: {position: [0, 200, 0], Label: {text: 一, style: {fontSize: 40}}}
/Korean: {position: [0, -200, 0], Label: {text: ㅣ, style: {fontSize: 40}}}
)");
  picture = DrawFrame();
  // The L stands around (440, 360), as 640 - 200 = 440. Its stem makes the left half heavier, its
  // foot fills the lower right, and the upper right is empty, so a turned or mirrored letter fails
  // one of the three checks.
  EXPECT_GT(Ink(420, 330, 20, 60).first, 2 * Ink(440, 330, 20, 60).first);
  EXPECT_GT(Ink(440, 330, 20, 30).first, 20);  // The foot.
  EXPECT_EQ(Ink(440, 360, 20, 30).first, 0);
  // Between stands at 840.4 and 360.5, off the pixel grid. Equal sums and equal counts of partly
  // covered pixels require its glyph to be moved onto whole pixels, or its edges would be softer
  // than those of Whole.
  EXPECT_EQ(Ink(420, 330, 40, 60), Ink(820, 330, 40, 60));

  // One stroke across and one down: the box of a missing glyph would leave its middle empty.
  EXPECT_GT(Ink(638, 550, 4, 20).first, 6);
  // The flat stroke crosses the middle near y = 560, so the band just above it has to be empty.
  EXPECT_LT(Ink(620, 568, 40, 12).first, 1);
  EXPECT_GT(Ink(630, 158, 20, 4).first, 6);
}

}  // namespace
}  // namespace engine
