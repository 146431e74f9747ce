/*
 * Puts two kinds of marker on UI nodes, lock overlays and reminder badges, both copied from
 * templates in `UIGlobalSettings`. Each is found again as a child of its node by a fixed name, so
 * that name is the only record that a node already has one. A second call therefore reuses the
 * marker instead of stacking another.
 */
#include "app/facades/ui_lua_helper.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/widgets/base/panel.hpp"
#include "engine/widgets/base/widget.hpp"
#include "foundation/util/util_ex.hpp"
#include "ui/ui_global_settings.hpp"

namespace quillmoor::UILuaHelper {
namespace {

/// How far above its owner panel a lock's own panel is drawn.
constexpr int PlusDepth = 2;
// The reminder prefab must bear this name, as a new badge keeps the prefab's name and
// `EnableReminder` searches for this one.
constexpr char kReminderName[] = "Reminder";

/// Logs why there is none.
Node FindLockTemplate(std::string_view lockName) {
  if (lockName.empty()) {
    Log::Error("Cannot add function lock with empty lockName");
    return nullptr;
  }
  const Ref<UIGlobalSettings> settings = UIGlobalSettings::Instance;
  if (!settings || !settings->functionOptions.functionLockRoot) {
    Log::Error("FunctionLockRoot is not been set in UIGlobalSettings");
    return nullptr;
  }
  const Node source = settings->functionOptions.functionLockRoot->GetTransform().Find(lockName);
  if (!source) Log::Error("Cannot find function lock: {0}", lockName);
  return source;
}

// A lock with a panel of its own is drawn relative to the target's panel: an owner at depth 5 puts
// the lock at 7. With no owner the lock takes the target's layer and keeps its template's depth.
void JoinOwnerPanel(SceneObject& lock, const Transform& target) {
  const Ref<Panel> owner = target.GetComponentInParent<Panel>();
  if (!owner) {
    CommonExtern::SetLayerIncludeChildren(lock, target.GetObject().GetLayer());
    return Log::Error("Cannot find panel in any parent of : {0}", target.GetName());
  }
  CommonExtern::SetLayerIncludeChildren(lock, owner->GetObject().GetLayer());
  if (const Ref<Panel> panel = lock.GetComponent<Panel>()) panel->depth = owner->depth + PlusDepth;
}

Node AddReminder(Transform& root, int depthDiff, Vector2 padding) {
  const AssetRef<SceneObject>& source = UIGlobalSettings::Options().reminderSetting.prefab;
  if (!source) return nullptr;
  const Ref<SceneObject> badge = Instantiate(Ref<SceneObject>(source), root);
  // Without this the clone's postfix would stay in the name, and the next search for the badge
  // would miss it.
  badge->SetName(UtilEx::RemoveClonePostfix(badge->GetName()));

  const Ref<Widget> owner = root.GetComponent<Widget>();
  const Ref<Widget> widget = badge->GetComponent<Widget>();
  if (owner && widget) {
    // The pivot is set first so that the position below means the badge's top right corner. If the
    // owner's area ends at (50, 20) and the padding is (2, 2), that corner lands at (48, 18).
    widget->SetPivot(Pivot::TopRight);
    badge->GetTransform().SetLocalPosition(Vector3::FromXY(owner->GetLocalArea().Max() - padding));
    // With the owner at depth 10, a difference of 3 gives 13. A difference of 0 looks at the whole
    // subtree instead: if its highest depth is 14, the badge gets 15.
    widget->SetDepth(depthDiff != 0 ? owner->GetDepth() + depthDiff : GetMaxDepthInChildren(root) + 1);
  }
  return badge->GetTransform();
}

}  // namespace

Node AddFunctionLock(Node target, std::string_view lockName) {
  if (!target) return nullptr;
  // An existing lock is returned whatever `lockName` asks for, so a different overlay needs the
  // old one removed first.
  if (const Node existing = target->Find(FunctionLockName)) return existing;
  const Node source = FindLockTemplate(lockName);
  if (!source) return nullptr;

  const Node lock = Instantiate(source);
  lock->GetObject().SetName(FunctionLockName);
  CommonExtern::AttachToParent(*lock, target, AttachScaleMode::Identify);
  JoinOwnerPanel(lock->GetObject(), *target);
  // Zero offsets on the four sides make the mask's edges coincide with the target's.
  SetAnchor(lock->Find("Mask"), target, 0, 0, 0, 0);
  return lock;
}

// Disabling never creates a badge. The depth and padding count only when the badge is made; later
// calls just switch it on or off.
void EnableReminder(Node root, bool enabled, int depthDiff, int paddingX, int paddingY) {
  if (!root) return;
  Node badge = root->Find(kReminderName);
  const Vector2 padding{static_cast<float>(paddingX), static_cast<float>(paddingY)};
  if (!badge && enabled) badge = AddReminder(*root, depthDiff, padding);
  if (badge) badge->GetObject().SetActive(enabled);
}

}  // namespace quillmoor::UILuaHelper
