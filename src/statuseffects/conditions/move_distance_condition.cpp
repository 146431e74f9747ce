/*
 * Tracks how far a character has moved within a sliding time window and keeps the answer ready for
 * Evaluate. UpdateStatus does the work: it takes a sample at intervals, drops points that are too
 * old, sums the steps left and compares the total with `distance`. Evaluate only returns the
 * stored answer, so that answer changes with updates and not with events.
 */
#include "characters/fighter/fightable_character.hpp"
#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/scene/transform.hpp"
#include "foundation/collections/list_util.hpp"
#include "foundation/settings/game_global_settings.hpp"
#include "statuseffects/conditions/logic_condition_base.hpp"

namespace quillmoor {

/// On how far the bearer has lately moved by itself, that is in one of the settings' move states. It cannot come to
/// hold before it has watched for a whole `duration`.
class MoveDistanceCondition : public FixedCondition {
 public:
  enum class CheckType { Less, Greater };

  static constexpr float SAMPLE_INTERVAL = 0.1f;

  void UpdateStatus(FightableCharacter& character) override;

  CheckType checkType = CheckType::Less;
  float duration = 0.0f;  ///< Seconds that it looks back.
  float distance = 0.0f;
  bool resetOnStatusChanged = true;  ///< A new answer starts the watch afresh.

 private:
  struct RecordPoint {
    float timestamp;
    float deltaMove;  ///< From the point before.
    Vector3 pos;
  };

  // Restart leaves `sampleTime_` at 0, so the first update takes a sample at once.
  void Init(FightableCharacter&) override {
    resultStatus_ = false;
    Restart();
  }

  bool Evaluate(FightableCharacter&, const ConditionArgs&) override { return resultStatus_; }

  void Restart() {
    statusTime_ = sampleTime_ = 0.0f;
    points_.clear();
  }

  void TakeSample(const FightableCharacter& character);

  float statusTime_ = 0.0f;
  float sampleTime_ = 0.0f;  ///< Until the next sample.
  bool resultStatus_ = false;
  std::vector<RecordPoint> points_;
};
ENGINE_ENUM(MoveDistanceCondition::CheckType, Less, Greater)

ENGINE_TYPE(MoveDistanceCondition, FixedCondition) {
  type.Field("checkType", &MoveDistanceCondition::checkType)
      .Field("duration", &MoveDistanceCondition::duration)
      .Field("distance", &MoveDistanceCondition::distance)
      .Field("resetOnStatusChanged", &MoveDistanceCondition::resetOnStatusChanged);
}

// The base call comes first because the early returns below would otherwise keep updates from the
// child conditions.
void MoveDistanceCondition::UpdateStatus(FightableCharacter& character) {
  FixedCondition::UpdateStatus(character);
  statusTime_ += Time::Delta();
  sampleTime_ -= Time::Delta();
  if (sampleTime_ > 0.0f) return;
  // Sets a full interval instead of adding one, so a long frame gives one sample and no burst to
  // catch up.
  sampleTime_ = SAMPLE_INTERVAL;
  TakeSample(character);
  // Only a false answer waits for the full `duration`. A true one is tested again at each sample
  // and can end sooner.
  if (!resultStatus_ && statusTime_ < duration) return;

  float total = 0.0f;
  for (const RecordPoint& point : points_) total += point.deltaMove;
  const bool result = checkType == CheckType::Less ? total < distance : total > distance;
  // The exchange stores the new answer and yields the old one, so the restart happens only on a
  // change.
  if (std::exchange(resultStatus_, result) != result && resetOnStatusChanged) Restart();
}

// Expired points go first, so the step is measured from a point still in the window. With none
// left it is 0, and `back()` is not read. The position is stored even when the step does not
// count: a character pushed 5 units outside the move states, who then walks 0.3, records 0 and
// then 0.3, not 5.3.
void MoveDistanceCondition::TakeSample(const FightableCharacter& character) {
  const float now = Time::Now();
  std::erase_if(points_, [&](const RecordPoint& point) { return now - point.timestamp > duration; });

  const auto& moveStates = GameGlobalSettings::Instance->characterOptions.moveStates;
  const bool counts = !points_.empty() && CommonExtern::ContainsElement(moveStates, character.GetCurrentStateName());
  const Vector3 position = character.GetTransform().GetPosition();
  points_.push_back({now, counts ? Distance(position, points_.back().pos) : 0.0f, position});
}

}  // namespace quillmoor
