/*
 * Attaches callbacks and small pieces of data to UI nodes, mostly by storing them in a component
 * of the node. Where the component is a plain helper, such as `ExtraInfo`, `UIInputHelper` or
 * `SimpleTimer`, it is added on demand; where it is a real widget or tween, its absence ends the
 * call. Callbacks run later from those components, so they keep their own copies of what they
 * need.
 */
#include <stdexcept>

#include "app/facades/ui_lua_helper.hpp"
#include "engine/core/log.hpp"
#include "engine/widgets/controls/progress_bar.hpp"
#include "engine/widgets/input/widget_input.hpp"
#include "engine/widgets/layout/center_on_child.hpp"
#include "engine/widgets/layout/scroll_view.hpp"
#include "engine/widgets/text/label.hpp"
#include "engine/widgets/tweens/tween.hpp"
#include "foundation/components/small_components.hpp"
#include "foundation/util/component_util.hpp"
#include "foundation/util/safe_call.hpp"
#include "foundation/util/text_util.hpp"
#include "ui/input/control_helpers.hpp"
#include "ui/widgets/rolling_message.hpp"

namespace quillmoor::UILuaHelper {

using CommonExtern::AddComponentSafe;
using CommonExtern::SafeCall;
using UtilEx::GetComponentSafe;

void AttachExtraInfo(Node node, Value info) {
  if (node) AddComponentSafe<ExtraInfo>(node->GetObject())->info = std::move(info);
}

// An empty value can mean that nothing was attached or that an empty value was, and the caller
// cannot tell which.
Value GetExtraInfo(Node node) {
  const auto extra = GetComponentSafe<ExtraInfo>(node);
  return extra ? extra->info : Value();
}

void OnTweenFinished(Node node, const ScriptFunction& f) {
  if (!node) return;
  const Ref<Tween> tweener = node->GetComponent<Tween>();
  tweener ? OnTweenFinished(tweener, f) : SafeCall(f);
}

void OnTweenFinished(Ref<Tween> tweener, const ScriptFunction& f) {
  // The lambda copies the script function, since the reference may be gone by the time the tween
  // finishes.
  if (tweener) tweener->SetOnFinishedOnce([tweener, f] { SafeCall(f, tweener); });
}

void ListenFinishOfTweener(Node node, Action f) {
  if (const auto tweener = GetComponentSafe<Tween>(node)) tweener->SetOnFinished(std::move(f));
}

void SetTweenMethod(Ref<Tween> tweener, std::string_view name) {
  // A missing tween returns before the name is looked at, so a wrong name throws only when there
  // is a tween to set.
  if (!tweener) return;
  for (const EnumInfo::Member& member : EnumInfoOf<Easing>().members) {
    // Both sides are lowered, so "LINEAR" and "linear" choose the same member.
    if (ToLower(member.name) != ToLower(name)) continue;
    tweener->method = static_cast<Easing>(member.value);
    return;
  }
  throw std::invalid_argument(Format("There is no easing method \"{0}\"", name));
}

void OnScrollViewDragFinished(Node node, Delegate<void(float x, float y)> f) {
  const auto view = GetComponentSafe<ScrollView>(node);
  if (!view) return;

  if (const auto centering = node->GetComponentInChildren<CenterOnChild>()) {
    // This callback is stored on the centering component but reads the view's scroll bars, so it
    // is tied to the view through `Guarded`. A missing bar counts as 0.
    centering->onFinished = Guarded(view, [view, f = std::move(f)] {
      const auto valueOf = [](Ref<ScrollBar> bar) { return bar ? bar->GetValue() : 0.0f; };
      SafeCall(f, valueOf(view->horizontalScrollBar), valueOf(view->verticalScrollBar));
    });
  } else {
    view->onDragFinished = [view, f = std::move(f)] { SafeCall(f, view->GetMomentum().x, view->GetMomentum().y); };
  }
}

void OnInputSubmit(Node node, Action f) {
  if (node) AddComponentSafe<UIInputHelper>(node->GetObject())->onSubmit = std::move(f);
}

void UIProgressBarOnChange(Node node, Action f) {
  const auto bar = GetComponentSafe<ProgressBar>(node);
  if (!bar) return;
  // Clearing first makes the new callback the only one, which also drops handlers that other code
  // had added to this bar.
  bar->onChange.Clear();
  bar->onChange += std::move(f);
}

std::string GetLabelUrl(Ref<Label> label) { return label ? label->GetUrlAt(WidgetInput::LastHit().point) : ""; }

void GetChildrenByNamePrefix(Node root, std::string_view prefix, const Delegate<void(Node)>& f) {
  // An empty prefix is refused because every name starts with it, and the root would then always
  // be the match. An inactive node ends the search for its whole subtree.
  if (!root || prefix.empty() || !f || !root->GetObject().IsActiveInHierarchy()) return;
  // A match stops the descent. With prefix "Item", a root "List" holding "Item1" (with a child
  // "Item1a") and "Box" (with a child "Item2") reports Item1 and Item2, but not Item1a.
  if (root->GetName().starts_with(prefix)) return f(root);
  for (const Node& child : root->GetChildren()) GetChildrenByNamePrefix(child, prefix, f);
}

// The timer component is reused, so a second call restarts the wait instead of running two side by
// side.
void RestartSimpleTimer(Ref<SceneObject> object, float time, Action f) {
  if (object) AddComponentSafe<SimpleTimer>(*object)->RestartTimer(time, std::move(f));
}

// Without a `RollingMessage` the problem is logged and the callback is not called, so a caller
// must not rely on it to continue.
void PlayRollingMessage(Node node, std::string message, Action f) {
  if (!node) return;
  if (const auto rolling = node->GetComponent<RollingMessage>()) return rolling->Play(message, std::move(f));
  Log::Error("No RollingMessage is found in {0}", node->GetName());
}

}  // namespace quillmoor::UILuaHelper
