#include "engine/widgets/base/panel.hpp"

#include <algorithm>

#include "engine/core/contain.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/graphics/material.hpp"
#include "engine/graphics/texture.hpp"
#include "engine/host/screen.hpp"
#include "engine/scene/transform.hpp"
#include "engine/widgets/base/draw_call.hpp"
#include "engine/widgets/base/enabled_list.hpp"
#include "engine/widgets/base/panel_renderer.hpp"
#include "engine/widgets/base/widget.hpp"
#include "engine/widgets/base/widget_root.hpp"
#include "engine/widgets/base/widget_tools.hpp"

namespace engine {
namespace {

/// Idle draw calls keep their mesh and material, for widgets that come and go as floating texts do.
constexpr std::size_t kMostSpareDrawCalls = 8;

constexpr int kQueueStep = 2;

}  // namespace

ENGINE_TYPE(Panel, WidgetRect) {
  type.Field("depth", &Panel::depth)
      .Field("alpha", &Panel::alpha_)
      .Field("clipping", &Panel::clipping)
      .Field("clipRegion", &Panel::clipRegion_)
      .Field("clipOffset", &Panel::clipOffset_)
      .Field("clipSoftness", &Panel::clipSoftness)
      .Field("clipTexture", &Panel::clipTexture);
}

std::vector<Ref<Panel>> Panel::All() {
  std::vector<Ref<Panel>> panels = EnabledList<Panel>::Items();
  std::ranges::sort(panels, {}, [](const Ref<Panel>& panel) { return panel->GetDrawRank(); });
  return panels;
}

void Panel::Enabled() { EnabledList<Panel>::Join(*this); }

void Panel::Disabled() { EnabledList<Panel>::Leave(*this); }

void Panel::SetBaseClipRegion(Vector4 region) {
  if (std::exchange(clipRegion_, region) != region) NotifyClipMove();
}

void Panel::SetClipOffset(Vector2 offset) {
  if (std::exchange(clipOffset_, offset) != offset) NotifyClipMove();
}

void Panel::NotifyClipMove() {
  // Anchors move the region in the middle of the frame's layout, which must go on for all other panels.
  if (const auto callback = onClipMove) Contain([&] { callback(this); });
}

Area Panel::GetLocalArea() const {
  if (clipping == Clipping::None) return GetScreenArea();
  return Area::Around(Vector2{clipRegion_.x, clipRegion_.y} + clipOffset_, {clipRegion_.z, clipRegion_.w});
}

/// Measured in the root's space and given as if this panel sat on the root: what is anchored to a screen then slides
/// and scales with it.
Area Panel::GetScreenArea() const {
  const Vector2 screen = Screen::Size();
  const Ref<WidgetRoot> root = GetComponentInParent<WidgetRoot>();
  const float height = root ? static_cast<float>(root->GetActiveHeight()) : screen.y;
  return Area::Around({}, {height * screen.x / std::max(screen.y, 1.0f), height});
}

float Panel::GetPixelsPerUnit() const {
  return static_cast<float>(std::max(Screen::Height(), 1)) / std::max(GetScreenArea().Height(), 1.0f);
}

bool Panel::Shows(Vector3 worldPoint) const {
  if (IsClipping() && !GetLocalArea().Contains(GetTransform().InverseTransformPoint(worldPoint).XY())) return false;
  const Ref<Panel> parent = GetParentPanel();
  return !parent || parent->Shows(worldPoint);
}

Ref<Panel> Panel::GetParentPanel() const {
  const Ref<Transform> parent = GetTransform().GetParent();
  return parent ? parent->GetComponentInParent<Panel>() : nullptr;
}

void Panel::FitTo(const Area& area) {
  if (clipping == Clipping::None) return;
  // The object stays where it is, since that is how far a scroll view has scrolled.
  const Vector2 center = area.Center() - GetTransform().GetLocalPosition().XY() - clipOffset_;
  const Vector4 region{center.x, center.y, std::max(area.Width(), 0.0f), std::max(area.Height(), 0.0f)};
  if ((region - clipRegion_).Magnitude() > kAnchorTolerance) SetBaseClipRegion(region);
}

void Panel::Gather() {
  members_.clear();
  GatherBelow(GetObject(), GetFinalAlpha());
  std::ranges::sort(members_, {}, [](const Member& member) { return std::pair(member.depth, member.order); });
}

void Panel::GatherBelow(SceneObject& object, float alpha) {
  // Anchors can reach game code through a panel's callback, so the lists are walked by index.
  float alphaBelow = alpha;
  for (std::size_t i = 0; i < object.Components().size(); ++i) {
    Widget* widget = Cast<Widget>(object.Components()[i]);
    if (!widget || !widget->IsActiveAndEnabled()) continue;
    widget->UpdateAnchors();
    members_.push_back({widget, alpha * widget->GetAlpha(), widget->GetDepth(), static_cast<int>(members_.size())});
    alphaBelow *= widget->GetAlpha();
  }

  const Transform& transform = object.GetTransform();
  for (std::size_t i = 0; i < transform.Children().size(); ++i) {
    SceneObject& child = transform.Children()[i]->GetObject();
    if (child.IsActiveSelf() && !child.GetComponent<Panel>()) GatherBelow(child, alphaBelow);
  }
}

void Panel::PlaceDrawCall(std::size_t index, const Brush& brush) {
  const auto place = static_cast<std::ptrdiff_t>(index);
  auto found = std::find_if(drawCalls_.begin() + place, drawCalls_.end(),
                            [&](const auto& call) { return call->brush_ == brush; });
  if (found == drawCalls_.end()) found = drawCalls_.insert(found, std::make_shared<DrawCall>());
  std::rotate(drawCalls_.begin() + place, found, found + 1);
}

void Panel::Batch(int& nextQueue) {
  const float pixelsPerUnit = GetPixelsPerUnit();
  std::size_t used = 0;
  const auto continues = [&](const Brush& brush) { return used > 0 && drawCalls_[used - 1]->brush_ == brush; };

  for (const Member& member : members_) {
    Widget* widget = member.widget.Get();
    if (!widget) continue;
    widget->UpdateGeometry(pixelsPerUnit);
    widget->drawCall_.reset();

    // A widget's layers lie side by side, so they may start with the one that saves a draw call.
    const auto& layers = widget->geometry_.layers;
    const auto first = static_cast<std::size_t>(std::ranges::find_if(layers, continues, &WidgetGeometry::Layer::brush) -
                                                layers.begin());
    for (std::size_t i = 0; i < layers.size(); ++i) {
      const std::size_t layer = (first + i) % layers.size();
      if (!continues(layers[layer].brush)) {
        PlaceDrawCall(used, layers[layer].brush);
        drawCalls_[used++]->Begin(layers[layer].brush, std::exchange(nextQueue, nextQueue + kQueueStep));
      }
      drawCalls_[used - 1]->Add(*widget, layer, widget->GetTint() * Color::white.WithAlpha(member.alpha));
      widget->drawCall_ = drawCalls_[used - 1];
    }
  }

  usedDrawCalls_ = used;
  drawCalls_.resize(std::min(drawCalls_.size(), used + kMostSpareDrawCalls));
  for (const auto& call : GetDrawCalls()) call->End();
  if (used > 0) WidgetTools::GetOrAdd<PanelRenderer>(GetObject());
}

void Panel::RaiseRenderEvents() {
  for (const Member& member : members_) {
    const auto call = member.widget && member.widget->onRender ? member.widget->GetDrawCall() : nullptr;
    if (!call) continue;
    Contain([&] { member.widget->onRender(call->GetMaterial()); });
    // A handler that switches its object off and on has not taken it out of this frame's batch.
    if (member.widget && member.widget->IsActiveAndEnabled()) member.widget->drawCall_ = call;
  }
}

}  // namespace engine
