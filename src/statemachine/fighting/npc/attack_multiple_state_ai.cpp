/*
 * Shares a monster's list of targets between peers and feeds it to the warning sign. At entry the
 * master picks the targets and writes them into the entry parameters, while a replica reads them
 * from there. Each action then passes the current list to the sign, which is ended with the state.
 */
#include "statemachine/fighting/npc/attack_multiple_state_ai.hpp"

#include "characters/fighter/fightable_character.hpp"
#include "engine/core/json.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/collections/scratch_list.hpp"

namespace quillmoor {
namespace {

constexpr char kTargets[] = "targets";

}  // namespace

ENGINE_TYPE(AttackMultipleStateAI, AttackMultipleStateEx) {
  type.Field("enableSign", &AttackMultipleStateAI::enableSign).Field("signInfo", &AttackMultipleStateAI::signInfo);
}

void AttackMultipleStateAI::Init(AIBehaviors& fsm, const InitParam* param) {
  AttackMultipleStateEx::Init(fsm, param);
  // The state object is entered repeatedly, so the targets of the last entry must go first.
  targets_.clear();
  if (isReplica()) {
    if (param) ReadTargets(*param);
  } else if (character_) {
    UpdateTargets();
    WriteTargets();
  }
  if (enableSign) signInfo.Setup();
}

void AttackMultipleStateAI::ReadTargets(const InitParam& param) {
  // Replication carries no objects, so the list is usually missing. The first update runs the filter anyway.
  const std::span<const Value> entries = ElementsOf(param.Get(kTargets));
  // One entry that is not an object discards the whole list, so no partial list is taken over. An
  // empty list passes and adds nothing.
  if (!std::ranges::all_of(entries, &Value::IsObject)) return;
  for (const Value& entry : entries) targets_.push_back(AttackTargetInfo::Read(*entry.AsObject()));
}

void AttackMultipleStateAI::WriteTargets() {
  const JsonArrayPtr entries = NewJsonArray();
  for (const AttackTargetInfo& target : targets_) {
    const JsonObjectPtr entry = NewJsonObject();
    target.Write(*entry);
    entries->emplace_back(entry);
  }
  initParam.Set(kTargets, entries);
}

void AttackMultipleStateAI::GetAttackTargets(std::vector<Ref<FightableCharacter>>& characters) const {
  for (const AttackTargetInfo& entry : targets_) characters.push_back(entry.target);
}

void AttackMultipleStateAI::DoAction(AIBehaviors& fsm) {
  AttackMultipleStateEx::DoAction(fsm);
  if (!enableSign) return;
  ScratchList<Ref<FightableCharacter>> targets;
  // Gathered anew on each action, so the sign appears on those who are targets at its start frame,
  // not at entry.
  GetAttackTargets(targets);
  signInfo.Update(*this, fightableCharacter_, targets);
}

void AttackMultipleStateAI::StateEnded(AIBehaviors& fsm) {
  if (enableSign) signInfo.Destroy();
  AttackMultipleStateEx::StateEnded(fsm);
}

void AttackMultipleStateAI::Destroyed() {
  // Not tied to `enableSign`, and needed when the state is destroyed without having ended.
  signInfo.Destroy();
  AttackMultipleStateEx::Destroyed();
}

}  // namespace quillmoor
