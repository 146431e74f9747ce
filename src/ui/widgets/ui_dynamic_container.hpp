#pragma once

#include <vector>

#include "engine/core/delegate.hpp"
#include "engine/scene/transform.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// A row or list that is refilled often: copies of one control beside it, made on demand and then only switched off.
class UIDynamicContainer : public Tracked {
 public:
  using CtrlGetter = Delegate<Transform&()>;

  /// Hides the template, whose parent carries the table or grid.
  explicit UIDynamicContainer(Ref<Transform> controlTemplate);

  int count() const { return size_; }
  /// The action asks for as many controls as it needs, and fills them; the others are hidden.
  void Update(const Delegate<void(const CtrlGetter&)>& action, bool alwaysReposition);
  Transform& NextControl();
  void Reposition() const;
  void Clear();

 private:
  void Hide(int from, int to) const;

  Ref<Transform> template_;
  Ref<Transform> root_;
  std::vector<Ref<Transform>> controls_;
  int size_ = 0;
};

namespace UIHelper {

/// Shows the child "Active" (or else "Focus") of a focused control, and the child "Deactive" of any other.
void SetFocus(Ref<Transform> ctrl, bool focused);
/// A copy in the same place, under the same parent.
Ref<Transform> Clone(Transform& src);

}  // namespace UIHelper
}  // namespace quillmoor
