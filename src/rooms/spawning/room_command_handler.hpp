#pragma once

#include "engine/core/types/enum.hpp"
#include "statemachine/ai/ai_move_target.hpp"

namespace engine {
class ScriptTable;
}

namespace quillmoor {

class IRoomCommandImplementer;

/// A piece of a stage that the game server decides, such as a wave. Once activated it asks for its command, has the
/// answer carried out, and finishes or asks again. Its children are the spawn points.
class RoomCommandHandler : public AIMoveTargetBase {
 public:
  enum class RepeatMode {
    NoRepeat,
    RepeatOnFinish,
    RepeatOnCooldown,
    RepeatOnFinishAndCooldown,
    RepeatOnFinishOrCooldown
  };
  /// Whether the cooldown starts with the answer or when it has been carried out.
  enum class CooldownMode { CooldownOnStart, CooldownOnFinish };

  void Tick() override;
  bool IsAvaiable() override;

  const std::string& handlerID() const { return GetName(); }
  /// Of the last answer.
  int commandType() const { return commandType_; }
  bool isActivated() const { return isActivated_; }
  /// It has asked, or been answered, since its activation.
  bool isHandled() const { return isHandled_; }
  bool isFinished() const { return isFinished_; }
  /// Of the last answer; none after the next request and after finishing.
  Ref<IRoomCommandImplementer> implementer() const { return implementer_; }

  /// Only the first time.
  void Activate();
  /// Also after it has finished.
  void Reactivate();
  void Reset();
  /// Stops the implementer, and finishes.
  void Stop();
  void Finish();

  bool CanRepeat() const;
  /// Only the host really asks; the other clients wait for the same answer.
  void RequestRoomCommand();
  /// Accepted in any state, though a finished handler stays finished.
  void OnReceiveRoomCommandData(const ScriptTable& table);

  int commandID = 0;
  RepeatMode repeatMode = RepeatMode::NoRepeat;
  CooldownMode cooldownMode = CooldownMode::CooldownOnStart;
  float repeatCooldownTime = 10.0f;  ///< Seconds.
  bool canBeMapIndicated = true;
  bool canBeAutoFightNavigated = true;

  /// After every answer; with none for a type of command that has no implementer.
  Event<Ref<IRoomCommandImplementer>> onImplementerCreated;
  Delegate<void()> onFinished;

 private:
  void ActivateInternal();
  void ResetCooldown(bool finished);
  bool IsImplementerDone() const;

  Ref<IRoomCommandImplementer> implementer_;
  int commandType_ = 0;
  float remainCooldownTime_ = 0.0f;
  bool isInCooldown_ = false;
  bool isActivated_ = false;
  bool isHandled_ = false;
  bool isRequesting_ = false;
  bool isFinished_ = false;
  bool repeatable_ = false;
};
ENGINE_ENUM(RoomCommandHandler::RepeatMode, NoRepeat, RepeatOnFinish, RepeatOnCooldown, RepeatOnFinishAndCooldown,
            RepeatOnFinishOrCooldown)
ENGINE_ENUM(RoomCommandHandler::CooldownMode, CooldownOnStart, CooldownOnFinish)

}  // namespace quillmoor
