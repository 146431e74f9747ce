/*
 * Checks how widgets become geometry and draw calls, and how anchors, alpha, depth and replaced or
 * destroyed assets affect them. The ImageGeometry tests call the quad builders directly. The
 * others show a tree on a simulated screen, change it, step, and read positions or draw calls
 * back. Rebuild counts tell which draw calls a change has refilled.
 */
#include "engine/widgets/base/panel.hpp"

#include "engine/graphics/camera.hpp"
#include "engine/graphics/material.hpp"
#include "engine/graphics/mesh.hpp"
#include "engine/graphics/texture.hpp"
#include "engine/host/screen.hpp"
#include "engine/widgets/base/draw_call.hpp"
#include "engine/widgets/base/widget_root.hpp"
#include "engine/widgets/base/widget_tools.hpp"
#include "engine/widgets/images/sprite.hpp"
#include "engine/widgets/text/label.hpp"
#include "engine/widgets/text/utf8.hpp"
#include "support/near.hpp"
#include "support/widget_test.hpp"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Sums the shoelace formula over all quads. The index of b wraps within its own quad, so corner 7
// is joined to corner 4 and not to corner 8. The signs are dropped only at the end, so the quads
// must all wind the same way or they would cancel out. A quad of 40 by 20 sums to 1600 and gives
// 800.
float CoveredArea(const Quads& quads) {
  float twice = 0;
  for (std::size_t i = 0; i < quads.size(); ++i) {
    const Vector2 a = quads[i].position;
    const Vector2 b = quads[i / 4 * 4 + (i + 1) % 4].position;
    twice += a.x * b.y - a.y * b.x;
  }
  return std::abs(twice) / 2;
}

TEST(ImageGeometry, SlicesKeepTheirCornersAndTilesEndShort) {
  const ImageSource source{.size = {20, 20}, .border = {5, 5, 5, 5}};
  Quads sliced;
  AddSliced(sliced, {0, 0, 100, 6}, source, Color::white);
  ASSERT_EQ(sliced.size(), 6 * 4u);  // Too low for a middle row.
  // The borders need 5 + 5 in height but get 6, so each shrinks to 3 and keeps its full share of
  // the picture, 5 / 20 = 0.25. Three columns by two rows make the 6 quads.
  EXPECT_EQ(sliced[2].position, (Vector2{5, 3}));
  EXPECT_EQ(sliced[2].uv, (Vector2{0.25f, 0.25f}));

  Quads tiled;
  AddTiled(tiled, {0, 0, 50, 20}, {.size = {20, 20}}, Color::white);
  ASSERT_EQ(tiled.size(), 3 * 4u);
  // 50 / 20 is two and a half tiles. Vertex 10 is the far corner of the third quad, which is cut
  // at half of the picture's width.
  EXPECT_EQ(tiled[10].position, (Vector2{50, 20}));
  EXPECT_EQ(tiled[10].uv, (Vector2{0.5f, 1}));
}

TEST(ImageGeometry, AFillCoversItsShare) {
  for (const FillDirection direction : {FillDirection::Horizontal, FillDirection::Vertical, FillDirection::Radial}) {
    // 0.125 and 0.625 end in the middle of a quarter turn, where a radial fill has to cut a quad
    // at an angle. The last argument is true for the upper two amounts, so both of its values are
    // tried.
    for (const float amount : {0.0f, 0.125f, 0.625f, 1.0f}) {
      Quads quads;
      AddFilled(quads, {0, 0, 40, 20}, {0, 0, 1, 1}, Color::white, direction, amount, amount > 0.5f);
      EXPECT_NEAR(CoveredArea(quads), 800 * amount, 0.01f);
    }
  }
}

// The counts from Rebuilds add up over a test, so only the difference between two results means
// anything: (1, 1) followed by (1, 2) says that the second draw call alone was refilled.
class PanelTest : public WidgetTest {
 protected:
  /// Steps and draws a frame, and gives how often each draw call of the panel has been filled so far.
  std::vector<int> Rebuilds(std::string_view panel = "") {
    Step();
    camera->GetComponent<Camera>()->Render();
    std::vector<int> counts;
    for (const auto& call : At<Panel>(panel).GetDrawCalls()) counts.push_back(call->GetRebuildCount());
    return counts;
  }

