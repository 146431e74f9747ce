/*
 * Runs the life of a battle room, from its pools and event listeners to the win camera. Events
 * from the messenger arrive in the handlers here, which pause or resume the battle or move the
 * camera. Pausing takes a counted AI lock, so each `Pause` needs its `Resume`. `Destroyed` gives
 * back what the room has set in objects that outlive it, such as the main camera, the attack box
 * pool and the GUI audio listener.
 */
#include "rooms/room/room.hpp"

#include "app/game_manager.hpp"
#include "characters/appearance/player_resource_cache.hpp"
#include "characters/combat/attack_box_pool.hpp"
#include "characters/player/player.hpp"
#include "characters/player/player_controller.hpp"
#include "characters/player/skill_lookups.hpp"
#include "engine/core/log.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/graphics/renderers/particle_system.hpp"
#include "engine/scene/spawn_pool.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/events/messenger_events.hpp"
#include "foundation/pools/pool_key.hpp"
#include "foundation/util/component_util.hpp"
#include "foundation/util/safe_call.hpp"
#include "render/camera/game_main_camera.hpp"
#include "rooms/cameras/room_win_camera.hpp"
#include "rooms/room/room_static.hpp"
#include "rooms/spawning/monster_spawner.hpp"
#include "rooms/spawning/room_command_implementer_manager.hpp"
#include "ui/audio/sound_manager.hpp"
#include "ui/controls/battle_buttons.hpp"
#include "ui/input/input_manager.hpp"

