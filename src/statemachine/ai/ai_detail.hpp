#pragma once

#include "engine/assets/text_asset.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/prelude.hpp"

namespace engine {
class ClipState;
}

namespace quillmoor {

class BaseState;
class BaseTrigger;

/// One AI template in use. Its instance is an inactive child of the character, and the machine runs the very states
/// and triggers of that instance.
class AIDetail : public Tracked {
 public:
  /// A hero's template is read only once the animations of the hero's career have arrived.
  void Initialize(SceneObject& owner, SceneObject& aiObjPrefab, bool takesRandomState, int newPriority);
  void Release();

  bool isValid() const { return static_cast<bool>(aiObj_); }
  bool isReady() const { return isReady_; }
  bool Owns(const Component& component) const;

  /// Appends the states whose names are still free. For a name that is taken, this AI's triggers lead to the state
  /// that has it.
  void MergeStatesInto(std::vector<Ref<BaseState>>& merged);

  std::string name;  ///< The template's; empty once released.
  int priority = 0;
  bool randomState = false;
  std::string initialStateName;
  AssetRef<TextAsset> animCurve;
  std::vector<Ref<ClipState>> animStates;

 private:
  struct TriggerLink {
    Ref<BaseTrigger> trigger;
    std::string transitionStateName;  ///< As the template has it.
    bool redirected = false;
  };

  void OnReady();
  void ReadStates(const SceneObject& statesObject);

  Ref<SceneObject> aiObj_;
  bool isReady_ = false;
  std::vector<Ref<BaseState>> states_;
  std::vector<TriggerLink> triggers_;
};

}  // namespace quillmoor
