/*
 * Places characters, drives their state machines and loads their AI for scripts. Positions and
 * rotations are taken from named markers in the scene, and a missing marker leaves the character
 * where it is. State changes go by name, optionally with a callback that fires once when the state
 * finishes. The AI loaders and MoveToNPC work through callbacks: if there is nothing to load or no
 * way to walk, the callback runs at once.
 */
#include <limits>

#include "app/facades/character_helper.hpp"
#include "characters/appearance/external_ai_loader.hpp"
#include "characters/entity/faction_manager.hpp"
#include "characters/entity/move_agent_ai.hpp"
#include "content/resources/resource_manager.hpp"
#include "engine/script/binding.hpp"
#include "foundation/flow/async.hpp"
#include "foundation/util/hierarchy_util.hpp"
#include "foundation/util/safe_call.hpp"
#include "statemachine/animation/animation_receivers.hpp"
#include "statemachine/player/player_states.hpp"
#include "statemachine/support/character_states_manager.hpp"

namespace quillmoor::CharacterHelper {

namespace {

using CommonExtern::SafeCall;
using Action = Delegate<void()>;

// Misses are not logged, so a wrong marker name shows only in that nothing moves. By default
// inactive objects are not found; MoveToNPC asks for them too.
Ref<Transform> FindMarker(std::string_view name, bool activeOnly = true) {
  const Ref<SceneObject> marker = RoomStatic::FindSceneObject(name, activeOnly, /*logOnMiss=*/false);
  return marker ? &marker->GetTransform() : nullptr;
}

// Multiplies the present scale, so calls add up: a factor of 2 applied twice makes the object four
// times as large. SetCharacterScale below replaces the scale with a uniform one, and repeating it
// changes nothing.
void ScaleCharacter(Ref<SceneObject> object, float scale) {
  if (object) object->GetTransform().SetLocalScale(object->GetTransform().GetLocalScale() * scale);
}

void SetCharacterScale(Ref<SceneObject> object, float scale) {
  if (object) object->GetTransform().SetLocalScale(Vector3::one * scale);
}

void SetPosition(Ref<SceneObject> object, std::string_view markerName) {
  const auto marker = FindMarker(markerName);
  if (object && marker) object->GetTransform().SetPosition(marker->GetPosition());
}

void SetRotation(Ref<SceneObject> object, std::string_view markerName) {
  const auto marker = FindMarker(markerName);
  if (object && marker) object->GetTransform().SetRotation(marker->GetRotation());
}

void SetTransform(Ref<SceneObject> object, std::string_view markerName) {
  const auto marker = FindMarker(markerName);
  // Position and rotation are copied but not the scale, so the size of a marker does not affect
  // the character.
  if (object && marker) CommonExtern::CopyFrom(object->GetTransform(), *marker, /*ignoreScale=*/true);
}

void RotateAroundUp(Ref<SceneObject> object, float angle) {
  if (object) object->GetTransform().Rotate(Vector3::up, angle);
}

void TeleportCharacter(Ref<SceneObject> object, Vector3 position) {
  // The move goes through the agent, not the transform; an object without a MoveAgentAI stays
  // where it is.
  if (const auto agent = On<MoveAgentAI>(object)) agent->TeleportAnyway(position);
}

void TeleportToNearestPlayer(int playerID) {
  const Ref<Player> hero = RoomStatic::GetPlayer(playerID);
  if (!hero) return;
  const auto isPlayer = [](FightableCharacter& character) { return Cast<Player>(&character) != nullptr; };
  // The largest float as range means that distance rules nobody out, and the predicate leaves only
  // players among the friends found.
  const auto nearest =
      FactionManager::FindFriend(*hero, isPlayer, std::numeric_limits<float>::max(), CharacterFindMode::Closest);
  if (nearest) hero->moveAgent->Teleport(nearest->GetTransform().GetPosition());
}

void ChangeStateByNameByCharacter(Ref<SceneObject> object, std::string_view stateName) {
  if (const auto fsm = On<AIBehaviors>(object)) fsm->ChangeActiveStateByName(stateName);
}

/// A handler of a state's finished event that takes itself off before it calls the script.
struct FinishListener {
  void operator()() const {
    // Removal goes by value and takes off the entry equal to this one. It comes before the call
    // because the script may listen to the same state again with the same function; removing
    // afterwards could take off that new entry.
    state->onStateFinished -= *this;
    SafeCall(f);
  }
  // The removal above depends on this: two listeners are equal if both state and function are.
  bool operator==(const FinishListener&) const = default;

