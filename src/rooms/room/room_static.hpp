#pragma once

#include "engine/script/script_function.hpp"
#include "rooms/room/base_room.hpp"
#include "rooms/room/puppet_placement.hpp"
#include "rooms/room/room_status.hpp"

namespace quillmoor {

class AIMoveTargetBase;
class MoveLine;
struct PuppetCheckCondition;

/// The way to the current room for the scripts and the rest of the game. Without a room every call does nothing and
/// gives the neutral answer, unless it says otherwise. `BaseRoom` and `Room` tell what the calls do.
namespace RoomStatic {

// In any room.

void AddCharacter(Ref<Character> character);
void RemoveCharacter(Ref<Character> character);
Ref<Character> GetCharacter(std::string_view name);
Ref<Character> GetCharacterByNetworkID(int networkID);
Ref<FightableCharacter> GetFightableCharacterByNetworkID(int networkID);
/// The live list. Copy it before calling anything that can add or remove a character.
const std::vector<Ref<FightableCharacter>>& GetFightableCharacters();
/// A snapshot of those of one class.
template <class T>
ScratchList<Ref<T>> GetFightableCharacters() {
  return BaseRoom::current ? BaseRoom::current->GetFightableCharacters<T>() : ScratchList<Ref<T>>();
}

bool IsMonsterGroupHead(int groupID, int groupIndex);
Ref<FightableCharacter> GetTargetMonster(int groupID, int groupIndex);

/// Needs no room.
void SetSelfPlayerID(int playerID);
/// These two give the active hero.
Ref<Player> GetPlayer(int playerID);
Ref<Player> GetSelfPlayer();
ScratchList<Ref<Player>> GetPlayers(int playerID);
ScratchList<Ref<Player>> GetSelfPlayers();
bool IsSelfPlayer(Ref<Player> player);
bool IsSelfPlayer(int playerID);
bool IsRobotOrMonster(Ref<Player> player);
/// The next call refills the list.
const std::vector<Ref<Player>>& GetRealPlayers();
/// -1 for none.
int GetPlayerIndex(int playerID);

bool IsLockingCharactersAI();
void LockAllCharactersAI();
void UnlockAllCharactersAI();

Ref<Transform> GetSceneRoot();
Ref<SceneObject> FindSceneObject(std::string_view name, bool activeOnly, bool logOnMiss);
void FindSceneObjects(std::span<const std::string> objectNames, std::vector<Ref<SceneObject>>& objects,
                      bool activeOnly);
void AttachToScene(Ref<SceneObject> object, std::string_view parentName = {});

// In a battle room.

bool IsInBattleRoom();
/// `Room::StatusData::invalid()` outside a battle.
RoomStatusData& status();

/// Logs an error without a room.
void InitRoom(const ScriptTable& roomDataRaw);
void SetStatusRawData(const ScriptTable& rawData);
/// Calls back at once without a room.
void Preload(Delegate<void()> onCompleted);
void Begin();
void Pause();
void Resume();
void OnGamePaused(bool paused);
void PauseRoomCharactersSounds(bool pause);
void Finish();
void Fail();
void OnStageTimeChanged(float stageTime);
void OnStageEnded();
void OnBattleResult();
/// Calls back at once without a room.
void PlayWinCamera(Delegate<void()> callback);

/// Writes into whichever record `status` gives.
void SetRoomLockTargetType(int lockType);
void SetRewardFreePicking(bool valid);

void SwitchSelfPlayer(int slot);
Ref<Player> GetPlayerByHeroID(int playerID, int heroID);
Ref<Player> GetSelfPlayerByHeroID(int heroID);
void PlacePlayer(Ref<Player> player);

int GenerateNextFuryIncReqID();
int GenerateNextHitsIncReqID();
int GenerateNextSPIncReqID();
int GenerateNextMonsterPlayerID();
int GetTotalBossValue();
/// Adds to the total.
void SetTotalBossValue(int value);

void SetBlackboardValue(int key, Value value);
/// None when the key is absent.
Value GetBlackboardValue(int key);
template <class T>
T GetBlackboardValue(int key) {
  const Value value = GetBlackboardValue(key);
  return value.IsNone() ? T() : value.As<T>();
}

Ref<MoveLine> GetMoveLine(int lineID);
void RegisterDynamicAIMoveTarget(std::span<const Ref<AIMoveTargetBase>> targets);

void EnableCutsceneRoot(bool enabled);
void PlayCutscene();
/// Calls back at once without a room.
void WaitCutscene(const ScriptFunction& callback);

void SendCustomRoomMessage(std::string_view type, std::string_view message, bool force = false);
void OnLocalCustomRoomMessage(const JsonObject& msg);
void RequestPuppets(PuppetInfos infos, Ref<FightableCharacter> owner, const LockTargetNetIDGetterDelegate& getTarget,
                    const TranformCalculatorDelegate& tranformCalculator, int ownerBuffLevel = 0);
void RequestGuardianPets(std::span<const int> petIDs, const FightableCharacter& owner);
void FindPuppets(const PuppetCheckCondition& condition, Ref<FightableCharacter> self,
                 std::vector<Ref<FightableCharacter>>& puppets);
bool CheckPuppets(const PuppetCheckCondition& condition, Ref<FightableCharacter> self);

/// Tells the scripts that the event handler with this name has run.
void OnEventExecute(const std::string& handlerName);

}  // namespace RoomStatic
}  // namespace quillmoor
