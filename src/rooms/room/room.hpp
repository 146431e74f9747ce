#pragma once

#include <map>
#include <optional>

#include "engine/script/script_function.hpp"
#include "rooms/preloading/preload_maps.hpp"
#include "rooms/room/base_room.hpp"
#include "rooms/room/puppet_placement.hpp"
#include "rooms/room/room_records.hpp"
#include "rooms/room/room_status.hpp"
#include "statemachine/support/blackboard.hpp"

namespace engine {
class Cutscene;
}

namespace quillmoor {

class AIMoveTargetBase;
class MapIndicator;
class MonsterSpawner;
class MoveLine;
class Puppet;
class RoomBehavior;
class RoomCommandHandler;
class RoomPlayerPlacer;
class RoomWinCamera;
enum class PuppetFactionType;
struct MonsterSpawnInfo;
struct PuppetCheckCondition;
struct PuppetData;
struct RewardData;

/// The room of a battle. The scripts take it through `InitRoom`, `Preload`, "LoadingTasksAllDone", `Begin`,
/// `OnStageEnded`, `OnBattleResult` and `PlayWinCamera`; whatever all clients must agree on, it asks the game server.
class Room final : public BaseRoom {
 public:
  using StatusData = RoomStatusData;
  using LockTargetNetIDGetterDelegate = quillmoor::LockTargetNetIDGetterDelegate;
  using TranformCalculatorDelegate = quillmoor::TranformCalculatorDelegate;

  /// The battle room that was created last.
  static inline Ref<Room> current;

  void Created() override;
  void FirstTick() override;
  void Tick() override;
  void Destroyed() override;

  // The course of a battle.

  /// Pauses, selects the stage configuration and asks the server what to preload.
  void InitRoom(const ScriptTable& roomDataRaw);
  void SetStatusRawData(const ScriptTable& rawData);
  /// The preload starts when both this call and the server's answer have come, in either order.
  void Preload(Delegate<void()> onCompleted);
  void OnReceiveRoomPreloadData(const ScriptTable& rawData);
  void CacheRewardToPreload(Ref<SceneObject> reward);
  void Begin();
  /// Only the AI lock counts the calls; zoom, buttons and controller follow the last one.
  void Pause();
  void Resume();
  void OnGamePaused(bool paused);
  /// These two only tell the scripts, which then end the battle.
  void Finish();
  void Fail();
  void OnStageTimeChanged(float stageTime) { status.stageTime = stageTime; }
  void OnStageEnded() { status.isBattleEnded = true; }
  /// Clears the scene of status effects, projectiles and particles.
  void OnBattleResult();
  /// Calls back at once when the stage has no win camera.
  void PlayWinCamera(Delegate<void()> callback);

  void SetFreePicking(bool valid) { status.freePicking = valid; }
  void SetLookAtTargetOnRunning(int lockType) { status.lookAtTargetOnRunning = lockType; }

  // The stage.

  const RoomData& roomData() const { return roomData_; }
  Ref<SceneObject> curStageCfg() const { return curStageCfg_; }
  Ref<MapIndicator> mapIndicator() const { return mapIndicator_; }
  const std::vector<Ref<AIMoveTargetBase>>& aiMoveTargets() const { return aiMoveTargets_; }
  void RegisterDynamicAIMoveTarget(std::span<const Ref<AIMoveTargetBase>> targets);
  Ref<MoveLine> GetMoveLine(int lineID) const;
  /// The local hero's closest opponent, or else the nearest wave that is still to be fought.
  Ref<Transform> GetIndicationPoint() const;
  /// With the first placer that accepts it, or else at the room's origin.
  void PlacePlayer(Player& player);

  void EnableCutsceneRoot(bool enabled);
  void PlayCutscene();
  void WaitCutscene(const ScriptFunction& callback);