  Ref<GameObjectBaseState> state;
  ScriptFunction f;
};

void ChangeStateAndListen(Ref<SceneObject> object, std::string_view stateName, const ScriptFunction& f) {
  // Looks for the character on the object or below it, while ChangeStateByNameByCharacter looks
  // only at the object itself.
  const auto character = object ? object->GetComponentInChildren<Character>() : nullptr;
  const auto state = character ? Cast<GameObjectBaseState>(character->GetStateByName(stateName)) : nullptr;
  // With no such state nothing changes and the function is not called.
  if (!state) return;
  // The listener is added before the change, so a state that finishes as soon as it is entered is
  // still reported.
  state->onStateFinished += FinishListener{state, f};
  character->ChangeActiveState(state);
}

void ChangeStateByName(std::string_view name, std::string_view stateName) {
  ChangeStateByNameByCharacter(ObjectOf(Named(name)), stateName);
}

std::string GetCurrentStateName(Ref<SceneObject> object) {
  const auto fsm = On<AIBehaviors>(object);
  // The machine may exist without a current state, so both are tested before the name is read.
  return fsm && fsm->currentState() ? fsm->currentState()->name : "";
}

void SetInitialStateNameByCharacter(Ref<SceneObject> object, std::string_view stateName, bool force) {
  if (const auto character = On(object)) character->SetInitialStateName(stateName, force);
}

void SetInitialStateName(std::string_view name, std::string_view stateName, bool force) {
  SetInitialStateNameByCharacter(ObjectOf(Named(name)), stateName, force);
}

void ChangePlayerStateByID(int playerID, std::string_view stateName) {
  if (const auto hero = RoomStatic::GetPlayer(playerID)) hero->ChangeStateByName(stateName);
}

void ForceTransStateAnimOnce(Ref<SceneObject> object) {
  if (const auto receiver = On<LegacyAnimationCallback>(object)) receiver->forceTransTimeOnce = true;
}

void LoadExternalAI(Ref<SceneObject> object, Action f) {
  const auto loader = On<ExternalAILoader>(object);
  // Without a loader there is nothing to wait for, so the callback runs at once.
  if (!loader) return SafeCall(f);
  loader->Load([f] { SafeCall(f); });
}

void LoadExternalAIWith(Ref<SceneObject> object, const std::vector<std::string>& coopAINames, Action f) {
  const auto loader = On<ExternalAILoader>(object);
  if (!loader) return SafeCall(f);

  // Starts from the loader's present providers and collects the new ones beside it, so the loader
  // does not see a half-filled list. It is shared because the loads and the final step use it
  // after this function has returned.
  const auto providers = std::make_shared<std::vector<AssetRef<SceneObject>>>(loader->cooperatedAIProviders);
  const auto loadOne = [providers](const std::string& aiName, Async::Done done) {
    ResourceManager::Instance()->LoadWeaponAI(aiName, [providers, done](ResourcePtr resource) {
      // A name that fails to load adds nothing but still reports done, or the chain would stop
      // there. With one provider present and two names, one of them failing, the list ends with
      // two.
      if (resource && resource->Template()) providers->push_back(resource->Template());
      done({});
    });
  };
  Async::Waterfall(coopAINames, loadOne, [object, loader, providers, f](const Value& error) {
    // The loader is tested again, as it may be gone after the loads. The list has to be in place
    // before LoadExternalAI starts the real load; that function looks the loader up anew and calls
    // f even if there is none.
    if (loader) loader->cooperatedAIProviders = *providers;
    LoadExternalAI(object, f);
  });
}

void LoadSpecifiedAI(Ref<SceneObject> object, int aiType, Action f) {
  const auto loader = On<ExternalAILoader>(object);
  if (!loader) return SafeCall(f);
  loader->LoadSpecifiedAI(aiType, [f] { SafeCall(f); });
}

void EnableAI(Ref<Player> player, bool enabled) {
  if (player) player->EnableAI(enabled);
}

}  // namespace

void MoveToNPC(std::string_view name, std::string_view npcName, Action action, bool toHome) {
  const auto player = Named<Player>(name);
  // An inactive NPC still marks a place to walk to.
  const auto npc = FindMarker(npcName, /*activeOnly=*/false);
  if (const auto state = player && npc ? player->GetMoveToState(toHome) : nullptr) {
    // Setup comes first, because the threshold below is read from the state once it knows whom to
    // reach. The action goes with it, to be run by the state after a walk.
    state->Setup(player->GetObject(), npc->GetObject(), action);
    const float distance = (npc->GetPosition() - player->GetTransform().GetPosition()).Magnitude();
    // Beyond the threshold the state takes over and the function returns without running the
    // action. With a threshold of 1.5, a straight distance of 4 starts a walk, while 1 or exactly
    // 1.5 falls through to the call below.
    if (distance > state->adjustedDistanceThresholdToTarget) return player->ChangeActiveState(state);
  }
  SafeCall(action);
}

void StopMove(std::string_view name) {
  const auto character = Named<FightableCharacter>(name);
  // A dead fighter is left alone, since going idle would take it out of the state it died in.
  if (character && !character->isDead) character->ChangeToIdleState();
}

SCRIPT_TABLE(CharacterHelper) {
  // ChangeStateByNameByCharacter and LoadExternalAI are each bound to two functions, which differ
  // in their parameters: the longer forms add a finish callback and a list of AI names.
  type.Function("ScaleCharacter", &ScaleCharacter)
      .Function("SetCharacterScale", &SetCharacterScale)
      .Function("SetPosition", &SetPosition)
      .Function("SetRotation", &SetRotation)
      .Function("SetTransform", &SetTransform)
      .Function("RotateAroundUp", &RotateAroundUp)
      .Function("TeleportCharacter", &TeleportCharacter)
      .Function("TeleportToNearestPlayer", &TeleportToNearestPlayer)
      .Function("ChangeStateByNameByCharacter", &ChangeStateByNameByCharacter)
      .Function("ChangeStateByNameByCharacter", &ChangeStateAndListen)
      .Function("ChangeStateByName", &ChangeStateByName)
      .Function("GetCurrentStateName", &GetCurrentStateName)
      .Function("SetInitialStateNameByCharacter", &SetInitialStateNameByCharacter)
      .Function("SetInitialStateName", &SetInitialStateName)
      .Function("ChangePlayerStateByID", &ChangePlayerStateByID)
      .Function("ForceTransStateAnimOnce", &ForceTransStateAnimOnce)
      .Function("LoadStatesSetConfig", &CharacterStatesManager::LoadStatesSetConfig)
      .Function("LoadExternalAI", &LoadExternalAI, nullptr)
      .Function("LoadExternalAI", &LoadExternalAIWith)
      .Function("LoadSpecifiedAI", &LoadSpecifiedAI, nullptr)
      .Function("LockAllCharactersAI", &RoomStatic::LockAllCharactersAI)
      .Function("UnlockAllCharactersAI", &RoomStatic::UnlockAllCharactersAI)
      .Function("MoveToNPC", &MoveToNPC, false)
      .Function("EnablePlayerAI", [](std::string_view name, bool enabled) { EnableAI(Named<Player>(name), enabled); })
      .Function("EnableSelfPlayerAI", [](bool enabled) { EnableAI(RoomStatic::GetSelfPlayer(), enabled); })
      .Function("StopMove", &StopMove);
}

}  // namespace quillmoor::CharacterHelper
