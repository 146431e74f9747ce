/*
 * Registers the widget types with the script layer, tying each script name to a C++ member,
 * accessor or function. A Field entry names the data member itself, so no setter of the class is
 * involved, while a Property entry goes through the accessors it is given; where only a getter is
 * given, the entry supplies no way to write. Plain members are passed on by pointer, and small
 * lambdas step in where the value has to be computed, converted or reported as absent. The names
 * are string literals, so renaming a C++ member leaves the script name as it was.
 */
#include "engine/graphics/camera.hpp"
#include "engine/graphics/material.hpp"
#include "engine/graphics/texture.hpp"
#include "engine/scene/transform.hpp"
#include "engine/script/binding.hpp"
#include "engine/widgets/base/draw_call.hpp"
#include "engine/widgets/base/panel.hpp"
#include "engine/widgets/base/widget_root.hpp"
#include "engine/widgets/base/widget_tools.hpp"
#include "engine/widgets/images/sprite.hpp"
#include "engine/widgets/images/texture_widget.hpp"

namespace engine {
namespace {

// Shared by Area and Border, which need the same constructor and edge fields. A type used here
// must accept brace initialisation from four floats in the order left, bottom, right, top, since
// the lambda passes them on by position.
template <class Edges>
void BindEdges(ScriptBinder& type) {
  type.Constructor([](float left, float bottom, float right, float top) { return Edges{left, bottom, right, top}; })
      .Field("left", &Edges::left)
      .Field("bottom", &Edges::bottom)
      .Field("right", &Edges::right)
      .Field("top", &Edges::top);
}

}  // namespace

SCRIPT_ENUM(Pivot);
SCRIPT_ENUM(Clipping);
SCRIPT_ENUM(ImageType);
SCRIPT_ENUM(FillDirection);

SCRIPT_CLASS(Area) {
  BindEdges<Area>(type);
  // Both are computed from the edges and come without a setter, so a script moves or resizes an
  // area by writing the edge fields that BindEdges has added.
  type.Property("center", &Area::Center).Property("size", &Area::Size);
}

SCRIPT_CLASS(Border) { BindEdges<Border>(type); }

SCRIPT_CLASS(Anchor) {
  type.Field("target", &Anchor::target).Field("relative", &Anchor::relative).Field("absolute", &Anchor::absolute);
}

SCRIPT_CLASS(WidgetRect) {
  // Only the widget's own alpha can be set; finalAlpha, localArea, worldCorners and isAnchored are
  // given getters alone. The four anchors are bound as fields.
  type.Property("alpha", &WidgetRect::GetAlpha, &WidgetRect::SetAlpha)
      .Property("finalAlpha", &WidgetRect::GetFinalAlpha)
      .Property("localArea", &WidgetRect::GetLocalArea)
      .Property("worldCorners", &WidgetRect::GetWorldCorners)
      .Property("isAnchored", &WidgetRect::IsAnchored)
      .Field("leftAnchor", &WidgetRect::leftAnchor)
      .Field("bottomAnchor", &WidgetRect::bottomAnchor)
      .Field("rightAnchor", &WidgetRect::rightAnchor)
      .Field("topAnchor", &WidgetRect::topAnchor)
      .Function("SetAnchor", &WidgetRect::SetAnchor, 0, 0, 0, 0)
      .Function("UpdateAnchors", &WidgetRect::UpdateAnchors);
}

SCRIPT_CLASS(Widget) {
  type.Property("width", &Widget::GetWidth, &Widget::SetWidth)
      .Property("height", &Widget::GetHeight, &Widget::SetHeight)
      .Property("depth", &Widget::GetDepth, &Widget::SetDepth)
      .Property("pivot", &Widget::GetPivot, &Widget::SetPivot)
      .Property("color", &Widget::GetColor, &Widget::SetColor)
      .Property("border", &Widget::GetBorder)
      .Property("material", &Widget::GetMaterial, &Widget::SetMaterial)
      .Property("shader", &Widget::GetShader, &Widget::SetShader)
      .Property("mainTexture", &Widget::GetMainTexture)
      .Property("panel", &Widget::GetPanel)
      .Property("renderQueue",
                [](const Widget& widget) {
                  // A widget may have no draw call. The optional keeps that case apart from a real
                  // queue number, so a script does not mistake a missing draw call for queue 0.
                  const auto call = widget.GetDrawCall();
                  return call ? std::optional(call->GetRenderQueue()) : std::nullopt;
                })
      .Property("drawnArea", &Widget::GetDrawnArea)
      .Property("drawnCorners",
                [](const Widget& widget) -> std::optional<std::array<Vector3, 4>> {
                  // Reads the area once and tests that copy, so all four corners come from the
                  // same area. Without an area there are no corners either.
                  const auto area = widget.GetDrawnArea();
                  if (!area) return std::nullopt;
                  // The area is flat and in the widget's local space, so each corner gets z = 0
                  // before the widget's transform is applied to it.
                  const auto corner = [&](float x, float y) { return widget.GetTransform().TransformPoint({x, y, 0}); };
                  // The order runs bottom left, top left, top right, bottom right. An area with
                  // left -50, bottom -20, right 50 and top 20 gives (-50, -20), (-50, 20), (50,
                  // 20) and (50, -20) before the transform. Code that picks corners by index
                  // depends on this order.
                  return std::array{corner(area->left, area->bottom), corner(area->left, area->top),
                                    corner(area->right, area->top), corner(area->right, area->bottom)};
                })
      .Field("autoResizeCollider", &Widget::autoResizeCollider)
      .Field("onRender", &Widget::onRender)
      .Function("SetSize", &Widget::SetSize)
      .Function("ResizeCollider", &Widget::ResizeCollider);
}

SCRIPT_CLASS(Panel) {
  // The clip region and offset go through setters, unlike the clipping fields next to them, so a
  // script's write to those two runs the panel's own code. For draw calls a script gets just their
  // number, cast from the container's size to int, and not the list.
  type.Field("depth", &Panel::depth)
      .Field("clipping", &Panel::clipping)
      .Field("clipSoftness", &Panel::clipSoftness)
      .Field("clipTexture", &Panel::clipTexture)
      .Field("onClipMove", &Panel::onClipMove)
      .Property("baseClipRegion", &Panel::GetBaseClipRegion, &Panel::SetBaseClipRegion)
      .Property("clipOffset", &Panel::GetClipOffset, &Panel::SetClipOffset)
      .Property("viewSize", &Panel::GetViewSize)
      .Property("drawCallCount", [](const Panel& panel) { return static_cast<int>(panel.GetDrawCalls().size()); });
}

SCRIPT_CLASS(WidgetRoot) {
  type.Field("manualWidth", &WidgetRoot::manualWidth)
      .Field("manualHeight", &WidgetRoot::manualHeight)
      .Property("activeHeight", &WidgetRoot::GetActiveHeight)
      .Function("All", &WidgetRoot::All);
}

// Binds free functions rather than members of a class, which is why it is a table and why the
// using directive is needed to name them without a prefix.
SCRIPT_TABLE(WidgetTools) {
  using namespace WidgetTools;
  // AddChild and CalculateBounds each have two C++ overloads under one script name. Overload
  // selects one by its parameter types, because the bare address of an overloaded function would
  // be ambiguous here.
  type.Function("FindCameraForLayer", &FindCameraForLayer)
      .Function("AddChild", Overload<Ref<SceneObject>>(&AddChild))
      .Function("AddChild", Overload<Ref<SceneObject>, Ref<SceneObject>>(&AddChild))
      .Function("NextDepth", &NextDepth)
      .Function("AddCollider", &AddCollider)
      .Function("CalculateBounds", Overload<const Transform&>(&CalculateBounds))
      .Function("CalculateBounds", Overload<const Transform&, const Transform&, bool>(&CalculateBounds), false)
      .Property("soundVolume", &GetSoundVolume, &SetSoundVolume);
}

SCRIPT_CLASS(Atlas) {
  // HasSprite reduces the sprite pointer to a yes or no, so a script can test a name without being
  // handed the sprite itself.
  type.Property("material", &Atlas::GetMaterial, &Atlas::SetMaterial)
      .Property("texture", &Atlas::GetTexture)
      .Property("pixelSize", &Atlas::GetPixelSize, &Atlas::SetPixelSize)
      .Property("replacement", &Atlas::GetReplacement, &Atlas::SetReplacement)
      .Function("HasSprite",
                [](const Atlas& atlas, std::string_view name) { return atlas.GetSprite(name) != nullptr; });
}

SCRIPT_CLASS(ImageWidget) {
  type.Property("imageType", &ImageWidget::GetImageType, &ImageWidget::SetImageType)
      .Property("fillAmount", &ImageWidget::GetFillAmount, &ImageWidget::SetFillAmount)
      .Property("fillDirection", &ImageWidget::GetFillDirection, &ImageWidget::SetFillDirection)
      .Property("invertFill", &ImageWidget::IsFillInverted, &ImageWidget::SetFillInverted)
      .Function("FitToImage", &ImageWidget::FitToImage);
}

SCRIPT_CLASS(Sprite) {
  type.Property("atlas", &Sprite::GetAtlas, &Sprite::SetAtlas)
      .Property("spriteName", &Sprite::GetSpriteName, &Sprite::SetSpriteName);
}

SCRIPT_CLASS(TextureWidget) {
  // Widget binds mainTexture and border with getters alone. They are bound again here with
  // TextureWidget's own accessors, which include setters.
  type.Property("mainTexture", &TextureWidget::GetMainTexture, &TextureWidget::SetMainTexture)
      .Property("border", &TextureWidget::GetBorder, &TextureWidget::SetBorder);
}

}  // namespace engine
