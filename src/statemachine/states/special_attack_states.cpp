/*
 * Adds two effects to the AI attack: killing the attacker when the attack finishes, and changing
 * its materials by a delayed task started at entry.
 */
#include "statemachine/states/special_attack_states.hpp"

#include "characters/fighter/fightable_character.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/graphics/material.hpp"

namespace quillmoor {

namespace {

// The arguments are taken by value, since the task goes on after the Init that started it has
// returned.
Task<> SwitchMaterials(Ref<Character> character, std::vector<AssetRef<Material>> materials, float delay) {
  co_await Seconds(delay);
  character->SetMaterials(std::move(materials));
}

}  // namespace

ENGINE_TYPE(KillSelfState, AttackStateAI) { type.Field("disappearImmediately", &KillSelfState::disappearImmediately); }

ENGINE_TYPE(SwitchMaterialState, AttackStateAI) {
  type.Field("materials", &SwitchMaterialState::materials).Field("startTime", &SwitchMaterialState::startTime);
}

void KillSelfState::OnStateFinished(AIBehaviors& fsm) {
  AttackStateAI::OnStateFinished(fsm);
  if (!fightableCharacter_) return;
  fightableCharacter_->Kill(disappearImmediately);
  if (disappearImmediately && fightableCharacter_) fightableCharacter_->OnDeadStateEnd();
}

void SwitchMaterialState::Init(AIBehaviors& fsm, const InitParam* param) {
  AttackStateAI::Init(fsm, param);
  if (!character_) return;
  std::vector<AssetRef<Material>> copies;
  // Null entries stay null instead of being dropped, so the materials behind them keep their
  // places: three entries give three, whichever are empty.
  for (const AssetRef<Material>& material : materials) copies.push_back(material ? material->Clone() : nullptr);
  // The character runs the task, because the states of an assembled AI sit on an inactive object.
  character_->StartTask(SwitchMaterials(character_, std::move(copies), startTime));
}

}  // namespace quillmoor
