#pragma once

#include "characters/entity/gameplay_object.hpp"
#include "foundation/vocabulary/audio_records.hpp"
#include "foundation/vocabulary/effect_records.hpp"

namespace quillmoor {

/// Something that a state does to its object, and that outlasts the state. It happens whenever its start is crossed,
/// so a state that jumps back in its clip does it again.
class GlobalAction {
 public:
  virtual ~GlobalAction() = default;

  void Execute(GameplayObject& go, int prevFrame, int curFrame) {
    if (prevFrame < startFrame && startFrame <= curFrame) ExecuteImpl(go);
  }
  void Execute(GameplayObject& go, float preTime, float curTime) {
    if (preTime < startTime && startTime <= curTime) ExecuteImpl(go);
  }
  virtual void ExecuteImpl(GameplayObject& go) = 0;

  int startFrame = 0;      ///< For the states of characters.
  float startTime = 0.0f;  ///< Seconds, for the states of projectiles.
};

/// Puts a mark on the object or the world, or takes one off; see `GlobalMarkTrigger`.
class GlobalMarkAction : public GlobalAction {
 public:
  enum class Action { Add, Remove };

  void ExecuteImpl(GameplayObject& go) override;

  GameplayObject::MarkScope markScope = GameplayObject::MarkScope::Character;
  Action action = Action::Add;
  std::string mark;
};
ENGINE_ENUM(GlobalMarkAction::Action, Add, Remove)

/// Starts a named bundle of effects and sounds on the object, unless one of that name is running there.
class StartGlobalAction : public GlobalAction {
 public:
  enum class Lifecycle { StopOnSwitchToNewState, Always };

  void ExecuteImpl(GameplayObject& go) override;
  void Stop();
  /// For the state that holds the record, as it gives way to another state.
  void OnSwitchToNewState(GameplayObject& go) const;

  std::string actionName;
  Lifecycle lifecycle = Lifecycle::StopOnSwitchToNewState;
  std::vector<BaseFX> baseFXs;
  std::vector<BaseAudioInfo> audioInfos;
};
ENGINE_ENUM(StartGlobalAction::Lifecycle, StopOnSwitchToNewState, Always)

/// Stops running bundles by name, or all of them.
class StopGlobalAction : public GlobalAction {
 public:
  void ExecuteImpl(GameplayObject& go) override;

  std::vector<std::string> actionNames;
  bool stopAll = false;
};

}  // namespace quillmoor
