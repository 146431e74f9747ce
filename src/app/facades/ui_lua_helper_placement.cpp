/*
 * Places, anchors, orders and measures UI nodes for scripts, and reports touches and the state of
 * the GUI. Most functions look up a component on the given node and do nothing, or return a
 * neutral value such as null, zero or false, when the node or component is missing. Scripts can
 * therefore call them on nodes that may have gone. The last two functions reach the GUI through
 * GameManager::Instance.
 */
#include <algorithm>

#include "app/facades/ui_lua_helper.hpp"
#include "app/game_manager.hpp"
#include "engine/host/platform.hpp"
#include "engine/host/screen.hpp"
#include "engine/widgets/base/panel.hpp"
#include "engine/widgets/base/widget.hpp"
#include "engine/widgets/base/widget_root.hpp"
#include "engine/widgets/base/widget_tools.hpp"
#include "engine/widgets/controls/button.hpp"
#include "engine/widgets/input/widget_input.hpp"
#include "engine/widgets/layout/scroll_view.hpp"
#include "foundation/util/component_util.hpp"
#include "ui/audio/ui_sound.hpp"
#include "ui/follow/follower.hpp"
#include "ui/hud/hud_root.hpp"
#include "ui/ui_utils.hpp"
#include "ui/widgets/markers.hpp"

