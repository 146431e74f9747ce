#pragma once

#include <string>

#include "framework/registry/base.hpp"

namespace quillmoor {

/// Follows the scripts' view changes and the hero's entry into the scene.
class GameStatusManager : public Manager {
 public:
  void Created() override;
  void Destroyed() override;

  void ResetStatus();

  static inline Ref<GameStatusManager> Instance;

  bool isViewLoaded = false;
  bool isLoadingCompleted = false;
  bool isEnteredScene = false;

 private:
  void OnViewLoaded(const std::string& viewType);
  void OnClearView(const Value& view);
  void OnLoadingCompleted() { isLoadingCompleted = true; }
  void OnEnterScene() { isEnteredScene = true; }
};

}  // namespace quillmoor