  /// The blackboard exists from `InitRoom` on.
  void SetBlackboardValue(int key, Value value);
  template <class T>
  T GetBlackboardValue(int key) const {
    return blackborad_ ? blackborad_->GetValue<T>(key) : T();
  }
  void ClearBlackboard();

  int GenerateNextFuryIncReqID() { return ++nextFuryIncReqID_; }
  int GenerateNextHitsIncReqID() { return ++nextHitsIncReqID_; }
  int GenerateNextSPIncReqID() { return ++nextSPIncReqID_; }
  int GenerateNextMonsterPlayerID() { return ++nextMonsterPlayerID_; }

  // Requests. The answers are pushes to all clients, which the scripts forward.

  /// On the host only.
  void RequestRoomCommand(const RoomCommandHandler& handler);
  void OnReceiveRoomCommand(const ScriptTable& table);
  Ref<RoomCommandHandler> FindRoomCommandHandler(std::string_view handlerID) const;

  /// On the host only. The owner's `onRequestPuppetsGenerated` runs when the last of them has appeared.
  void RequestPuppets(PuppetInfos infos, Ref<FightableCharacter> owner,
                      const LockTargetNetIDGetterDelegate& targetIDGetter,
                      const TranformCalculatorDelegate& tranformCalculator, int ownerBuffLevel);
  void OnReceivePuppetRequest(const ScriptTable& table);

  /// The owner's `onRequestGuardianPetsGenerated` runs when the last of them has appeared.
  void RequestGurdianPets(std::span<const int> petIDs, const FightableCharacter& owner);
  /// A pet whose owner is not in this room yet, as when its player loads faster than this one, waits for the owner.
  void OnReceiveGuardianPetRequest(const ScriptTable& table);

  /// To all players, this one included. Only the host sends, unless forced.
  void SendCustomRoomMessage(std::string_view type, std::string_view message, bool force = false);
  /// From the scripts, from the replication server, and from this client when there is no such server.
  void OnReceiveCustomRoomMessage(const ScriptTable& table);
  void OnReceiveCustomRoomMessage2(const Value& data, int timeElapsed = 0);
  void OnLocalCustomRoomMessage(const JsonObject& data);

  // Puppets around a character.

  /// Appends those that match.
  void FindPuppets(const PuppetCheckCondition& condition, Ref<FightableCharacter> self,
                   std::vector<Ref<FightableCharacter>>& puppets) const;
  bool CheckPuppets(const PuppetCheckCondition& condition, Ref<FightableCharacter> self) const;
  static bool IsPuppetValid(Ref<Puppet> puppet);
  static bool IsPuppetFactionValid(FightableCharacter& self, Puppet& puppet, PuppetFactionType faction);
  static bool CheckPuppetsCount(const PuppetCheckCondition& condition,
                                std::span<const Ref<FightableCharacter>> puppets);

  // What dead monsters leave.

  int totalBossValue() const { return totalBossValue_; }
  /// Adds to the total, and tells the scripts.
  void SetTotalBossValue(int bossValue);
  void DropRoomRewards(const RoomRewardData& info, Vector3 position);
  void GenerateRewards(std::span<const RewardItemInfo> items, Vector3 position);
  void SpawnReward(const RewardData& data, int guid, Vector3 position);

  Ref<Transform> battleConfigRoot;        ///< The parent of the stage configurations; by default "BattleConfigs".
  AssetRef<SceneObject> indicatorPrefab;  ///< Carries a `MapIndicator`.
  Ref<Transform> sceneWinCameraRoot;      ///< For stages with no win camera of their own; by default "WinCameraRoot".

  Event<const std::string&> onDialogueFinished;  ///< With the dialogue's id.
  StatusData status;

 private:
  struct PetBatch {
    int ownerNetworkID;  ///< Every client numbers its batches from 1, so the number alone does not say whose it is.
    int remaining;
  };

