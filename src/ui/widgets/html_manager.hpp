#pragma once

#include <string_view>

#include "framework/registry/base.hpp"

namespace quillmoor {

/// Gives all rich texts their look, and hands the links that are clicked in them to the scripts.
class HTMLManager : public Manager {
 public:
  using LinkListener = Delegate<void(std::string_view link)>;

  void SetLinkListener(LinkListener func) { onLinkClickedFunc_ = std::move(func); }
  void ClearLinkListener() { onLinkClickedFunc_ = nullptr; }

  /// The message that a clicked link sends with its object, unless its text names another receiver.
  void onLinkClicked(Ref<SceneObject> senderGo);

  void Created() override;

 private:
  LinkListener onLinkClickedFunc_;
};

}  // namespace quillmoor
