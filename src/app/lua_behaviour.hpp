#pragma once

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/asset.hpp"
#include "engine/script/script_function.hpp"
#include "framework/registry/base.hpp"

namespace engine {
class Bundle;
}

namespace quillmoor {

/// Ties a panel to its script: the component's life and its clicks become calls of the global module `uiName`.
class LuaBehaviour : public Base {
 public:
  bool isReady() { return static_cast<bool>(GetLuaManager()); }

  /// The bundle is closed with the panel, and all that was loaded from it goes too.
  void OnInit(std::shared_ptr<Bundle> bundle, std::string text);
  AssetRef<SceneObject> LoadAsset(std::string_view name) const;

  /// Replaces the button's click handler. Buttons are known by name: a second of one name throws.
  void AddClick(Ref<SceneObject> go, ScriptFunction func);
  /// After these a click calls nothing.
  void RemoveClick(Ref<SceneObject> go);
  void ClearClick() { buttons_.clear(); }

  /// Closes the panel's active close masks, and tells whether one of them was a secondary screen's.
  bool HandleEscapeKeyPress();

  /// Unlike the base class's, these go to the module `uiName`.
  template <class... Args>
  std::optional<std::vector<Value>> CallMethod(std::string_view func, Args&&... args) {
    return CallMethodWithList(func, std::initializer_list<Value>{ToScript(std::forward<Args>(args))...});
  }
  std::optional<std::vector<Value>> CallMethodWithList(std::string_view func, std::span<const Value> args);

  void Created() override;
  void Enabled() override { CallHooks({"PreEnable", "OnEnable", "PostEnable"}); }
  void FirstTick() override;
  void Disabled() override { CallHooks({"PreDisable", "OnDisable", "PostDisable"}); }
  void PauseChanged(bool paused) override;
  void OnClick() { CallMethod("OnClick"); }
  void Destroyed() override;

  std::string uiName;  ///< The name that the object had when the component was created.

 private:
  void CallHooks(std::initializer_list<std::string_view> hooks);

  std::string data_;
  std::shared_ptr<Bundle> bundle_;
  std::map<std::string, std::shared_ptr<ScriptFunction>> buttons_;  ///< The handlers hold these weakly.
};

}  // namespace quillmoor
