#include "ui/widgets/ui_dynamic_container.hpp"

#include "engine/scene/instantiate.hpp"
#include "engine/widgets/layout/child_layout.hpp"
#include "foundation/util/hierarchy_util.hpp"
#include "ui/ui_parts.hpp"

namespace quillmoor {

UIDynamicContainer::UIDynamicContainer(Ref<Transform> controlTemplate)
    : template_(controlTemplate), root_(controlTemplate ? controlTemplate->GetParent() : nullptr) {
  UIParts::ShowObjectOf(template_, false);
}

void UIDynamicContainer::Update(const Delegate<void(const CtrlGetter&)>& action, bool alwaysReposition) {
  if (!root_) return;
  const int previous = std::exchange(size_, 0);
  action({this, &UIDynamicContainer::NextControl});
  Hide(size_, previous);
  if (alwaysReposition || size_ != previous) Reposition();
}

Transform& UIDynamicContainer::NextControl() {
  if (size_ == std::ssize(controls_)) controls_.push_back(UIHelper::Clone(*template_));
  const Ref<Transform> control = controls_[size_++];
  UIParts::ShowObjectOf(control, true);
  return *control;
}

void UIDynamicContainer::Reposition() const {
  if (!root_) return;
  if (const auto table = root_->GetComponent<Table>()) return table->Reposition();
  if (const auto grid = root_->GetComponent<Grid>()) grid->Reposition();
}

void UIDynamicContainer::Clear() { Hide(0, std::exchange(size_, 0)); }

void UIDynamicContainer::Hide(int from, int to) const {
  for (int i = from; i < to; ++i) UIParts::ShowObjectOf(controls_[i], false);
}

void UIHelper::SetFocus(Ref<Transform> ctrl, bool focused) {
  if (!ctrl) return;
  const Ref<Transform> active = ctrl->Find("Active");
  UIParts::ShowObjectOf(active ? active : ctrl->Find("Focus"), focused);
  UIParts::ShowObjectOf(ctrl->Find("Deactive"), !focused);
}

Ref<Transform> UIHelper::Clone(Transform& src) {
  Transform& copy = Instantiate(Ref(&src.GetObject()), src.GetParent())->GetTransform();
  CommonExtern::CopyFrom(copy, src, false);
  return copy;
}

}  // namespace quillmoor