  Vector3 PositionOf(std::string_view path) { return At<Transform>(path).GetLocalPosition(); }
};

TEST_F(PanelTest, AnchorsFollowTheScreenAndEachOther) {
  Show(R"(
/Badge: {Widget: {width: 20, height: 10, pivot: TopLeft, rightAnchor: [Bar, 1], bottomAnchor: [Bar, 1, 2]}}
/Bar:
  Widget: {leftAnchor: [/, 0, 10], rightAnchor: [/, 1, -10], bottomAnchor: [/, 0], topAnchor: [/, 0, 50]}
/Chicken: {Widget: {leftAnchor: [Egg, 0]}}
/Egg: {Widget: {leftAnchor: [Chicken, 0]}}
)");
  // 1280 less 10 on either side. Bar's top is at -360 + 50 = -310, so Badge's bottom is at -308
  // and its top at -298; its right edge at 630 puts its left at 610. Badge stands before Bar in
  // the tree, yet needs Bar's final place. Chicken and Egg lean on each other and must not hang
  // the update.
  EXPECT_EQ(At<Widget>("Bar").GetWidth(), 1260);
  EXPECT_TRUE(Near(PositionOf("Badge"), {610, -298, 0}, 0.02f));
  EXPECT_TRUE(Near(At<Panel>("").GetWorldCorners()[2], {16.0f / 9, 1, 0}));

  Screen::Reset(1024, 768);
  Step();
  // At 4:3 the width of 1280 is kept and the height grows to 960. The bottom edge falls from -360
  // to -480, and Badge goes down by the same 120.
  EXPECT_EQ(At<WidgetRoot>("").GetActiveHeight(), 960);
  EXPECT_TRUE(Near(PositionOf("Badge"), {610, -418, 0}, 0.02f));

  Screen::Reset(2160, 1080);
  Step();
  // A screen twice as wide as high keeps the height of 720 and becomes 1440 wide.
  EXPECT_EQ(At<Widget>("Bar").GetWidth(), 1420);
  EXPECT_EQ(ScreenPositionOf(*At("Bar")).x, 1080);
}

TEST_F(PanelTest, ALongRowOfWidgetsAnchoredToTheirNeighboursSettlesInOneCall) {
  // Two anchors lead to each neighbour, which makes 2 to the power of 60 ways from the last widget to the first.
  Show("/First: {Widget: {width: 10}}");
  Ref<Widget> last = At<Widget>("First");
  for (int count = 0; count < 60; ++count) {
    const Ref<Transform> neighbour = last->GetTransform();
    last = WidgetTools::AddWidget<Widget>(*screen);
    last->SetAnchor(screen->GetTransform());
    // The left edge sits on the neighbour's right edge and the right edge 10 further, so each
    // widget is 10 wide and its centre lies 10 beyond the one before.
    last->leftAnchor = {neighbour, 1, 0};
    last->rightAnchor = {neighbour, 1, 10};
  }
  // No frame is stepped after the widgets are added, so this one call on the last widget has to
  // settle the whole chain.
  last->UpdateAnchors();
  EXPECT_TRUE(Near(last->GetTransform().GetLocalPosition(), {600, 0, 0}, 0.1f));
}

TEST_F(PanelTest, AFailingClipCallbackLeavesTheLayoutRunning) {
  Show(R"(
/View: {Panel: {clipping: Soft, leftAnchor: [/, 0], rightAnchor: [/, 1]}}
/Bar: {Widget: {leftAnchor: [View, 0], rightAnchor: [View, 1]}}
)");
  // Set after Show, so the exception comes from the resize. Bar hangs on View and must still reach
  // the new width of 1440 in that same step.
  At<Panel>("View").onClipMove = [](Ref<Panel>) { throw std::runtime_error("broken"); };
  Screen::Reset(2160, 1080);
  Step();
  EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("broken")));
  EXPECT_EQ(At<Widget>("Bar").GetWidth(), 1440);
}