  void RegisterEvents() override;
  void UnregisterEvents() override;
  void OnLoadingTasksAllDone() override;
  Ref<Transform> GetCameraObject() const override;
  void OnAddCharacter(Character& character) override;
  void OnActivePlayerSwitched(Player& player) override;

  void InitPools();
  void FindStageRoots();
  void BuildRoomData();
  void CollectStage(SceneObject& stage);
  void BuildCutsceneData(SceneObject& root);
  void BuildMapIndicator();
  Ref<RoomWinCamera> FindWinCamera() const;

  void OnStartDialogue(const std::string& dialogueID);
  void OnFinishDialogue(const std::string& dialogueID);
  void OnStartTip(const std::string& tipID, bool blocked);
  void OnFinishTip(const std::string& tipID, bool blocked);
  void OnPlayerDead(Ref<Player> player);
  void OnPlayerRelive(int playerID);
  void OnMonsterDead(Ref<MonsterSpawner> spawner, Ref<FightableCharacter> attacker,
                     std::shared_ptr<MonsterSpawnInfo> spawnInfo);

  void SubscribeToCustomMessages();
  void UnsubscribeFromCustomMessages();

  void CacheCharacterToPreload(Character& character);
  void RequestPreloadData();
  void HandlePreload();
  void HandlePreloadImpl(Delegate<void()> onCompleted);
  void PreloadRobots(Delegate<void()> done);
  void PreloadMonsters(Delegate<void()> done);
  void PreloadPuppets(Delegate<void()> done);
  void PreloadRewards(Delegate<void()> done);
  void PreloadEffects(Delegate<void()> done);

  void SpawnPuppet(Ref<SceneObject> source, const PuppetRequestData& request, const PuppetData& data,
                   FightableCharacter& owner);
  void OnPuppetGenerated(FightableCharacter& owner, int batchID);
  void SpawnGuardianPet(Ref<SceneObject> source, const GuardianPetRequestData& request, const ScriptTable& petData,
                        FightableCharacter& owner);
  void OnGuardianPetGenerated(FightableCharacter& owner, const GuardianPetRequestData& request);
  void PlaceWaitingPets(const Character& owner);

  static inline int nextPuppetRequestID_ = 0;
  static inline int nextGuardianPetRequestID_ = 0;
  static inline std::map<int, PetBatch> guardianPetsMap_;

  RoomData roomData_;
  std::optional<BlackboardMemory> blackborad_;
  Ref<SceneObject> curStageCfg_;
  std::vector<Ref<RoomBehavior>> roomBehaviors_;
  std::vector<Ref<RoomBehavior>> globalRoomBehaviors_;
  std::vector<Ref<RoomPlayerPlacer>> roomPlayerPlacers_;
  std::vector<Ref<RoomCommandHandler>> roomCommandHandlers_;
  std::vector<Ref<AIMoveTargetBase>> aiMoveTargets_;
  std::vector<Ref<MoveLine>> moveLines_;
  Ref<SceneObject> cutsceneRoot_;
  Ref<Cutscene> cutscene_;
  Ref<MapIndicator> mapIndicator_;

  std::optional<RoomPreloadData> roomPreloadData_;
  Delegate<void()> onPreloadCompleted_;
  int runningPreloads_ = 0;
  PreloadCharacters charToPreload_;
  std::shared_ptr<PreloadRewardTemplates> rewardToPreload_ = std::make_shared<PreloadRewardTemplates>();

  std::map<int, int> puppetsMap_;  ///< How many puppets of each of this client's batches are still to appear.
  /// Pet requests whose owner has not appeared yet. They belong to this battle, and go with its room.
  std::vector<ScriptTable> waitingPets_;
  std::uint32_t customMsgHandlerID_ = 0;

  int totalBossValue_ = 0;
  int nextFuryIncReqID_ = 0;
  int nextHitsIncReqID_ = 0;
  int nextSPIncReqID_ = 0;
  int nextMonsterPlayerID_ = 1000;
};

}  // namespace quillmoor