namespace quillmoor::UILuaHelper {
namespace {

// On Windows the mouse takes the place of the finger; elsewhere it is the touch with id 1. Both
// touch position functions read it, so they agree on the source.
const WidgetTouch& PrimaryTouch() { return Platform::IsWindows() ? WidgetInput::GetMouse() : WidgetInput::GetTouch(1); }

/// How far across a centred stretch of `size` the position lies, from 0 to 1.
float SnappedAmount(float position, int size, float threshold) {
  // Positions count from the middle, so half the size is added first. With size 200 and threshold
  // 0.1, position 50 gives 150 / 200 = 0.75, -90 gives 0.05 and snaps to 0, and 85 gives 0.925 and
  // snaps to 1. Positions beyond either edge snap to that edge as well.
  const float amount = (position + static_cast<float>(size) * 0.5f) / static_cast<float>(size);
  if (amount - threshold <= 0.0f) return 0.0f;
  return amount + threshold >= 1.0f ? 1.0f : amount;
}

}  // namespace

using CommonExtern::AddComponentSafe;
using UtilEx::GetComponentSafe;

Node AddHUDChild(Node source) {
  const Ref<SceneObject> child = source ? WidgetTools::AddChild(HUDRoot::go, source->GetObject()) : nullptr;
  return child ? &child->GetTransform() : nullptr;
}

// A null object gives the zero vector, which callers can't tell from an object that really lies at
// the origin.
Vector3 GetUIObjectLocalPosition(Ref<SceneObject> object) {
  return object ? CommonExtern::GetLocalPositionByWorld(object->GetTransform()) : Vector3::zero;
}

Vector3 MatrixMultiplyVector(const Matrix4& matrix, Vector3 vector) { return matrix.TransformVector(vector); }

// Differs from RepositionImmediately just in the last argument to UIUtils. With a null object, f
// isn't called in either of them.
void Reposition(Ref<SceneObject> object, Action f) {
  if (object) UIUtils::Reposition(*object, std::move(f), false);
}

void RepositionImmediately(Ref<SceneObject> object, Action f) {
  if (object) UIUtils::Reposition(*object, std::move(f), true);
}

void FullAnchorToOwnerPanel(Node node) {
  const auto widget = GetComponentSafe<Widget>(node);
  // The panel is null when the widget is, so the one test below covers both.
  const Ref<Panel> panel = widget ? widget->GetPanel() : nullptr;
  if (!panel) return;
  widget->SetAnchor(panel->GetTransform());
  // Applies the new anchors at once instead of leaving the widget at its old size until a later
  // update.
  widget->UpdateAnchors();
}

void SetAnchor(Node node, Node target, int left, int bottom, int right, int top) {
  const auto widget = GetComponentSafe<Widget>(node);
  if (!widget || !target) return;
  widget->SetAnchor(target, left, bottom, right, top);
  // The collider is resized here just for a widget that is inactive or disabled.
  if (!widget->IsActiveAndEnabled()) widget->ResizeCollider();
}

Node GetUICameraTransform() {
  const Ref<EventCamera> camera = WidgetInput::CurrentCamera();
  return camera ? &camera->GetTransform() : nullptr;
}

void SyncTransform(Node source, Node destination) {
  // The helper takes the destination first, the reverse of this function's own order.
  if (source && destination) CommonExtern::CopyFrom(*destination, *source, false);
}

void SyncLayer(Node source, Node destination) {
  if (!source || !destination) return;
  CommonExtern::SetLayerIncludeChildren(destination->GetObject(), source->GetObject().GetLayer());
}

// The parent may be null and is passed on as it is; only the node itself is required.
void AttachToParent(Node node, Node parent, AttachScaleMode mode) {
  if (node) CommonExtern::AttachToParent(*node, parent, mode);
}

void AddFollower(Node node, Node target, Vector3 uiOffset) {
  // The offset is given in the node's own space and turned into a world offset by the node's
  // transform, not the target's. A later change of the node's scale or rotation doesn't alter the
  // offset passed here.
  if (node) AddComponentSafe<Follower>(node->GetObject())->ResetTarget(target, node->TransformVector(uiOffset));
}

void SetPanelClipHeight(Node node, float height) {
  const auto panel = GetComponentSafe<Panel>(node);
  // The first three components of the clip region are kept, and only the last one, the height, is
  // replaced.
  if (panel) panel->SetBaseClipRegion(Vector4::FromXYZ(panel->GetBaseClipRegion().XYZ(), height));
}

void SetPanelAlpha(Node node, float alpha) {
  if (const auto panel = GetComponentSafe<Panel>(node)) panel->SetAlpha(alpha);
}

Node MoveObjectAsLastChild(Node node) {
  // The largest index stands for the place after all siblings, so their number needn't be known.
  if (node) node->SetSiblingIndex(std::numeric_limits<int>::max());
  return node;
}

// Turns the children through one place per call: with A inactive and B and C active, B moves and
// the order becomes A, C, B. If no child is active, the last one is moved, which leaves the order
// as it was. The moved child is returned, or null when there are no children.
Node MoveFirstActiveChildToEnd(Node node) {
  if (!node || node->ChildCount() == 0) return nullptr;
  const auto children = node->Children();
  const auto active =
      std::ranges::find_if(children, [](Transform* child) { return child->GetObject().IsActiveSelf(); });
  return MoveObjectAsLastChild(active != children.end() ? *active : children.back());
}

Ref<ScrollView> GetParentScrollView(Node node) { return node ? node->GetComponentInParent<ScrollView>() : nullptr; }

void EnsureVisibleInScrollView(Node scrollViewNode, Node sizeNode, Node target, float threshold) {
  const auto view = GetComponentSafe<ScrollView>(scrollViewNode);
  const auto content = GetComponentSafe<Widget>(sizeNode);
  if (!view || !content || !target) return;

  // The target may sit at any depth below the content, so its world position is converted into the
  // content's space before it is measured against the content's size.
  const Vector3 place = sizeNode->InverseTransformPoint(target->GetPosition());
  // An axis that the view can't move along gets 0 instead of an amount worked out from the target.
  view->SetDragAmount(view->CanMoveHorizontally() ? SnappedAmount(place.x, content->GetWidth(), threshold) : 0.0f,
                      view->CanMoveVertically() ? SnappedAmount(place.y, content->GetHeight(), threshold) : 0.0f,
                      false);
}

int GetMaxDepthInChildren(Node node) {
  if (!node) return 0;
  // Starting at 0 means that a node whose widgets all have negative depths also gives 0.
  int depth = 0;
  for (const Ref<Widget>& widget : node->GetComponentsInChildren<Widget>()) depth = std::max(depth, widget->GetDepth());
  return depth;
}

void AddTabComponentSafe(Node node) {
  if (node) AddComponentSafe<Tab>(node->GetObject());
}

void AddButtonSoundSafe(Node node) {
  // A node with a Button is left out and gets no ButtonSound.
  if (node && !node->GetComponent<Button>()) AddComponentSafe<ButtonSound>(node->GetObject());
}

// Moves the node by a distance in screen pixels. With a world scale of 0.002, a root 1280 wide and
// a screen 2560 wide, dx = 100 becomes 0.002 * 1280 / 2560 * 100 = 0.1.
void TranslateUICtrl(Node node, float dx, float dy) {
  const Ref<WidgetRoot> root = node ? node->GetComponentInParent<WidgetRoot>() : nullptr;
  if (!root) return;
  const Vector3 scale = node->GetWorldScale();
  const Vector2 screen = Screen::Size();
  node->Translate({scale.x * static_cast<float>(root->manualWidth) / screen.x * dx,
                   scale.y * static_cast<float>(root->manualHeight) / screen.y * dy, 0.0f});
}

bool IsUICrossed(Node a, Node b, float threshold) {
  const auto first = GetComponentSafe<Widget>(a);
  const auto second = GetComponentSafe<Widget>(b);
  if (!first || !second) return false;
  // Two areas touch when their centres are half of both sizes apart: widths 100 and 60 give a
  // reach of 80, and a threshold of 10 lowers the limit to 70. Both axes must be within their
  // limits.
  const Vector2 reach = (first->GetLocalArea().Size() + second->GetLocalArea().Size()) / 2.0f;
  // Local positions are compared, so the result has meaning for nodes under the same parent.
  const Vector3 apart = a->GetLocalPosition() - b->GetLocalPosition();
  return std::abs(apart.x) <= reach.x - threshold && std::abs(apart.y) <= reach.y - threshold;
}

Vector2 GetUITouchPos() { return PrimaryTouch().position; }

Vector2 GetUITouchLastPos() { return PrimaryTouch().lastPosition; }

// False before there is a GameManager or a GUI root. It reads the root's own active flag.
bool IsGUIVisible() {
  const Ref<SceneObject> gui = GameManager::Instance ? GameManager::Instance->GUI() : nullptr;
  return gui && gui->IsActiveSelf();
}

void EnableUIEvent(bool enabled) {
  if (GameManager::Instance) GameManager::Instance->EnableUIEvent(enabled);
}

}  // namespace quillmoor::UILuaHelper