TEST_F(PanelTest, NeighboursInDepthShareADrawCallAndOnlyChangesRefillIt) {
  Show(R"(
/A: {Label: {text: a, depth: 5}}
/Group:
  Widget:
  /B: {Sprite: {atlas: Test, spriteName: white, depth: 1}}
/C: {Label: {text: 中, depth: 6, style: {fontSize: 40}}}
/D: {Sprite: {atlas: Test, spriteName: frame, leftAnchor: [/, 0], rightAnchor: [/, 0.3]}}
/Front: {Panel: {depth: 1}, /E: {Sprite: {atlas: Test, spriteName: white, depth: -9}}}
)");
  // D and B, at depths 0 and 1, share the atlas, and A and C, at 5 and 6, share the font in spite
  // of their different sizes. That makes two draw calls.
  EXPECT_THAT(Rebuilds(), ElementsAre(1, 1));
  EXPECT_EQ(At<Widget>("Group/B").GetDrawCall(), At<Widget>("D").GetDrawCall());
  EXPECT_EQ(At<Widget>("D").GetDrawCall()->GetRenderQueue(), 3000);
  // E has the lowest depth of all but still draws later, because the depth of its panel counts
  // before its own.
  EXPECT_EQ(At<Widget>("Front/E").GetDrawCall()->GetRenderQueue(), 3004);

  // Moving the whole panel leaves its widgets in place relative to it, and setting the same text
  // changes nothing, so neither causes a refill.
  At<Transform>("").Translate({0.3f, 0.1f, 0});
  At<Label>("A").SetText("a");
  EXPECT_THAT(Rebuilds(), ElementsAre(1, 1));
  At<Label>("A").SetText("b");
  EXPECT_THAT(Rebuilds(), ElementsAre(1, 2));
  // B moves within the panel here, so the sprites' draw call is filled again while the labels' is
  // left alone.
  At<Transform>("Group").Translate({0.1f, 0, 0});
  EXPECT_THAT(Rebuilds(), ElementsAre(2, 2));
  At("Group")->SetActive(false);
  EXPECT_THAT(Rebuilds(), ElementsAre(3, 2));
  EXPECT_EQ(At<Widget>("Group/B").GetDrawCall(), nullptr);

  // A frame in which nothing has changed must not allocate.
  EXPECT_EQ(CountAllocations([&] { Step(); }), 0);
}

TEST_F(PanelTest, AlphaPassesDownThroughWidgetsAndPanels) {
  Show(R"(
Panel: {alpha: 0.5}
/Group:
  Widget: {color: [1, 0, 0, 0.5]}
  /Inner: {Panel: {}, /Dot: {Sprite: {atlas: Test, spriteName: white, color: [0, 1, 0, 0.8]}}}
)");
  // 0.5 * 0.5 * 0.8 = 0.2, which is 51 of 255 in the vertex colour. Only alpha is inherited: the
  // green stays green under a red parent.
  EXPECT_FLOAT_EQ(At<Widget>("Group/Inner/Dot").GetFinalAlpha(), 0.2f);
  const Mesh& mesh = At<Panel>("Group/Inner").GetDrawCalls()[0]->UpdateMesh(At<Transform>("Group/Inner"));
  EXPECT_EQ(mesh.Data().colors[0], (Color32{0, 255, 0, 51}));
}

TEST_F(PanelTest, ARenderCallbackMaySwitchOrDestroyItsObject) {
  Show(R"(
/Bar: {Sprite: {atlas: Test, spriteName: white}}
/Doomed: {Sprite: {atlas: Test, spriteName: white}}
)");
  Sprite& bar = At<Sprite>("Bar");
  const AssetRef<Material> custom = bar.GetMaterial()->Clone();
  // A material of its own keeps Bar out of Doomed's draw call, which is why the first frame has
  // two.
  bar.SetMaterial(custom);
  std::vector<Ref<Material>> seen;
  bar.onRender += [&](Ref<Material> material) {
    seen.push_back(material);
    bar.GetObject().SetActive(false);
    bar.GetObject().SetActive(true);
  };
  At<Sprite>("Doomed").onRender += [&](Ref<Material>) { DestroyImmediate(At("Doomed")); };

  // Counted right after the render in which Doomed went, so its draw call is still listed. The
  // next step drops it.
  EXPECT_EQ(Rebuilds().size(), 2u);
  EXPECT_THAT(Rebuilds(), ElementsAre(1));
  EXPECT_THAT(seen, ElementsAre(custom, custom));
  EXPECT_NE(bar.GetDrawCall(), nullptr);
}

