/*
 * Passes free-function calls on to whichever room is current, so that callers need neither hold a
 * room nor test for one. Many go through Forward, which reads BaseRoom::current for a method of
 * BaseRoom and Room::current for a method of Room. The others test the room themselves, for
 * instance where the answer is a list by reference, an index or a callback that somebody waits
 * for. The rooms own the state; what lives here is a pair of empty lists to hand out when there is
 * no room.
 */
#include "rooms/room/room_static.hpp"

#include "characters/npc/monster.hpp"
#include "characters/player/player.hpp"
#include "engine/core/log.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/events/messenger_events.hpp"
#include "foundation/util/safe_call.hpp"
#include "rooms/room/room.hpp"

namespace quillmoor::RoomStatic {
namespace {

/// Calls the method on the current room of the class that declares it; without one, gives the neutral value.
template <class RoomClass, class Method, class... Args>
auto Forward(Method RoomClass::* method, Args&&... args) {
  using Result = std::invoke_result_t<decltype(method), RoomClass*, Args...>;
  // The class is deduced from the member pointer: &BaseRoom::AddCharacter reads BaseRoom::current,
  // &Room::Begin reads Room::current. A method that Room merely inherits keeps the type of its
  // declaring class, so writing it as &Room::Name would still go to BaseRoom::current.
  RoomClass* room = RoomClass::current.Get();
  // Result() is 0 for an int, false for a bool and an empty Ref for a Ref, and it is also valid
  // for void, so one line serves them all. A method that returns a reference cannot come through
  // here, because a reference type has no such empty value.
  return room ? (room->*method)(std::forward<Args>(args)...) : Result();
}

}  // namespace

void AddCharacter(Ref<Character> character) { Forward(&BaseRoom::AddCharacter, character); }
void RemoveCharacter(Ref<Character> character) { Forward(&BaseRoom::RemoveCharacter, character); }
Ref<Character> GetCharacter(std::string_view name) { return Forward(&BaseRoom::GetCharacter, name); }
Ref<Character> GetCharacterByNetworkID(int networkID) { return Forward(&BaseRoom::GetCharacterByNetworkID, networkID); }

Ref<FightableCharacter> GetFightableCharacterByNetworkID(int networkID) {
  // A character of another class gives none, just like an unknown ID, so callers have a single
  // case to test.
  return Cast<FightableCharacter>(GetCharacterByNetworkID(networkID));
}

// Returns the room's own list without copying it, which is why it does not use Forward. The static
// empty list gives the reference something to point to when there is no room.
const std::vector<Ref<FightableCharacter>>& GetFightableCharacters() {
  static const std::vector<Ref<FightableCharacter>> emptyFightableCharacterList;
  return BaseRoom::current ? BaseRoom::current->GetFightableCharacters() : emptyFightableCharacterList;
}

bool IsMonsterGroupHead(int groupID, int groupIndex) {
  return Forward(&BaseRoom::IsMonsterGroupHead, groupID, groupIndex);
}

Ref<FightableCharacter> GetTargetMonster(int groupID, int groupIndex) {
  return Forward(&BaseRoom::GetTargetMonster, groupID, groupIndex);
}

void SetSelfPlayerID(int playerID) { BaseRoom::SetSelfPlayerID(playerID); }
// One player ID can stand for several heroes; HeroSlot::Battle picks the one to return, while
// GetPlayers gives the whole list.
Ref<Player> GetPlayer(int playerID) { return Forward(&BaseRoom::GetPlayer, playerID, HeroSlot::Battle); }
// The self ID is a static of BaseRoom and can be read without a room; the lookup that follows then
// gives none.
Ref<Player> GetSelfPlayer() { return GetPlayer(BaseRoom::GetSelfPlayerID()); }
ScratchList<Ref<Player>> GetPlayers(int playerID) { return Forward(&BaseRoom::GetPlayers, playerID); }
ScratchList<Ref<Player>> GetSelfPlayers() { return GetPlayers(BaseRoom::GetSelfPlayerID()); }
bool IsSelfPlayer(Ref<Player> player) { return BaseRoom::current && BaseRoom::current->IsSelfPlayer(player); }
bool IsSelfPlayer(int playerID) { return BaseRoom::current && BaseRoom::current->IsSelfPlayer(playerID); }
// The null test has to come first, since the room takes the player by reference. No player and no
// room both answer false.
bool IsRobotOrMonster(Ref<Player> player) { return player && Forward(&BaseRoom::IsRobotOrMonster, *player); }

const std::vector<Ref<Player>>& GetRealPlayers() {
  static const std::vector<Ref<Player>> emptyPlayerList;
  return BaseRoom::current ? BaseRoom::current->GetRealPlayers() : emptyPlayerList;
}

// Forward would answer 0 without a room, which a caller could take for a real index, so the -1 is
// spelled out.
int GetPlayerIndex(int playerID) { return BaseRoom::current ? BaseRoom::current->GetPlayerIndex(playerID) : -1; }

bool IsLockingCharactersAI() { return Forward(&BaseRoom::IsLockingCharactersAI); }
void LockAllCharactersAI() { Forward(&BaseRoom::LockAllCharactersAI); }
void UnlockAllCharactersAI() { Forward(&BaseRoom::UnlockAllCharactersAI); }

Ref<Transform> GetSceneRoot() { return Forward(&BaseRoom::GetSceneRoot); }

// Without a room the result is none and nothing is logged, even with logOnMiss; the error is for a
// room that was searched in vain. The Ref is kept in a local because the room is needed again for
// its name.
Ref<SceneObject> FindSceneObject(std::string_view name, bool activeOnly, bool logOnMiss) {
  const Ref<BaseRoom> room = BaseRoom::current;
  if (!room) return nullptr;
  const Ref<SceneObject> object = room->FindSceneObject(name, activeOnly);
  if (!object && logOnMiss) Log::Error("Cannot find scene object [{0}] in [{1}]", name, room->GetName());
  return object;
}

void FindSceneObjects(std::span<const std::string> objectNames, std::vector<Ref<SceneObject>>& objects,
                      bool activeOnly) {
  // The vector travels as an lvalue reference, so the room works on the caller's own list. Without
  // a room that list stays as it was.
  Forward(&BaseRoom::FindSceneObjects, objectNames, objects, activeOnly);
}

void AttachToScene(Ref<SceneObject> object, std::string_view parentName) {
  if (object) Forward(&BaseRoom::AttachToScene, *object, parentName);
}

bool IsInBattleRoom() { return static_cast<bool>(Room::current); }

// Returns a reference that can be written through. Outside a battle it is the one shared invalid
// record, so a value written there is what later readers outside a battle get.
RoomStatusData& status() { return Room::current ? Room::current->status : RoomStatusData::invalid(); }

void InitRoom(const ScriptTable& roomDataRaw) {
  if (!Room::current) return Log::Error("No Room component is found on init room!");
  Room::current->InitRoom(roomDataRaw);
}

void SetStatusRawData(const ScriptTable& rawData) { Forward(&Room::SetStatusRawData, rawData); }

void Preload(Delegate<void()> onCompleted) {
  // The room waits for a callback before it starts, so it gets one even from a caller who has none.
  const auto completion = [onCompleted = std::move(onCompleted)] { CommonExtern::SafeCall(onCompleted); };
  // The same wrapper serves both branches, so a caller waiting for the end of loading goes on at
  // once when there is no room to load.
  Room::current ? Room::current->Preload(completion) : completion();
}

void Begin() { Forward(&Room::Begin); }
void Pause() { Forward(&Room::Pause); }
void Resume() { Forward(&Room::Resume); }
void OnGamePaused(bool paused) { Forward(&Room::OnGamePaused, paused); }

void PauseRoomCharactersSounds(bool pause) {
  if (!Room::current) return;
  // This walks the room's live list, so PauseAllSound must not add or remove characters. Empty
  // entries are skipped.
  for (const Ref<FightableCharacter>& character : Room::current->GetFightableCharacters()) {
    if (character) character->PauseAllSound(pause);
  }
}

void Finish() { Forward(&Room::Finish); }
void Fail() { Forward(&Room::Fail); }
void OnStageTimeChanged(float stageTime) { Forward(&Room::OnStageTimeChanged, stageTime); }
void OnStageEnded() { Forward(&Room::OnStageEnded); }
void OnBattleResult() { Forward(&Room::OnBattleResult); }

void PlayWinCamera(Delegate<void()> callback) {
  // The callback is moved only in the branch that has a room, so the other branch still holds it
  // and can call it.
  Room::current ? Room::current->PlayWinCamera(std::move(callback)) : CommonExtern::SafeCall(callback);
}

void SetRoomLockTargetType(int lockType) { status().lookAtTargetOnRunning = lockType; }
void SetRewardFreePicking(bool valid) { Forward(&Room::SetFreePicking, valid); }

void SwitchSelfPlayer(int slot) {
  if (Room::current) Room::current->SwitchSelfPlayer(slot);
}

Ref<Player> GetPlayerByHeroID(int playerID, int heroID) {
  return Room::current ? Room::current->GetPlayerByHeroID(playerID, heroID) : nullptr;
}

Ref<Player> GetSelfPlayerByHeroID(int heroID) { return GetPlayerByHeroID(BaseRoom::GetSelfPlayerID(), heroID); }

void PlacePlayer(Ref<Player> player) {
  if (player) Forward(&Room::PlacePlayer, *player);
}

// Without a room this gives 0 on each call, as do the three generators below, so the numbers tell
// requests apart only during a battle.
int GenerateNextFuryIncReqID() { return Forward(&Room::GenerateNextFuryIncReqID); }
int GenerateNextHitsIncReqID() { return Forward(&Room::GenerateNextHitsIncReqID); }
int GenerateNextSPIncReqID() { return Forward(&Room::GenerateNextSPIncReqID); }
int GenerateNextMonsterPlayerID() { return Forward(&Room::GenerateNextMonsterPlayerID); }
int GetTotalBossValue() { return Forward(&Room::totalBossValue); }
void SetTotalBossValue(int value) { Forward(&Room::SetTotalBossValue, value); }

void SetBlackboardValue(int key, Value value) { Forward(&Room::SetBlackboardValue, key, std::move(value)); }
// Naming Value as the template argument selects one instantiation, which a member pointer needs.
// The typed overload in the header builds on this one and turns a missing value into T().
Value GetBlackboardValue(int key) { return Forward(&Room::GetBlackboardValue<Value>, key); }

Ref<MoveLine> GetMoveLine(int lineID) { return Forward(&Room::GetMoveLine, lineID); }

void RegisterDynamicAIMoveTarget(std::span<const Ref<AIMoveTargetBase>> targets) {
  Forward(&Room::RegisterDynamicAIMoveTarget, targets);
}

void EnableCutsceneRoot(bool enabled) { Forward(&Room::EnableCutsceneRoot, enabled); }
void PlayCutscene() { Forward(&Room::PlayCutscene); }

void WaitCutscene(const ScriptFunction& callback) {
  Room::current ? Room::current->WaitCutscene(callback) : CommonExtern::SafeCall(callback);
}

void SendCustomRoomMessage(std::string_view type, std::string_view message, bool force) {
  Forward(&Room::SendCustomRoomMessage, type, message, force);
}

void OnLocalCustomRoomMessage(const JsonObject& msg) { Forward(&Room::OnLocalCustomRoomMessage, msg); }

void RequestPuppets(PuppetInfos infos, Ref<FightableCharacter> owner, const LockTargetNetIDGetterDelegate& getTarget,
                    const TranformCalculatorDelegate& tranformCalculator, int ownerBuffLevel) {
  Forward(&Room::RequestPuppets, infos, owner, getTarget, tranformCalculator, ownerBuffLevel);
}

void RequestGuardianPets(std::span<const int> petIDs, const FightableCharacter& owner) {
  Forward(&Room::RequestGurdianPets, petIDs, owner);
}

void FindPuppets(const PuppetCheckCondition& condition, Ref<FightableCharacter> self,
                 std::vector<Ref<FightableCharacter>>& puppets) {
  // Matches are added to the caller's list, which is left untouched without a room.
  Forward(&Room::FindPuppets, condition, self, puppets);
}

bool CheckPuppets(const PuppetCheckCondition& condition, Ref<FightableCharacter> self) {
  return Forward(&Room::CheckPuppets, condition, self);
}

void OnEventExecute(const std::string& handlerName) {
  // The name goes out through the Messenger and not to the room; the room only decides whether it
  // is sent, so listeners hear nothing outside a battle.
  if (Room::current) Messenger::Broadcast(MessengerEvents::ON_EVENT_EXECUTE, handlerName);
}

}  // namespace quillmoor::RoomStatic
