/*
 * Keeps the running effects in one ordered list and carries each through its life. An application
 * is validated, then merged into a running effect with the same tag, or else set up, started and
 * listed. Tick updates the listed effects until one reports its end, and a removal takes the
 * effect off the list before finishing it and raising onEffectRemoved. Logics and callbacks may
 * come back into this class at these points, so the order of the steps and the repeated checks of
 * the list matter.
 */
#include "statuseffects/status_controller.hpp"

#include <algorithm>

#include "characters/entity/character.hpp"
#include "engine/core/contain.hpp"
#include "engine/core/scope_exit.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/collections/scratch_list.hpp"

namespace quillmoor {
namespace {

bool IsDebuff(const StatusEffect& effect) { return effect.effectType == StatusEffectType::Debuff; }

}  // namespace

ENGINE_TYPE(StatusController, Component) {}

// Gives the first match in order of addition, or null. Null entries are skipped before the test
// sees them.
template <class Test>
Ref<StatusEffect> StatusController::Find(Test test) const {
  for (const Ref<StatusEffect>& effect : statusEffects_) {
    if (effect && test(*effect)) return effect;
  }
  return nullptr;
}

/// The whole batch leaves the list before the first of it finishes, and is this call's own.
template <class Test>
void StatusController::RemoveWhere(Test test) {
  ScratchList<Ref<StatusEffect>> removed;
  for (const Ref<StatusEffect>& effect : ScratchList(statusEffects_)) {
    // The test may itself set off removals, so only an effect that was still listed joins the
    // batch; none is finished twice.
    if (effect && test(*effect) && std::erase(statusEffects_, effect) > 0) removed.push_back(effect);
  }
  for (const Ref<StatusEffect>& effect : removed) {
    if (effect) Contain([&] { Finish(*effect, false); });
  }
}

bool StatusController::AddStatus(Ref<StatusEffect> effect, Ref<SceneObject> goMaker, std::string_view triggerBuffName) {
  if (!effect || !effect->Validate(GetObject())) return false;
  // An effect is running but unlisted in two spans: from its start until OnStart returns, and from
  // leaving the list until OnFinish ends.
  const bool inTransit = effect->isRunning() && std::ranges::count(statusEffects_, effect) == 0;
  if (inTransit) return false;

  if (const auto running = Find([&](const StatusEffect& each) { return each.effectTag == effect->effectTag; })) {
    if (running->Merge(*effect)) return true;
    // Reached when Merge refuses, as it does for Restart. The running effect is often the same
    // instance, so it has to finish before Setup resets its state.
    Remove(*running, false);
    // Someone who heard of that removal may have put the effect back already.
    if (effect->isRunning()) return true;
  }

  // Setup validates once more, because the removal above may have changed what the first check
  // saw.
  if (!effect->Setup(GetObject(), goMaker)) return false;
  Start(*effect);
  // Raised after Start, so that a handler already finds the effect in the list.
  OnEffectAdded(*effect, goMaker, triggerBuffName);
  return true;
}

void StatusController::Start(StatusEffect& effect) {
  // Also when a logic throws: what the others have registered is only undone by a finish.
  const ScopeExit enter([&] { statusEffects_.push_back(effect); });
  effect.OnStart();
}

void StatusController::Tick() {
  if (statusEffects_.empty()) return;
  const bool isReplica = owner && owner->syncAgent.isSlave();
  for (const Ref<StatusEffect>& entry : ScratchList(statusEffects_)) {
    StatusEffect* effect = entry.Get();
    if (!effect || (isReplica && !effect->updateOnSlave)) continue;
    // A replica ignores the result. Elsewhere an ended effect goes through RemoveStatus, so under
    // ReferenceCount it gives up one reference and leaves only when none remains.
    if (!effect->OnUpdate() && !isReplica) RemoveStatus(effect->name);
  }
}

bool StatusController::RemoveStatus(std::string_view statusEffectName, bool isSlave, bool removeRemotely) {
  const Ref<StatusEffect> effect = GetStatusEffect(statusEffectName);
  if (!effect) return false;
  // The first remote request only sets the mark; the next finds it set and goes on to the removal.
  // Setup clears the mark for the next run.
  if (isSlave && removeRemotely && !effect->markedAsRemoveRemotely) {
    effect->markedAsRemoveRemotely = true;
  } else if (effect->DecreaseRefCount()) {
    // Under ReferenceCount with two applications, the first call lowers the count from 2 to 1 and
    // does not get here; the second reaches 0 and does.
    Remove(*effect, removeRemotely);
  }
  return true;
}

void StatusController::RemoveAllStatuses() {
  RemoveWhere([](const StatusEffect&) { return true; });
}

void StatusController::RemoveAllDebuffs() { RemoveWhere(IsDebuff); }

void StatusController::RemoveAllStatuses(const Predicate& check) {
  // The check comes first, so an effect that fails it keeps all its references.
  RemoveWhere([&](StatusEffect& effect) { return check(effect) && effect.DecreaseRefCount(); });
}

void StatusController::Remove(StatusEffect& effect, bool removeRemotely) {
  std::erase(statusEffects_, &effect);
  Finish(effect, removeRemotely);
}

// OnFinish has cleared the running state before the callback is raised, so a handler can add the
// same instance again. AddStatus looks for this after its own Remove.
void StatusController::Finish(StatusEffect& effect, bool removeRemotely) {
  effect.OnFinish();
  OnEffectRemoved(effect, removeRemotely);
}

void StatusController::OnEffectAdded(StatusEffect& effect, Ref<SceneObject> goMaker, std::string_view triggerBuffName) {
  // Calls a copy, so a handler may replace or clear onEffectAdded while it is being called.
  if (const auto callback = onEffectAdded) callback(effect, goMaker, triggerBuffName);
}

void StatusController::OnEffectRemoved(StatusEffect& effect, bool removeRemotely) {
  if (const auto callback = onEffectRemoved) callback(effect, removeRemotely);
}

Ref<StatusEffect> StatusController::GetStatusEffect(std::string_view name) const {
  return Find([name](const StatusEffect& effect) { return effect.name == name; });
}

bool StatusController::ContainsAnyStatus(std::span<const std::string> names) const {
  return std::ranges::any_of(names, [this](const std::string& name) { return ContainsStatus(name); });
}

bool StatusController::IsStatusAvailable(std::string_view name) const {
  const Ref<StatusEffect> effect = GetStatusEffect(name);
  return effect && effect->IsAnyLogicAvailable();
}

// Either flag counts here, so an effect that blocks rotation alone is enough.
bool StatusController::IsBlocked() const {
  return Find([](const StatusEffect& effect) { return effect.blockStatus != BlockStatus{}; }) != nullptr;
}

bool StatusController::IsPositionBlocked() const {
  return Find([](const StatusEffect& effect) { return effect.IsPositionBlocked(); }) != nullptr;
}

bool StatusController::ContainsDebuff() const { return Find(IsDebuff) != nullptr; }

}  // namespace quillmoor