TEST_F(PanelTest, SpritesFollowAReplacedAtlas) {
  Show("/Dot: {Sprite: {atlas: Test, spriteName: white}}");
  const Ref<Atlas> original = At<Sprite>("Dot").GetAtlas();
  const Ref<Atlas> other = Make<Atlas>();
  // A cloned material lets the check below tell the two atlases apart.
  other->SetMaterial(original->GetMaterial()->Clone());
  other->SetSprites(original->GetSprites());

  original->SetReplacement(other);
  Step();
  EXPECT_EQ(At<Sprite>("Dot").GetDrawCall()->GetMaterial(), other->GetMaterial());

  other->SetReplacement(original);  // A circle must not hang.
  Step();
}

TEST_F(PanelTest, AWidgetWhoseTextureIsDestroyedShowsNothing) {
  Show("/Portrait: {TextureWidget: {texture: frame}}");
  EXPECT_EQ(Rebuilds().size(), 1u);
  DestroyImmediate(At<Widget>("Portrait").GetMainTexture());
  EXPECT_EQ(Rebuilds().size(), 0u);
}

TEST_F(PanelTest, AWidgetWhoseShaderIsDestroyedTakesTheStockOne) {
  Show("/Text: {Label: {text: a}}");
  const auto shader = MakeAsset<Shader>("name: Passing\n---\n#fragment\nvoid main() {}");
  At<Label>("Text").SetShader(shader);
  // The step lets the label draw with the custom shader before that shader is destroyed.
  Step();
  DestroyImmediate(shader);
  Step();
  EXPECT_EQ(At<Label>("Text").GetDrawCall()->GetMaterial()->shader->GetName(), "Unlit/Text");
}

TEST_F(PanelTest, GlyphsThatPileUpAreDroppedAndTextsStillDraw) {
  Show("{/Steady: {Label: {text: steady}}, /Busy: {Label: {style: {fontSize: 200, overflow: ResizeFreely}}}}");
  const Ref<Texture> firstPage = At<Label>("Steady").GetDrawCall()->GetMaterial()->GetMainTexture();
  // Each round shows one new large character and gives up the last, so the font's pages fill with
  // glyphs that nobody needs. The loop ends as soon as the first page is destroyed; if 1000
  // characters do not bring that about, the check below fails.
  for (char32_t character = U'一'; character < U'一' + 1000 && firstPage; ++character) {
    At<Label>("Busy").SetText(EncodeUtf8({&character, 1}));
    Step();
  }
  EXPECT_FALSE(firstPage);
  EXPECT_TRUE(At<Label>("Steady").GetDrawCall()->GetMaterial()->GetMainTexture());
}

TEST_F(PanelTest, AddedChildrenTakeTheParentsLayerAndTheNextDepth) {
  Show("{/A: {position: [100, 0, 0], Widget: {depth: 4}}, /Off: {active: false, Widget: {depth: 9, width: 900}}}");
  const auto child =
      WidgetTools::AddChild(screen, MakeTemplate("{position: [5, 5, 5], scale: 2, /Part: {Widget: {}}}"));
  EXPECT_EQ(child->GetTransform().Find("Part")->GetObject().GetLayer(), 5);
  // One above A's 4. The inactive Off, with its 9, does not count.
  EXPECT_EQ(WidgetTools::AddWidget<Label>(*screen)->GetDepth(), 5);

  const Bounds bounds = WidgetTools::CalculateBounds(screen->GetTransform());
  // Part reaches from -50 to 50 only because AddChild resets the template's position and scale.
  // With them it would span -95 to 105. A covers 50 to 150, and Off's 900 is left out.
  EXPECT_TRUE(Near(bounds.Min(), {-50, -50, 0}));
  EXPECT_TRUE(Near(bounds.Max(), {150, 50, 0}));
}

TEST_F(PanelTest, ThePackerRefusesABrokenAtlas) {
  EXPECT_THAT(PackErrors({{"ui/A.atlas.yaml", "sprites: {a: gone.png}"}}), HasSubstr("gone.png"));
  EXPECT_THAT(PackErrors({{"ui/A.atlas.yaml", "sprites:\n  a: a.dat"}, {"ui/a.dat", "junk"}}),
              HasSubstr("A.atlas.yaml:2: the picture is damaged"));
}

}  // namespace
}  // namespace engine
