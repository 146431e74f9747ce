/*
 * Registers the entity classes with the script system, giving C++ members the names by which
 * scripts reach them. Most entries bind a member directly. Overloaded names need the exact
 * signature spelled out, and small lambdas stand in where the C++ form does not suit a script.
 * Values after a member are the defaults of its last parameters, so a changed C++ signature has to
 * be matched here by hand.
 */
#include "characters/entity/character.hpp"
#include "engine/graphics/material.hpp"
#include "engine/script/binding.hpp"
#include "statuseffects/status_controller.hpp"
#include "statuseffects/status_effect.hpp"

namespace quillmoor {

SCRIPT_ENUM(GameplayObject::MarkScope);
// Both forms of AddBuff and RemoveBuffs take this type, so scripts need its values to call them.
SCRIPT_ENUM(BuffType);

// `visible` and `collidable` are bound with a getter alone. A script that wants to change
// rendering or collision calls EnableRender or EnableCollider instead.
SCRIPT_CLASS(GameplayObject) {
  type.Function("EnableRender", &GameplayObject::EnableRender)
      .Function("EnableCollider", &GameplayObject::EnableCollider)
      .Function("OnRendererUpdated", &GameplayObject::OnRendererUpdated)
      .Function("OnColliderUpdated", &GameplayObject::OnColliderUpdated)
      .Function("UnregisterStateGlobalAction", &GameplayObject::UnregisterStateGlobalAction)
      .Function("ClearStateGlobalAction", &GameplayObject::ClearStateGlobalAction)
      .Function("ContainsStateGlobalAction", &GameplayObject::ContainsStateGlobalAction)
      .Function("AddStateGlobalMark", &GameplayObject::AddStateGlobalMark)
      .Function("RemoveStateGlobalMark", &GameplayObject::RemoveStateGlobalMark)
      .Function("ContainsStateGlobalMark", &GameplayObject::ContainsStateGlobalMark)
      .Function("ClearWorldMarks", &GameplayObject::ClearWorldMarks)
      .Property("visible", &GameplayObject::visible)
      .Property("collidable", &GameplayObject::collidable);
}

// `networkID` is written through SetNetworkID, not into a field, so an assignment in a script runs
// the same code as a call from C++.
SCRIPT_CLASS(NetObject) {
  // The sync agent is a member object, so the lambda hands out a reference to it; a script works
  // on the object's own agent and not on a copy. The forced state changes default their last
  // argument to null, while ChangeStateByName defaults its own to false.
  type.Property("networkID", &NetObject::networkID, &NetObject::SetNetworkID)
      .Property("syncAgent", [](NetObject& object) { return Ref(&object.syncAgent); })
      .Property("isBuilding", &NetObject::isBuilding)
      .Function("ResetNetworkRole", &NetObject::ResetNetworkRole)
      .Function("SetNetworkRoleForce", &NetObject::SetNetworkRoleForce, nullptr)
      .Function("CalcNetworkRole", &NetObject::CalcNetworkRole)
      .Function("GetCurrentState", [](const NetObject& object) { return object.GetCurrentState(); })
      .Function("GetCurrentStateName", &NetObject::GetCurrentStateName)
      .Function("GetPreviousStateName", &NetObject::GetPreviousStateName)
      .Function("GetStateByName", &NetObject::GetStateByName)
      .Function("ChangeActiveState", &NetObject::ChangeActiveState)
      .Function("ChangeStateByName", &NetObject::ChangeStateByName, false)
      .Function("ForceChangeState", &NetObject::ForceChangeState, nullptr)
      .Function("ForceChangeStateByName", &NetObject::ForceChangeStateByName, nullptr)
      .Function("SetInitialStateName", &NetObject::SetInitialStateName);
}

// The move agent, the status controller and the body sizes are read-only: a script can use them
// but not put others in their place. Speeds, effect settings and the two callbacks can be
// assigned.
SCRIPT_CLASS(Character) {
  using Text = std::string_view;
  using Maker = Ref<SceneObject>;
  // Scripts get only those forms of AddStatusEffect and AddBuff that pass `isSyncing` as false, so
  // a slave's script cannot add effects. The removals do expose the flag, with false as its
  // default. Three arguments fit both forms of AddStatusEffect, which then differ in the second: a
  // maker or a time. AddBuff takes four to six arguments without a time and exactly seven with
  // one, so a new default on the longer form would make the two overlap.
  type.DescribedFields()
      .Property("interactive", &Character::interactive)
      .Property("autoMovable", &Character::autoMovable)
      .Property("locked", &Character::locked)
      .Property("initialPosition", &Character::initialPosition, &Character::SetInitialPosition)
      .ReadOnlyField("moveAgent", &Character::moveAgent)
      .ReadOnlyField("statusController", &Character::statusController)
      .ReadOnlyField("bodyRadius", &Character::bodyRadius)
      .ReadOnlyField("bodyHeight", &Character::bodyHeight)
      .Field("fxScale", &Character::fxScale)
      .Field("fxClass", &Character::fxClass)
      .Field("movementSpeed", &Character::movementSpeed)
      .Field("rotationSpeed", &Character::rotationSpeed)
      .Field("onSpawned", &Character::onSpawned)
      .Field("onCharacterCommand", &Character::onCharacterCommand)
      .Function("LockCharacter", &Character::LockCharacter)
      .Function("LockCharacterAI", &Character::LockCharacterAI)
      .Function("SetLayer", &Character::SetLayer)
      .Function("EnableShadow", &Character::EnableShadow)
      .Function("SetShadowAvailable", &Character::SetShadowAvailable)
      .Function("SetMaterials", &Character::SetMaterials)
      .Function("ResetMaterials", &Character::ResetMaterials)
      .Function("ResetMatGlowColors", &Character::ResetMatGlowColors)
      .Function("HandleSpringMangers", &Character::HandleSpringMangers)
      .Function("IgnoreNextAnimBlend", &Character::IgnoreNextAnimBlend)
      .Function("AddStatusEffect", Overload<Text, Maker, Text>(&Character::AddStatusEffect), "")
      .Function("AddStatusEffect", Overload<Text, float, Maker, Text>(&Character::AddStatusEffect), "")
      .Function("AddBuff", Overload<Text, int, BuffType, Maker, Text, bool>(&Character::AddBuff), "", false)
      .Function("AddBuff", Overload<Text, int, float, BuffType, Maker, Text, bool>(&Character::AddBuff))
      .Function("RemoveStatusEffect", &Character::RemoveStatusEffect, false, false)
      .Function("RemoveAllStatusEffects", &Character::RemoveAllStatusEffects, false)
      .Function("RemoveAllDebuffs", &Character::RemoveAllDebuffs, false)
      .Function("RemoveBuffs", &Character::RemoveBuffs)
      .Function("GetStatusEffect", &Character::GetStatusEffect)
      .Function("ContainsStatusEffect", &Character::ContainsStatusEffect)
      .Function("ContainsDebuff", &Character::ContainsDebuff)
      .Function("IsBuffAvailable", &Character::IsBuffAvailable)
      .Function("IsStatusTextAvailabled", &Character::IsStatusTextAvailabled)
      .Function("IsStatusEffectValidInScene", &Character::IsStatusEffectValidInScene)
      .Function("GetAllStatusEffectNames",
                [](const Character& character) {
                  // The C++ method appends to a list the caller owns. Scripts get a new list from
                  // each call instead, so names from an earlier call cannot pile up.
                  std::vector<std::string> names;
                  character.GetAllStatusEffectNames(names);
                  return names;
                })
      .Function("GetSuperior", &Character::GetSuperior)
      .Function("SetSuperior", &Character::SetSuperior)
      .Function("AddSubordinate", &Character::AddSubordinate)
      .Function("RemoveSubordinate", &Character::RemoveSubordinate)
      .Function("GetSubordinateCount", &Character::GetSubordinateCount)
      .Function("SendCharacterCommand", Overload<Ref<Character>, const std::string&>(&Character::SendCharacterCommand))
      .Function("OpenDiagloue3D", &Character::OpenDiagloue3D)
      .Function("OpenDialogue3DWithText", &Character::OpenDialogue3DWithText)
      .Function("CloseDialogue3D", &Character::CloseDialogue3D)
      .Function("GetStateDialogueText", &Character::GetStateDialogueText)
      .Function("GetFloatingPivot", &Character::GetFloatingPivot)
      .Function("PlayFX", Overload<Text, bool>(&Character::PlayFX))
      .Function("PlayFX", Overload<Text, FXBindType, Text, bool, Vector3, Vector3, Vector3>(&Character::PlayFX))
      .Function("PlaySound", &Character::PlaySound)
      .Function("PauseAllSound", &Character::PauseAllSound);
}

// Registers the type with no members of its own.
SCRIPT_CLASS(NPC) {}

// A script gives `Move` a displacement to move at once, or a displacement and a time to spread it
// out. The lambda drops the CharacterMover that the timed form returns, so a script cannot hold on
// to a single move; `Stop` ends all timed moves together, and the walk with them.
SCRIPT_CLASS(CharacterMoveAgent) {
  using Agent = CharacterMoveAgent;
  // Both forms of LookAt take one argument, so only its type, a point or a Transform, tells them
  // apart. A Teleport from a script can fail for want of ground, so its result matters;
  // TeleportSimple goes to the exact point.
  type.DescribedFields()
      .Function("Move", Overload<Vector3>(&Agent::Move))
      .Function("Move", [](Agent& agent, Vector3 displacement, float time) { agent.Move(displacement, time); })
      .Function("Stop", &Agent::Stop)
      .Function("EnableGravity", &Agent::EnableGravity)
      .Function("LookAt", Overload<Vector3>(&Agent::LookAt))
      .Function("LookAt", Overload<Ref<Transform>>(&Agent::LookAt))
      .Function("LookTo", &Agent::LookTo)
      .Function("Teleport", &Agent::Teleport)
      .Function("TeleportAnyway", &Agent::TeleportAnyway)
      .Function("TeleportSimple", &Agent::TeleportSimple);
}

}  // namespace quillmoor
