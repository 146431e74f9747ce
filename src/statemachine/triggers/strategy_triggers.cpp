/*
 * Lets a character's strategy level decide how long it waits and which state it enters next. On
 * arming, both triggers choose a row of their table through GetNextStrategy. The timer then fixes
 * one end time and compares the clock with it. The action trigger draws a delay, and once the
 * current state has lasted that long, each evaluation draws an action until one is available. The
 * pick stays in `nextAction_`, where ChangeToTransitionState finds it, so an evaluation has to
 * pass before that call can change the state.
 */
#include "statemachine/triggers/strategy_triggers.hpp"

#include "characters/entity/faction_manager.hpp"
#include "characters/fighter/fightable_character.hpp"
#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/util/math_helper.hpp"
#include "statemachine/runner/game_object_base_state.hpp"
#include "statemachine/support/required_component.hpp"

namespace quillmoor {

namespace {

/// Null when the pick is an empty slot.
template <class Args>
Args* GetNextStrategy(std::vector<std::optional<StrategyOfLevel<Args>>>& strategies, int level) {
  if (strategies.empty()) return nullptr;
  auto* pick = &strategies.front();
  for (auto& row : strategies) {
    // A later row must beat the level of the current pick, so of two equal rows the earlier stays.
    // With rows 1, 3 and 5 and level 4, the pick moves from 1 to 3, and 5 is too high. The front
    // row is never tested against `level`; if it is an empty slot, the first later row that is low
    // enough replaces it.
    if (row && row->strategyLevel <= level && (!*pick || row->strategyLevel > (*pick)->strategyLevel)) pick = &row;
  }
  return *pick ? &(*pick)->args : nullptr;
}

}  // namespace

ENGINE_RECORD(StrategyTimerTrigger::StrategyArgs) {
  using Self = StrategyTimerTrigger::StrategyArgs;
  type.Field("duration", &Self::duration).Field("plusOrMinusDuration", &Self::plusOrMinusDuration);
}

ENGINE_RECORD(StrategyTimerTrigger::StrategyByLevel) {
  using Self = StrategyTimerTrigger::StrategyByLevel;
  type.Field("strategyLevel", &Self::strategyLevel).Field("args", &Self::args);
}

ENGINE_TYPE(StrategyTimerTrigger, CharacterBaseTrigger) { type.Field("strategies", &StrategyTimerTrigger::strategies); }

ENGINE_RECORD(CharacterActionTrigger::TargetFilter) {
  using Self = CharacterActionTrigger::TargetFilter;
  type.Field("targetType", &Self::targetType)
      .Field("distanceMin", &Self::distanceMin)
      .Field("distanceMax", &Self::distanceMax);
}

ENGINE_RECORD(CharacterActionTrigger::Action) {
  using Self = CharacterActionTrigger::Action;
  type.Field("probability", &Self::probability)
      .Field("stateName", &Self::stateName)
      .Field("enableFilter", &Self::enableFilter)
      .Field("targetFilter", &Self::targetFilter);
}

ENGINE_RECORD(CharacterActionTrigger::StrategyArgs) {
  using Self = CharacterActionTrigger::StrategyArgs;
  // `delay` is not listed, because Setup overwrites it at each arming that finds a strategy.
  type.Field("delayMin", &Self::delayMin).Field("delayMax", &Self::delayMax).Field("actions", &Self::actions);
}

ENGINE_RECORD(CharacterActionTrigger::StrategyByLevel) {
  using Self = CharacterActionTrigger::StrategyByLevel;
  type.Field("strategyLevel", &Self::strategyLevel).Field("args", &Self::args);
}

ENGINE_TYPE(CharacterActionTrigger, CharacterBaseTrigger) {
  type.Field("strategies", &CharacterActionTrigger::strategies);
}

void StrategyTimerTrigger::Init(AIBehaviors& fsm) {
  CharacterBaseTrigger::Init(fsm);
  // Clears the time of an earlier arming. Without this, a return below would leave the old end
  // time in force.
  targetTime_.reset();
  if (!fightableCharacter_) return;
  const StrategyArgs* strategy = GetNextStrategy(strategies, fightableCharacter_->strategyLevel);
  if (!strategy) return;
  const float spread = std::abs(strategy->plusOrMinusDuration);
  // A duration of 3 with a spread of 1 ends between 2 and 4 seconds from now. The draw is made
  // here and not in Evaluate, so the end does not move while the trigger waits.
  targetTime_ = Time::Now() + strategy->duration + (spread != 0.0f ? Random::Range(-spread, spread) : 0.0f);
}

bool StrategyTimerTrigger::Evaluate(AIBehaviors& fsm) {
  return fightableCharacter_ && targetTime_ && Time::Now() >= *targetTime_;
}

void CharacterActionTrigger::StrategyArgs::Setup() { delay = Random::Range(delayMin, delayMax); }

void CharacterActionTrigger::Init(AIBehaviors& fsm) {
  CharacterBaseTrigger::Init(fsm);
  if (!fightableCharacter_) return LogMissingComponent<FightableCharacter>(fsm, *this);
  nextStrategy_ = GetNextStrategy(strategies, fightableCharacter_->strategyLevel);
  // The pointer leads into `strategies` itself, so the drawn delay is written into that row.
  if (nextStrategy_) nextStrategy_->Setup();
  // TryCalcNextAction never clears the pick, so one left from an earlier arming would make it pass
  // without a new draw.
  nextAction_ = nullptr;
}

bool CharacterActionTrigger::Evaluate(AIBehaviors& fsm) {
  if (!fightableCharacter_ || !nextStrategy_) return false;
  const auto state = Cast<GameObjectBaseState>(fsm.currentState());
  return state && TryCalcNextAction(*state);
}

bool CharacterActionTrigger::TryCalcNextAction(const BaseState& state) {
  // The delay counts from the start of the current state, not from the arming.
  if (state.stateTime() < nextStrategy_->delay) return false;
  const float draw = MathHelper::RandomRatio(1.0f);
  float sum = 0.0f;
  for (const Action& action : nextStrategy_->actions) {
    sum += action.probability;
    // Each action owns a stretch as long as its probability. With 0.2 and 0.5, a draw of 0.1 picks
    // the first, 0.6 the second, and 0.8 none. An action of probability 0 is never picked, since
    // the sum has not grown past the draw.
    if (sum <= draw) continue;
    // An unavailable action does not hand its share to the next one: the loop ends, and the next
    // evaluation draws afresh.
    if (IsActionAvailable(action)) nextAction_ = &action;
    break;
  }
  return nextAction_ != nullptr;
}

bool CharacterActionTrigger::IsActionAvailable(const Action& action) const {
  if (!action.enableFilter) return true;
  // Only this one target is measured. If the closest opponent stands nearer than `distanceMin`,
  // the action is unavailable even when another opponent is inside the band.
  const Ref<Character> target = GetActionTarget(action.targetFilter.targetType);
  if (!target) return false;
  const float distance = Distance(character_->GetTransform().GetPosition(), target->GetTransform().GetPosition());
  return action.targetFilter.distanceMin <= distance && distance <= action.targetFilter.distanceMax;
}

Ref<Character> CharacterActionTrigger::GetActionTarget(TargetType targetType) const {
  constexpr CharacterFindMode kMode = CharacterFindMode::Closest;
  switch (targetType) {
    // The search has no limit of range, because the caller checks the band afterwards.
    case TargetType::Opponent: return FactionManager::FindOpponent(*fightableCharacter_, Math::kInfinity, kMode);
    case TargetType::Friend: return FactionManager::FindFriend(*fightableCharacter_, Math::kInfinity, kMode);
    case TargetType::Superior: return character_->GetSuperior();
  }
  return nullptr;
}

void CharacterActionTrigger::ChangeToTransitionState(AIBehaviors& fsm) {
  if (!nextAction_) return;
  // The name is looked up only now, so a wrong `stateName` shows up as the error below, and the
  // machine stays in its current state.
  if (const Ref<BaseState> state = fsm.GetStateByName(nextAction_->stateName)) return fsm.ChangeActiveState(state);
  Log::Error("Cannot find state [{0}] for [{1}]", nextAction_->stateName, fsm.GetName());
}

}  // namespace quillmoor
