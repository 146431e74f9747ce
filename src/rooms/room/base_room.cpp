/*
 * Keeps a room's characters and scene objects, and makes the room reachable through `current`.
 * Creation registers the listeners, the first tick gathers the scene's other roots under the room,
 * and the end of loading sets up the camera. Characters are held by name, with fighters and
 * players also in lists of their own, so adding and removing must keep all three in step. Locks on
 * the characters' AI are counted, and the count also decides how a newcomer starts.
 */
#include "rooms/room/base_room.hpp"

#include "characters/player/player.hpp"
#include "engine/core/log.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/graphics/camera.hpp"
#include "engine/scene/scene.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/events/messenger_events.hpp"
#include "foundation/util/component_util.hpp"
#include "foundation/util/hierarchy_util.hpp"
#include "render/camera/camera_settings.hpp"
#include "render/camera/game_main_camera.hpp"
#include "replication/custom_room_message.hpp"

namespace quillmoor {

ENGINE_TYPE(BaseRoom, Component) {}

void BaseRoom::Created() {
  // A second room is reported but still takes over as `current`.
  if (current) Log::Error("Duplicated room component! [{0}], [{1}]", current->GetName(), GetName());
  current = this;
  AddRoomObject(RICHAI_TARGET_GROUP);
  AddRoomObject(SCENE_CAMERA_FOCUS_CENTER);
  RegisterEvents();
}

void BaseRoom::FirstTick() {
  for (const Ref<SceneObject>& root : GetObject().GetScene()->GetRoots()) {
    // The root that holds the room is left out, because moving it below its own descendant would
    // make a cycle.
    if (root && !GetTransform().IsChildOf(root->GetTransform())) AttachToScene(*root);
  }
}

void BaseRoom::Destroyed() {
  // Cleared only if it still points here. When a new room is created before the old one is
  // destroyed, the old one must not wipe out its successor.
  if (current == this) current = nullptr;
  UnregisterEvents();
}

void BaseRoom::RegisterEvents() {
  Messenger::AddListener(MessengerEvents::LOADING_TASKS_ALL_DONE, this, &BaseRoom::OnLoadingTasksAllDone);
  Messenger::AddListener(MessengerEvents::ON_RECEIVE_CUSTOM_ROOM_MESSAGE, this, &BaseRoom::OnCustomRoomMessage);
}

void BaseRoom::UnregisterEvents() {
  Messenger::RemoveListener(MessengerEvents::LOADING_TASKS_ALL_DONE, this, &BaseRoom::OnLoadingTasksAllDone);
  Messenger::RemoveListener(MessengerEvents::ON_RECEIVE_CUSTOM_ROOM_MESSAGE, this, &BaseRoom::OnCustomRoomMessage);
}

void BaseRoom::OnLoadingTasksAllDone() {
  loadingCompleted_ = true;
  InitSceneCamera();
}

Ref<Transform> BaseRoom::GetCameraObject() const { return GetTransform().Find(SCENE_CAMERA); }

void BaseRoom::InitSceneCamera() {
  const Ref<Camera> camera = UtilEx::GetComponentSafe<Camera>(GetCameraObject());
  const Ref<CameraSettings> settings = GetComponentInChildren<CameraSettings>();
  if (camera && settings) settings->Apply(camera);

  GameMainCamera& mainCamera = GameMainCamera::Instance();
  // The main camera is given whatever was found, null included. Only the settings need both parts.
  mainCamera.SetCamera(camera, GetTransform().Find(SCENE_CAMERA_TARGET));
  mainCamera.ResetToInitPosition();
}

Ref<Transform> BaseRoom::GetSceneRoot() const { return GetTransform(); }

Ref<SceneObject> BaseRoom::AddRoomObject(std::string name) {
  return SceneObject::Create(std::move(name), GetSceneRoot());
}

// Without a name the object goes directly under the room. A named parent that does not exist yet
// is created under the scene root, so later calls with that name can find it.
void BaseRoom::AttachToScene(SceneObject& object, std::string_view parentName) {
  Ref<SceneObject> parent = GetObject();
  if (!parentName.empty()) parent = SceneSearch::FindDescendant(parent, parentName);
  if (!parent) parent = AddRoomObject(std::string(parentName));
  object.GetTransform().SetParent(parent->GetTransform());
}

Ref<SceneObject> BaseRoom::FindSceneObject(std::string_view name, bool activeOnly) const {
  return name.empty() ? nullptr : CommonExtern::FindChild(GetObject(), name, activeOnly);
}

// Appends to `objects` without clearing it, and skips names that are not found, so positions in
// the two lists need not match.
void BaseRoom::FindSceneObjects(std::span<const std::string> names, std::vector<Ref<SceneObject>>& objects,
                                bool activeOnly) const {
  for (const std::string& name : names) {
    if (const Ref<SceneObject> object = FindSceneObject(name, activeOnly)) objects.push_back(object);
  }
}

bool BaseRoom::AddCharacter(Ref<Character> character) {
  if (!character || character->GetName().empty()) return false;
  // The name is the key of the map, and a second `Set` would take it from the character that holds
  // it.
  if (characters_.Find(character->GetName())) {
    Log::Error("Duplicated character registration for [{0}]", character->GetName());
    return false;
  }
  OnAddCharacter(*character);
  return true;
}

void BaseRoom::OnAddCharacter(Character& character) {
  characters_.Set(character.GetName(), character);
  if (auto* fighter = Cast<FightableCharacter>(&character)) fightableCharacters_.push_back(fighter);
  if (auto* player = Cast<Player>(&character)) players_.push_back(player);
  // Comes after the registration, so that a character who joins during a lock is already in all
  // the lists when its AI is locked.
  if (IsLockingCharactersAI()) character.LockCharacterAI(true);
}

// False means only a null or unnamed character. One that was never registered, or was refused as a
// duplicate, still gives true although nothing is removed.
bool BaseRoom::RemoveCharacter(Ref<Character> character) {
  if (!character || character->GetName().empty()) return false;

  // A character that was refused as a duplicate must not take the name from its holder.
  const Ref<Character>* holder = characters_.Find(character->GetName());
  // An entry whose character has gone is cleared as well, which frees the name.
  if (holder && (*holder == character || !*holder)) OnRemoveCharacter(*character);
  return true;
}

void BaseRoom::OnRemoveCharacter(Character& character) {
  // Sent before the lists change, so listeners can still look the character up by its id.
  Messenger::Broadcast(MessengerEvents::ON_REMOVE_CHARACTER, character.networkID());
  characters_.Remove(character.GetName());
  const auto isLeaving = [leaving = Ref(&character)](const auto& entry) { return entry == leaving; };
  std::erase_if(fightableCharacters_, isLeaving);
  std::erase_if(players_, isLeaving);
}

Ref<Character> BaseRoom::GetCharacter(std::string_view name) const {
  const Ref<Character>* character = characters_.Find(name);
  return character ? *character : nullptr;
}

Ref<Character> BaseRoom::GetCharacterByNetworkID(int networkID) const {
  // Ids of 0 or less never match, so characters without a positive id cannot be found this way.
  if (networkID <= 0) return nullptr;
  for (const auto& [name, character] : characters_) {
    if (character && character->networkID() == networkID) return character;
  }
  return nullptr;
}

void BaseRoom::LockAllCharactersAI() {
  // Only the first lock and the last unlock reach the characters. After two locks and one unlock
  // the count is 1, and everyone stays locked.
  if (++lockingTimes_ == 1) SetCharactersAILocked(true);
}

void BaseRoom::UnlockAllCharactersAI() {
  // The count must not fall below 0. From -1 the next lock would bring it to 0 instead of 1, and
  // nobody would be locked.
  if (lockingTimes_ <= 0) return Log::Info("Mismatched call of DecreaseLockingTimes");
  if (--lockingTimes_ == 0) SetCharactersAILocked(false);
}

void BaseRoom::SetCharactersAILocked(bool locked) {
  // Locking can change states, and that may add or remove characters, so the walk uses a copy
  // rather than the live map.
  ScratchList<Ref<Character>> snapshot;
  for (const auto& [name, character] : characters_) snapshot.push_back(character);

  for (const Ref<Character>& character : snapshot) {
    // A lock changes states, and a state can turn the lock round. That later walk has then reached everyone.
    if (IsLockingCharactersAI() != locked) return;
    if (character) character->LockCharacterAI(locked);
  }
}

}  // namespace quillmoor
