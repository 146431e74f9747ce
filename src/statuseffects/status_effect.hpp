#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.hpp"
#include "engine/scene/component.hpp"
#include "foundation/vocabulary/status_effect_kinds.hpp"

namespace quillmoor {

class BaseSubLogic;
class ShieldLogic;
struct StatusEffectData;

/// Which of the bearer's coefficients scale the HP changes of an effect.
enum class EffectDamageType { None, Heal, Burn };
ENGINE_ENUM(EffectDamageType, None, Heal, Burn)

enum class BlockStatus { BlockRotation = 1, BlockPosition = 2 };
ENGINE_ENUM(BlockStatus, BlockRotation, BlockPosition)
ENGINE_FLAGS(BlockStatus)

/// What a further application does to the running effect with the same tag.
enum class DuplicateDealType { Discard, ResetDuration, AddDuration, Restart, Accumulate, ReferenceCount };
ENGINE_ENUM(DuplicateDealType, Discard, ResetDuration, AddDuration, Restart, Accumulate, ReferenceCount)

/// A buff or debuff: a life cycle, a pile of stacks, and the logics that do its work. A character has one instance for
/// each effect name, which `StatusController` starts and finishes again and again; what a row wrote into it stays.
class StatusEffect : public Component {
 public:
  enum class Lifecycle {
    Duration,
    Once,  ///< Ends with its first update.
    Forever,
    AllLogicDone,  ///< Ends when those of its logics that can be done, are.
    DurationOrDone,
  };

  /// What a new stack does to the times of the others.
  enum class AccumulateDurationType {
    UseSelfDuration,   ///< Nothing: they expire one by one.
    UseFirstDuration,  ///< All end with the one that has the least time left.
    UseLastDuration,   ///< All begin again.
  };

  /// One stack. The first is the effect itself.
  struct InnerData {
    void ResetDuration() { duration = remainDuration = owner->GetAdjustedDuration(*owner); }
    void AddDuration(const StatusEffect& other) { remainDuration += other.GetAdjustedDuration(other); }
    void SetRemainDuration(float time) { remainDuration = time; }
    /// False once the stack has expired.
    bool Update();

    Ref<StatusEffect> owner;
    Lifecycle lifecycle = Lifecycle::Duration;
    std::shared_ptr<StatusEffectData> effectData;  ///< The row that it was added with, if any.
    float duration = 0.0f;
    float remainDuration = 0.0f;
  };

  /// Shared, because a callback that is given a stack may end the effect.
  using InnerDataPtr = std::shared_ptr<InnerData>;

  // The controller calls these, in this order.

  virtual bool Validate(SceneObject& target);
  /// Takes in a further application, which is usually this very instance. False asks to be replaced by it.
  virtual bool Merge(const StatusEffect& other);
  virtual bool Setup(SceneObject& target, Ref<SceneObject> maker);
  virtual void OnStart();
  /// False when the effect is to be removed.
  virtual bool OnUpdate();
  virtual void OnFinish();

  virtual float GetAdjustedDuration(const StatusEffect& effect) const { return effect.duration; }

  /// Takes a stack off before its time.
  void DeclineAccumulation(InnerDataPtr stack);
  /// Of equal ones the newest; null without stacks.
  InnerDataPtr GetMinDurationInnerData() const { return LeastBy(&InnerData::duration); }
  InnerDataPtr GetMinRemainDurationInnerData() const { return LeastBy(&InnerData::remainDuration); }

  void IncreaseRefCount();
  /// True when nothing holds the effect any more.
  bool DecreaseRefCount();

  bool IsAnyLogicAvailable() const;
  bool IsPositionBlocked() const { return HasAny(blockStatus, BlockStatus::BlockPosition); }

  /// The value of numbers joined by + - * / % and parentheses. Other text throws `std::invalid_argument`.
  static double Evaluate(std::string_view expression);

  Ref<SceneObject> owner() const { return owner_; }
  Ref<SceneObject> maker() const { return maker_; }
  bool isRunning() const { return isRunning_; }
  /// It came to its own end, rather than being removed.
  bool isFinished() const { return isFinished_; }
  /// Seconds, summed over the stacks at the last update.
  float maxDuration() const { return maxDuration_; }
  float remainDuration() const { return remainDuration_; }
  /// The stacks beyond the first.
  int accumulatedTimes() const { return accumulatedTimes_; }
  int referenceCount() const { return referenceCount_; }
  /// Oldest first.
  const std::vector<InnerDataPtr>& innerDataList() const { return innerDataList_; }
  /// The first of its logics that is a shield.
  Ref<ShieldLogic> shieldLogic() const { return shieldLogic_; }

  void Created() override;

  std::string name;
  Lifecycle lifecycle = Lifecycle::Duration;
  float duration = 0.0f;  ///< Seconds. A time given with an application replaces it.
  std::string effectTag;  ///< Effects with equal tags merge. The name when left empty.
  StatusEffectType effectType = StatusEffectType::Buff;
  EffectDamageType effectDamageType = EffectDamageType::None;
  DuplicateDealType duplicateDealType = DuplicateDealType::Discard;
  int maxAccumulateTimes = 1;  ///< Stacks allowed beyond the first.
  AccumulateDurationType accumulateDurationType = AccumulateDurationType::UseSelfDuration;
  bool updateOnSlave = false;  ///< It also ticks on a replica, where only the master can end it.
  BlockStatus blockStatus = {};
  std::vector<Ref<BaseSubLogic>> subLogics;  ///< In calling order.
  bool isEnabled = true;                     ///< For the designers' own use.

  /// The row of the latest application, which the character sets even while the effect runs. Null without one.
  std::shared_ptr<StatusEffectData> effectData;
  /// A replica has had the first of the two requests that remove an effect remotely.
  bool markedAsRemoveRemotely = false;
  /// Before the logics finish, and only when the effect came to its own end.
  Event<> onPreFinished;

 protected:
  StatusEffect() = default;

  virtual void OnAccumulate(const InnerData& stack) { ++accumulatedTimes_; }
  virtual void OnAccumulationDecrease(const InnerData& stack) { --accumulatedTimes_; }

 private:
  InnerDataPtr AddInnerData();
  InnerDataPtr LeastBy(float InnerData::* time) const;
  void Accumulate();
  void AccumulateDuration();
  bool DecreaseAccumulationAvailable() const {
    return accumulateDurationType == AccumulateDurationType::UseSelfDuration;
  }
  void AccumulationDecrease(const InnerData& stack);
  void TellLogics(void (BaseSubLogic::*hook)(const InnerData&), const InnerData& stack);
  /// True while stacks remain.
  bool OnUpdateInnerDataList();
  /// True unless there are logics that can be done and all of them are.
  bool UpdateLogics();

  Ref<SceneObject> owner_;
  Ref<SceneObject> maker_;
  bool isRunning_ = false;
  bool isFinished_ = false;
  float maxDuration_ = 0.0f;
  float remainDuration_ = 0.0f;
  int accumulatedTimes_ = 0;
  int referenceCount_ = 0;
  std::vector<InnerDataPtr> innerDataList_;
  Ref<ShieldLogic> shieldLogic_;
};
ENGINE_ENUM(StatusEffect::Lifecycle, Duration, Once, Forever, AllLogicDone, DurationOrDone)
ENGINE_ENUM(StatusEffect::AccumulateDurationType, UseSelfDuration, UseFirstDuration, UseLastDuration)

}  // namespace quillmoor
