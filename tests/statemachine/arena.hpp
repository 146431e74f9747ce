/*
 * Sets up a room in which state machines can run without game content. The constructor makes
 * settings, floor and room; Spawn then builds a character from the shared body plus the test's own
 * YAML, registers it with the room and leaves it in Idle. From there a test enters a state and
 * steps frames until a position or state name is reached. The counter behind Spawn gives each
 * character its name and network ID.
 */
#pragma once

#include "characters/entity/move_agent_ai.hpp"
#include "characters/npc/monster.hpp"
#include "engine/core/format.hpp"
#include "foundation/settings/game_global_settings.hpp"
#include "replication/character_sync_manager.hpp"
#include "rooms/room/room.hpp"
#include "rooms/room/room_static.hpp"
#include "statemachine/states/character_base_state.hpp"
#include "support/content.hpp"
#include "support/near.hpp"
#include "support/resource_test.hpp"
#include "support/scenery.hpp"

namespace quillmoor {

/// A battle room with a floor, and characters whose states the tests write.
class Arena : public ResourceTest {
 protected:
  // Shared by the floor, the walls of tests and the ground masks of the movers. Whatever is put on
  // another layer is no ground to them.
  static constexpr int kGroundLayer = 8;

  /// Its states can play "Loop", which never ends, and "Once", which has 30 frames in one second.
  static constexpr char kBody[] = R"(
CapsuleController: {radius: 0.4, height: 2, center: [0, 1, 0]}
RichAIEx:
MoveAgentAI:
ClipPlayer:
  clips: [{name: loop, length: 1, frameRate: 30}, {name: once, length: 1, frameRate: 30}]
LegacyAnimationCallback:
AIBehaviors: {animationCallbackComponent: LegacyAnimationCallback, animationCallbackMethodName: OnAnimationState}
/Loop: {AIAnimationState: {name: loop, animationWrapMode: Loop}}
/Once: {AIAnimationState: {name: once, animationWrapMode: Once}}
/Idle: {IdleStateAI: {name: Idle, animationStates: Loop}}
)";

  // Everything made here has to exist before the first Spawn, which hangs its character under the
  // room.
  Arena() {
    auto& options = Make<GameGlobalSettings>()->characterOptions;
    options.attackBoxCube = options.attackBoxSphere = MakeTemplate("{}");
    Layers::SetName(kGroundLayer + 1, "SelfPlayer");
    MakeFloor(60.0f)->GetObject().SetLayer(kGroundLayer);
    room = MakeObject("{Room: {}, /BattleConfigs: {}}")->GetComponent<Room>();
  }

  /// A character of class `T` in the room, idle. `yaml` adds components and states to its body.
  template <class T = Monster>
  Ref<T> Spawn(Vector3 position, const std::string& yaml = "", Sources sources = {}) {
    // Makes "from: body" resolve, and replaces an entry of that name passed in by the caller. The
    // class name becomes a component key, and the test's YAML follows at the same level.
    sources["shared/body.yaml"] = kBody;
    const auto source = MakeTemplate(Format("from: body\n{0}:\n{1}", TypeOf<T>().name, yaml), std::move(sources));
    const Ref<SceneObject> object = Instantiate(source, position, Quaternion::identity, room->GetTransform());
    const auto character = object->template GetComponent<T>();
    // Counts up here, and the network ID below takes the same number: the first character is
    // "Character1" with ID 1.
    object->SetName(Format("Character{0}", ++spawned_));
    object->GetComponent<MoveAgentAI>()->groundMask = LayerMask::Of(kGroundLayer);
    object->GetComponent<RichAIEx>()->groundMask = LayerMask::Of(kGroundLayer);
    // The fsm gets the states of the whole hierarchy, the body's and the test's. This must come
    // before the change to "Idle", which looks the state up by name.
    character->fsm->states = object->GetComponentsInChildren<BaseState>();
    character->SetNetworkID(spawned_);
    character->syncAgent.SetRole(CharacterSyncAgent::Role::Local);
    RoomStatic::AddCharacter(character);
    character->ChangeStateByName("Idle");
    Step();
    return character;
  }

  Ref<FightableCharacter> SpawnOpponent(Vector3 position) {
    const auto opponent = Spawn<FightableCharacter>(position);
    opponent->SetFaction(Faction::PlayerA);
    return opponent;
  }

  // The mode sits on the shared manager and not on the character, so it changes for the whole
  // room.
  static void MakeReplica(Character& character) {
    CharacterSyncManager::Instance().isSinglePlayerMode = false;
    character.syncAgent.SetRole(CharacterSyncAgent::Role::Slave);
  }

  // Forces the change, so a state can be entered again while it is running, which restarts it with
  // new settings. The result is the character's own state object, so a test can go on to read or
  // alter it.
  template <class T = CharacterBaseState>
  static Ref<T> Enter(Ref<Character> character, std::string_view stateName, const JsonObject* param = nullptr) {
    EXPECT_TRUE(character->ForceChangeStateByName(stateName, param));
    return Cast<T>(character->GetStateByName(stateName));
  }

  // Gives up with false after maxFrames, which also lets a test demand that a state is not reached
  // in that time.
  [[nodiscard]] bool StepUntilState(Ref<Character> character, std::string_view stateName, int maxFrames = 1000) {
    return StepUntil([&] { return character->GetCurrentStateName() == stateName; }, maxFrames);
  }

  /// As if it had gone to its pool and come back.
  static void Respawn(Character& character) {
    character.OnDespawned();
    character.OnSpawned();
  }

  /// On the floor, whatever its height.
  static Vector3 Place(Ref<Component> component) { return component->GetTransform().GetPosition().Flat(); }

  Ref<Room> room;

 private:
  // Number of characters spawned so far, and so the last ID given out.
  int spawned_ = 0;
};

}  // namespace quillmoor
