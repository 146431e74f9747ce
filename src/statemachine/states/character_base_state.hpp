#pragma once

#include "characters/entity/character_command.hpp"
#include "foundation/vocabulary/combat/status_masks.hpp"
#include "foundation/vocabulary/combat/targeting.hpp"
#include "foundation/vocabulary/dialogue_args.hpp"
#include "statemachine/runner/cooldown_base_state.hpp"
#include "statemachine/states/global_actions.hpp"

namespace quillmoor {

class AnimCurveManager;
class Character;
class CharacterMoveAgent;
class CharacterSyncAgent;
class FightableCharacter;
class StatusController;

/// Whether a state's invincibility replaces the character's mask or is added to it.
enum class InvincibleStatusMixinMode { Override, Mixin };
ENGINE_ENUM(InvincibleStatusMixinMode, Override, Mixin)

/// The base of every state of a character. Entry sets the character's speeds and looks, chosen frames of the clip open
/// windows and send messages, and exit undoes what is left. On an object without a character it logs an error and
/// finishes in its first frame; the entry and exit of a subclass must then expect `character_` to be empty.
class CharacterBaseState : public CooldownBaseState {
 public:
  /// A window whose end is not after its start stays open until the state ends.
  struct InvincibleFrameInfo {
    int startFrame = 0;
    int endFrame = 0;
  };

  struct IgnoreAttackDetectionInfo {
    int beginFrame = 0;
    int endFrame = 0;
  };

  /// Which of a hero's own sets of sounds may replace `audioInfos`.
  enum class AudioType { None, Run, Dodge, Dead };

  struct FaceAnimationInfo {
    bool enabled = false;
    int animationIndex = 0;
    bool playDefaultAnimOnEnd = true;
  };

  struct Diagloue3DInfo {
    bool isValid() const { return !dialogueID.empty(); }

    std::string dialogueID;
    int delayFrame = 0;
    Dialogue3DOptions options;
  };

  struct CharacterCommandContext {
    CharacterCommand command;
    int delayFrame = 0;
  };

  struct ChangeBaseFXStatus {
    enum class Mode { None, Enabled, Disabled };

    Mode modeOnStart = Mode::None;
    Mode modeOnEnd = Mode::None;
  };

  /// The cast bar on the head plate.
  struct ShowCastInfo {
    bool showCasting = false;
    int startFrame = 0;
    float duration = 0.0f;  ///< Seconds.
  };

  /// Whether a master sends its pose when it has turned, or moved, in this state.
  virtual bool syncOnDirChange() { return false; }
  virtual bool syncOnPosChange() { return false; }
  /// The designer's speed after the character's own adjustments.
  virtual float GetRealTimeSpeed();

  /// Asks the owner only the first time.
  const std::string& GetPremiseStateName(Ref<FightableCharacter> owner);

  /// A replica changes state only when its master does.
  bool disableTriggers() override { return isReplica(); }
  void BeforeSwitchState(Ref<BaseState> newState) override;
  void Created() override;

  InvincibleStatusMask invincibleStatus = {};
  InvincibleStatusMixinMode invincibleMixinMode = InvincibleStatusMixinMode::Override;
  InvincibleFrameInfo invincibleFrameInfo;
  AudioType audioType = AudioType::None;
  bool overrideInvincibleStatus = false;  ///< Puts the invincible frames in force.
  bool canAlwaysBeFloated = false;
  FaceAnimationInfo faceAnimation;

  std::string curveID;  ///< Root motion; empty for none.
  float curveScale = 1.0f;
  bool lookToCurveDirOnEnd = false;
  bool ignoreNextAnimBlend = false;  ///< The next state's clip starts without a cross-fade.
  bool disableShadow = false;

  Diagloue3DInfo dialogue3D;
  std::vector<CharacterCommandContext> characterCommands;
  std::vector<IgnoreAttackDetectionInfo> ignoreAttackDetectionInfos;
  ChangeBaseFXStatus changeBaseFXStatus;

  bool enableGlobalAction = false;  ///< Of the next two; the marks are always set.
  StartGlobalAction startGlobalAction;
  StopGlobalAction stopGlobalAction;
  std::vector<GlobalMarkAction> globalMarkActions;

  bool isPremiseState = false;  ///< Comes before the state that a hero has asked for.
  std::string premiseStateName;
  ShowCastInfo showCastInfo;

 protected:
  void Init(AIBehaviors& fsm, const InitParam* param) override;
  void StateEnded(AIBehaviors& fsm) override;
  bool PreAction(AIBehaviors& fsm) override;
  void DoAction(AIBehaviors& fsm) override;

  bool logOnMissAnim() override { return !isReplica(); }
  /// A replica's frames lag behind, so it trusts that its master was in the range.
  bool IsInLastInLoopRange(int lastFrame) override;
  std::span<AudioInfo> GetActualAudioInfos() override;

  virtual void MoveByCurve();
  virtual float GetMoveCurveScale() { return curveScale; }
  bool IsCurveValid() const;

  /// False without a character.
  bool isReplica() const;
  // These three need a character.
  CharacterMoveAgent& moveAgent() const;
  CharacterSyncAgent& syncAgent() const;
  Ref<StatusController> statusController() const;
  /// Does nothing without a character. The callback of a walk hears false before this returns.
  void StopMoving() const;

  /// The entry parameter by which a master tells its replicas whom it has chosen: a network id.
  static constexpr std::string_view kTargetParam = "target";
  void WriteTargetParam(const Character& target);
  /// None when the parameter is missing or names nobody in the room.
  Ref<FightableCharacter> ReadTargetParam() const;

  /// None for a character that does not fight.
  Ref<FightableCharacter> FindOpponent(float radius, CharacterFindMode mode) const;
  Ref<FightableCharacter> FindOpponent(const Delegate<bool(FightableCharacter&)>& predicate, float radius,
                                       CharacterFindMode mode) const;
  Ref<FightableCharacter> FindClosestOpponent() const;

  /// At most once for each entry.
  void ApplyInvincibleStatus();
  void ResetInvincibleStatus();
  void UpdateStateFxsEnabled();

  Ref<Character> character_;
  Ref<FightableCharacter> fightableCharacter_;  ///< The same character, if it fights.
  Ref<AnimCurveManager> curveMgr_;
  float originMoveSpeed_ = 0.0f;  ///< The designer's `movementSpeed`, which each entry overwrites.
  Vector3 lastCurveDir_;          ///< The last step of the curve, unscaled and on the character's own axes.

 private:
  void SetExtraAudioInfos();
  void UpdateBaseFXStatus(ChangeBaseFXStatus::Mode mode);
  void TryTriggerStateTextDialogue();
  void RestoreCharacter(AIBehaviors& fsm);

  void UpdateInvincible();
  void UpdateIgnoreAttackDetectionInfos();
  void ShowDialogue3D();
  void SendCharacterCommmands();
  void UpdateGlobalAction();
  void UpdateGlobalMarkActions();
  void UpdateCast();
  void ShowCastBar(bool shown);

  bool isPremiseStateNameLoaded_ = false;
  bool invincibleStatusApplied_ = false;
  int invincibleStatusMixinID_ = 0;
};
ENGINE_ENUM(CharacterBaseState::AudioType, None, Run, Dodge, Dead)
ENGINE_ENUM(CharacterBaseState::ChangeBaseFXStatus::Mode, None, Enabled, Disabled)

}  // namespace quillmoor