namespace quillmoor {
namespace {

// The controller may not exist yet, as when the room is paused during `InitRoom`; the buttons are
// locked regardless.
void LockControls(bool lock) {
  BattleButtons::Lock(lock);
  if (PlayerController::current) PlayerController::current->Lock(lock);
}

// The second argument makes the camera jump to the hero, as on a first activation.
void FollowWithCamera(Ref<Player> hero) {
  if (hero) GameMainCamera::Instance().SetFollowTarget(hero->GetTransform(), true);
}

}  // namespace

ENGINE_TYPE(Room, BaseRoom) {
  type.Field("battleConfigRoot", &Room::battleConfigRoot)
      .Field("indicatorPrefab", &Room::indicatorPrefab)
      .Field("sceneWinCameraRoot", &Room::sceneWinCameraRoot);
}

void Room::Created() {
  BaseRoom::Created();
  // This `current` is a separate variable from the one in `BaseRoom`, so it has to be set here
  // too.
  current = this;
  CommonExtern::AddComponentSafe<RoomCommandImplementerManager>(GetObject());
  FindStageRoots();
  InitPools();
  PlayerResourceCache::ClearInvalidCaches();
}

void Room::InitPools() {
  const auto create = [this](const char* key) {
    return SpawnPool::Create(key, AddRoomObject(PoolKey::MakePoolName(key)));
  };
  for (const char* key : {PoolKey::MONSTER, PoolKey::PUPPET, PoolKey::FX, PoolKey::REWARD, PoolKey::GUARDIANPET}) {
    create(key);
  }
  // This pool is handed to a static holder, which is why `Destroyed` has to call `Uninit`.
  AttackBoxPool::Init(create(PoolKey::AttackBox));
}

void Room::FirstTick() {
  BaseRoom::FirstTick();
  if (GameManager::Instance) GameManager::Instance->EnableGUIAudioListener(false);
}

void Room::Tick() { InputManager::Instance().HandlePendingList(); }

void Room::Destroyed() {
  // A newer room may already have taken over `current`, and must not lose it when the old one
  // goes.
  if (current == this) current = nullptr;
  // The last step of the preload, which would bring the sound back, dies with the room.
  if (runningPreloads_ > 0) SoundManager::ignoreAudio = false;
  ClearBlackboard();
  AttackBoxPool::Uninit();
  GameMainCamera::Instance().SetCamera(nullptr, nullptr);
  if (GameManager::Instance) GameManager::Instance->EnableGUIAudioListener(true);
  GameplayObject::ClearWorldMarks();
  SkillDataManager::ClearPlayerSkillCache();
  // The base part goes last, in reverse of `Created`, so the steps above can still use it.
  BaseRoom::Destroyed();
}

// Each listener added here needs its removal in `UnregisterEvents`, or the messenger would go on
// calling a room that is gone.
void Room::RegisterEvents() {
  BaseRoom::RegisterEvents();
  Messenger::AddListener(MessengerEvents::ON_START_DIALOGUE, this, &Room::OnStartDialogue);
  Messenger::AddListener(MessengerEvents::ON_FINISH_DIALOGUE, this, &Room::OnFinishDialogue);
  Messenger::AddListener(MessengerEvents::ON_START_TIP, this, &Room::OnStartTip);
  Messenger::AddListener(MessengerEvents::ON_FINISH_TIP, this, &Room::OnFinishTip);
  Messenger::AddListener(MessengerEvents::ON_PLAYER_DEAD, this, &Room::OnPlayerDead);
  Messenger::AddListener(MessengerEvents::ON_PLAYER_RELIVE, this, &Room::OnPlayerRelive);
  Messenger::AddListener(MessengerEvents::ON_MONSTER_DEAD, this, &Room::OnMonsterDead);
  SubscribeToCustomMessages();
}

void Room::UnregisterEvents() {
  BaseRoom::UnregisterEvents();
  Messenger::RemoveListener(MessengerEvents::ON_START_DIALOGUE, this, &Room::OnStartDialogue);
  Messenger::RemoveListener(MessengerEvents::ON_FINISH_DIALOGUE, this, &Room::OnFinishDialogue);
  Messenger::RemoveListener(MessengerEvents::ON_START_TIP, this, &Room::OnStartTip);
  Messenger::RemoveListener(MessengerEvents::ON_FINISH_TIP, this, &Room::OnFinishTip);
  Messenger::RemoveListener(MessengerEvents::ON_PLAYER_DEAD, this, &Room::OnPlayerDead);
  Messenger::RemoveListener(MessengerEvents::ON_PLAYER_RELIVE, this, &Room::OnPlayerRelive);
  Messenger::RemoveListener(MessengerEvents::ON_MONSTER_DEAD, this, &Room::OnMonsterDead);
  UnsubscribeFromCustomMessages();
}

void Room::InitRoom(const ScriptTable& roomDataRaw) {
  // Without a table the room data stays as it is, and the rest of the set-up still runs.
  if (roomDataRaw) roomData_.From(roomDataRaw);
  // Takes one AI lock, which holds until a matching `Resume`.
  Pause();
  BuildRoomData();
  RequestPreloadData();
}

void Room::SetStatusRawData(const ScriptTable& rawData) {
  status.SetRaw(rawData);
  status.Initalize();
}

void Room::OnLoadingTasksAllDone() {
  BaseRoom::OnLoadingTasksAllDone();
  BuildMapIndicator();
  // `init` is needed because slot 1 is refused otherwise. The hero is born in single-player mode
  // and idle in others.
  SwitchSelfPlayer(HeroSlot::Battle, true, false);
}

void Room::OnAddCharacter(Character& character) {
  BaseRoom::OnAddCharacter(character);
  CacheCharacterToPreload(character);
  Player* player = Cast<Player>(&character);
  // Monsters and local robots are not placed here, although both can be a `Player`.
  if (player && !player->playerData.isMonster && !player->playerData.isLocalRobot) PlacePlayer(*player);
  // Comes after the placing, so that pets that waited for this owner find it where it belongs.
  PlaceWaitingPets(character);
}

void Room::Pause() {
  GameMainCamera::Instance().EnableZoom(false);
  InputManager::Instance().ClearBattleKeys(false);
  // A dialogue during a blocking tip raises the count from 1 to 2; when it finishes, 1 is left and
  // the AI stays locked until the tip finishes too.
  LockAllCharactersAI();
  // A hero that is steered by hand is held by its locked controls alone.
  if (const Ref<Player> hero = GetSelfPlayer(); hero && !hero->aiEnabled()) hero->LockCharacterAI(false);
  LockControls(true);
}

void Room::Resume() {
  GameMainCamera::Instance().EnableZoom(true);
  // After the end of the battle the lock is kept, so a dialogue that finishes late does not set
  // the characters fighting again.
  if (!RoomStatic::status().isBattleEnded) UnlockAllCharactersAI();
  LockControls(false);
}

void Room::OnStartDialogue(const std::string& dialogueID) { Pause(); }

void Room::OnFinishDialogue(const std::string& dialogueID) {
  Resume();
  onDialogueFinished(dialogueID);
}

void Room::OnStartTip(const std::string& tipID, bool blocked) {
  // `OnFinishTip` tests the same flag; a tip that did not pause must not release a lock that
  // something else holds.
  if (blocked) Pause();
}

void Room::OnFinishTip(const std::string& tipID, bool blocked) {
  if (blocked) Resume();
}

void Room::OnGamePaused(bool paused) {
  // A copy, because the callbacks may add or remove characters; an entry may also have become null
  // by its turn.
  for (const Ref<FightableCharacter>& character : ScratchList(GetFightableCharacters())) {
    if (character) character->OnGamePaused(paused);
  }
}

void Room::OnPlayerDead(Ref<Player> player) {
  if (!IsSelfPlayer(player) || !status.autoSwitchCameraToPlayer) return;
  const auto& heroes = GetRealPlayers();
  // Partners who wait in their slots, and the heroes of players who have gone, are out of sight.
  const auto living =
      std::ranges::find_if(heroes, [](const Ref<Player>& hero) { return hero->isActivated && !hero->isDead; });
  // With nobody left alive and activated, the camera stays where it is.
  if (living != heroes.end()) FollowWithCamera(*living);
}

void Room::OnPlayerRelive(int playerID) {
  if (!status.autoSwitchCameraToPlayer && !status.autoSwitchCameraToMonster) return;
  const Ref<Player> ownHero = GetSelfPlayer();
  // The camera goes to the local player's own hero, or to another's while the own hero is dead. It
  // does not leave a living hero for a partner's return.
  if (IsSelfPlayer(playerID) || (ownHero && ownHero->isDead)) FollowWithCamera(GetPlayer(playerID));
}

void Room::Finish() { Messenger::Broadcast(MessengerEvents::ON_STAGE_COMPLETE); }

void Room::Fail() { Messenger::Broadcast(MessengerEvents::ON_STAGE_FAIL); }

void Room::OnBattleResult() {
  for (const Ref<FightableCharacter>& character : ScratchList(GetFightableCharacters())) {
    if (character) character->RemoveAllStatusEffects(false);
    // Asked again, in case removing the effects has destroyed the character.
    if (character) character->ClearProjectiles();
  }
  // Covers only the particle systems below the room's own object, and switches off their whole
  // objects, children included.
  for (const Ref<ParticleSystem>& particles : GetComponentsInChildren<ParticleSystem>()) {
    if (particles) particles->GetObject().SetActive(false);
  }
}

void Room::PlayWinCamera(Delegate<void()> callback) {
  // Holds the room by reference and checks it, so the callback still runs if the room has gone
  // before the camera finishes.
  const auto completion = [room = Ref(this), callback = std::move(callback)] {
    if (room) room->status.isWinCameraCompleted = true;
    CommonExtern::SafeCall(callback);
  };
  const Ref<RoomWinCamera> camera = FindWinCamera();
  // Here the flag is set and the callback runs before this method returns, so callers must be
  // ready for that.
  if (!camera) return completion();

  Messenger::Broadcast(MessengerEvents::ON_PLAY_WIN_CAMERA, camera);
  camera->Play(completion);
}

Ref<RoomWinCamera> Room::FindWinCamera() const {
  Ref<RoomWinCamera> camera;
  // The stage's own camera has precedence over the scene's. Inactive objects are searched too,
  // since a win camera may be switched off until it plays.
  if (curStageCfg_) camera = curStageCfg_->GetComponentInChildren<RoomWinCamera>(Inactive::Include);
  if (!camera && sceneWinCameraRoot) {
    camera = sceneWinCameraRoot->GetComponentInChildren<RoomWinCamera>(Inactive::Include);
  }
  return camera;
}

void Room::SetBlackboardValue(int key, Value value) {
  // A value set before the blackboard exists is dropped without notice.
  if (blackborad_) blackborad_->SetValue(key, std::move(value));
}

void Room::ClearBlackboard() {
  if (blackborad_) blackborad_->Clear();
}

}  // namespace quillmoor
