/*
 * Summons puppets and guardian pets for a character, in batches that report back when the last
 * member stands in the scene. A request method gives the batch a number, notes how many members it
 * has and sends one room request for each. The matching receive method looks up the owner and the
 * data, loads the prefab and spawns from a pool, after which the batch count goes down and the
 * owner's callback fires at zero. Pets whose owner is not in the room yet wait in waitingPets_
 * until PlaceWaitingPets is called for it. The last methods search the puppets in the room and
 * test conditions on them.
 */
#include <algorithm>

#include "characters/entity/faction_manager.hpp"
#include "characters/npc/guardian_pet.hpp"
#include "characters/npc/puppet.hpp"
#include "characters/player/player.hpp"
#include "content/resources/resource_manager.hpp"
#include "content/tables/companion_data.hpp"
#include "engine/scene/spawn_pool.hpp"
#include "foundation/pools/pool_key.hpp"
#include "foundation/util/type_name.hpp"
#include "foundation/vocabulary/puppet_check_condition.hpp"
#include "framework/lua_function_helper.hpp"
#include "replication/character_sync_manager.hpp"
#include "rooms/room/room.hpp"
#include "rooms/room/room_routes.hpp"
#include "statemachine/projectiles/attack_spawns.hpp"

namespace quillmoor {
namespace {

// A puppet that summons hands on its own attackDetailState and not the name of the state it is in;
// any other owner gives its current state.
std::string AttackDetailStateOf(const FightableCharacter& owner) {
  const Puppet* puppet = Cast<Puppet>(&owner);
  return puppet ? puppet->attackDetailState : owner.GetCurrentStateName();
}

std::string PuppetTemplateName(const PuppetData& data, Ref<FightableCharacter> owner) {
  const auto askScripts = LuaFunctionHelper::GetHeroPuppetPrefab;
  const Ref<Player> hero = Cast<Player>(owner);
  // The scripts are asked only when the data names a hero, the script function is set and the
  // owner is a Player. With heroID 0, or with a puppet as the owner, the prefab from the data is
  // used.
  return data.heroID > 0 && askScripts && hero ? askScripts(data.heroID, hero->playerData.luaData) : data.prefab;
}

/// None, with the instance back in its pool, when the template has no `T`.
template <class T>
Ref<T> SpawnFromPool(std::string_view poolKey, Ref<SceneObject> source, Vector3 position) {
  const Ref<SpawnPool> pool = SpawnPool::Find(poolKey);
  const Ref<SceneObject> instance = pool->Spawn(source, position);
  const Ref<T> component = instance->GetComponent<T>();
  if (!component) {
    pool->Despawn(instance);
    Log::Error("Component [{0}] is required for [{1}]", TypeName(typeid(T)), instance->GetName());
  }
  return component;
}

}  // namespace

void Room::RequestPuppets(PuppetInfos infos, Ref<FightableCharacter> owner,
                          const LockTargetNetIDGetterDelegate& targetIDGetter,
                          const TranformCalculatorDelegate& tranformCalculator, int ownerBuffLevel) {
  CharacterSyncManager& hub = CharacterSyncManager::Instance();
  // Only the host sends puppet requests, so the target and placement callbacks run there alone. An
  // empty list stops here too, as its count could never be brought down to zero.
  if (!hub.isHost() || infos.empty() || !owner) return;

  const int batchID = ++nextPuppetRequestID_;
  // The full count is stored before the first request goes out. Counting up inside the loop could
  // let a puppet that spawns early bring the count to zero and close the batch too soon.
  puppetsMap_[batchID] = static_cast<int>(infos.size());
  for (const PuppetInfo* info : infos) {
    const int targetID = targetIDGetter(*info);
    const PuppetPlacement placement = tranformCalculator(*info);
    // The network ID and the HP bonus of the puppet are not filled in here; SpawnPuppet takes them
    // from the table that is received.
    const PuppetRequestData request{
        .puppetRequestID = batchID,
        .ownerNetworkID = owner->networkID(),
        .puppetID = info->puppetID,
        .targetNetworkID = targetID,
        .ownerBuffLevel = ownerBuffLevel,
        .dieWithOwner = info->dieWithOwner,
        .isGhost = info->isGhost,
        .attackDetailState = info->getAttackDetailFromOwner ? AttackDetailStateOf(*owner) : "",
        .pos = placement.position,
        .dir = placement.direction};
    hub.RoomRequest(RoomRoutes::kRequestPuppet, request.ToJson());
  }
}

void Room::OnReceivePuppetRequest(const ScriptTable& table) {
  PuppetRequestData request;
  request.From(table);
  const auto owner = Cast<FightableCharacter>(GetCharacterByNetworkID(request.ownerNetworkID));
  const std::shared_ptr<PuppetData> data = PuppetDataManager::GetPuppetData(request.puppetID);
  if (!owner || !data) return;

  // Loading may finish after this call has returned, so the request is captured by value and the
  // data through its shared_ptr. The owner is tested once more, since it may be gone by then.
  const auto loaded = [this, request, data, owner](Ref<SceneObject> source) {
    if (source && owner) SpawnPuppet(source, request, *data, *owner);
  };
  ResourceManager::Instance()->LoadCharacter(PuppetTemplateName(*data, owner), Guarded(this, loaded));
}

void Room::SpawnPuppet(Ref<SceneObject> source, const PuppetRequestData& request, const PuppetData& data,
                       FightableCharacter& owner) {
  const Ref<Puppet> puppet = SpawnFromPool<Puppet>(PoolKey::PUPPET, source, request.pos);
  if (!puppet) return;

  puppet->GetTransform().SetForward(request.dir.Normalized());
  // A ghost keeps the height it was placed at, because gravity is off for it.
  puppet->moveAgent->EnableGravity(!request.isGhost);
  puppet->moveAgent->TeleportSimple(request.pos);
  puppet->SetNetworkID(request.puppetNetworkID);
  // The puppet is set up with the superior of the owner, while the finished batch is still
  // reported to the owner that asked for it.
  puppet->Setup(&data, Cast<FightableCharacter>(owner.GetSuperior()), request.dieWithOwner, request.attackDetailState,
                request.ownerBuffLevel, request.hpBonus);
  // The target may have left since the request was made; the puppet then starts without a locked
  // opponent.
  if (const auto target = Cast<FightableCharacter>(GetCharacterByNetworkID(request.targetNetworkID))) {
    puppet->SetLockedOpponent(target);
  }
  OnPuppetGenerated(owner, request.puppetRequestID);
}

// With a batch of 3 the first two puppets leave 2 and 1 and return, and the third reaches 0 and
// fires the callback. A batch number that is not in the map is ignored, as on a machine that did
// not send the request. The entry is erased before the callback, so a handler may ask for new
// puppets and change the map.
void Room::OnPuppetGenerated(FightableCharacter& owner, int batchID) {
  const auto batch = puppetsMap_.find(batchID);
  if (batch == puppetsMap_.end() || --batch->second > 0) return;
  puppetsMap_.erase(batch);
  owner.onRequestPuppetsGenerated();
}

void Room::RequestGurdianPets(std::span<const int> petIDs, const FightableCharacter& owner) {
  const int batchID = ++nextGuardianPetRequestID_;
  // The owner's ID is stored beside the count, and OnGuardianPetGenerated compares it before
  // counting.
  guardianPetsMap_[batchID] = {owner.networkID(), static_cast<int>(petIDs.size())};
  for (const int petID : petIDs) {
    const GuardianPetRequestData request{
        .guardianPetRequestID = batchID, .ownerNetworkID = owner.networkID(), .guardianPetID = petID};
    CharacterSyncManager::Instance().RoomRequest(RoomRoutes::kRequestGuardianPet, request.ToJson());
  }
}

void Room::OnReceiveGuardianPetRequest(const ScriptTable& table) {
  GuardianPetRequestData request;
  request.From(table);
  const auto local = GuardianPetDataManager::GetPetLocalData(request.guardianPetID);
  if (!local) return;
  const auto owner = Cast<FightableCharacter>(GetCharacterByNetworkID(request.ownerNetworkID));
  // The table is kept as it came, so that the same method can take it again later. Pets without
  // local data were dropped above and never wait.
  if (!owner) return waitingPets_.push_back(table);

  const auto loaded = [this, request, table, owner](Ref<SceneObject> source) {
    if (source && owner) SpawnGuardianPet(source, request, table, *owner);
  };
  ResourceManager::Instance()->LoadCharacter(local->prefab, Guarded(this, loaded));
}

// An ID of 0 or below belongs to nobody and matches no request. The owner must already be found by
// GetCharacterByNetworkID when this runs, or its pets go straight back to waiting.
void Room::PlaceWaitingPets(const Character& owner) {
  if (owner.networkID() <= 0) return;
  std::vector<ScriptTable> ready;
  // Matching tables are first moved out and handled afterwards, because
  // OnReceiveGuardianPetRequest may append to waitingPets_, which must not happen while erase_if
  // is going through it.
  std::erase_if(waitingPets_, [&](const ScriptTable& table) {
    GuardianPetRequestData request;
    request.From(table);
    if (request.ownerNetworkID != owner.networkID()) return false;
    ready.push_back(table);
    return true;
  });
  for (const ScriptTable& table : ready) OnReceiveGuardianPetRequest(table);
}

void Room::SpawnGuardianPet(Ref<SceneObject> source, const GuardianPetRequestData& request, const ScriptTable& petData,
                            FightableCharacter& owner) {
  // A pet request carries no position, so the pet appears where its owner stands at the end of
  // loading, not where the owner was when asking.
  const auto pet = SpawnFromPool<GuardianPet>(PoolKey::GUARDIANPET, source, owner.GetTransform().GetPosition());
  if (!pet) return;

  pet->SetNetworkID(request.guardianPetNetworkID);
  pet->Setup(owner, petData);
  OnGuardianPetGenerated(owner, request);
}

void Room::OnGuardianPetGenerated(FightableCharacter& owner, const GuardianPetRequestData& request) {
  const auto batch = guardianPetsMap_.find(request.guardianPetRequestID);
  // Both the batch number and the owner must match. Numbers are counted by each Room object for
  // itself, so a request from another machine can bear the same number for another owner.
  if (batch == guardianPetsMap_.end() || batch->second.ownerNetworkID != request.ownerNetworkID) return;
  if (--batch->second.remaining > 0) return;
  guardianPetsMap_.erase(batch);
  owner.onRequestGuardianPetsGenerated();
}

bool Room::IsPuppetValid(Ref<Puppet> puppet) {
  return puppet && puppet->GetObject().IsActiveSelf() && !puppet->isDead && puppet->visible() && puppet->interactive();
}

bool Room::IsPuppetFactionValid(FightableCharacter& self, Puppet& puppet, PuppetFactionType faction) {
  switch (faction) {
    case PuppetFactionType::Any: return true;
    case PuppetFactionType::Friend: return FactionManager::IsFriendlyFaction(self, puppet);
    case PuppetFactionType::Opponent: return FactionManager::IsAgainstFaction(self, puppet);
    // Asks whether self owns the puppet, where the cases above compare factions.
    case PuppetFactionType::Myself: return self.IsSelf(puppet.GetOwner());
  }
  return false;
}

// Adds to the list without clearing it. An empty puppetIDs lets every ID pass. The radius is
// compared in squares, which saves a root, and the edge counts as inside: with radius 5, a puppet
// 3 away along x and 4 along z gives 25 <= 25 and is found.
void Room::FindPuppets(const PuppetCheckCondition& condition, Ref<FightableCharacter> self,
                       std::vector<Ref<FightableCharacter>>& puppets) const {
  if (!self) return;
  const Vector3 center = self->GetTransform().GetPosition();
  for (const Ref<Puppet>& puppet : GetFightableCharacters<Puppet>()) {
    if (!IsPuppetValid(puppet) || !IsPuppetFactionValid(*self, *puppet, condition.faction)) continue;
    if (!condition.puppetIDs.empty() && std::ranges::count(condition.puppetIDs, puppet->puppetID) == 0) continue;
    const float sqrDistance = (puppet->GetTransform().GetPosition() - center).SqrMagnitude();
    if (sqrDistance <= condition.checkRadius * condition.checkRadius) puppets.push_back(puppet);
  }
}

// Without self the search finds nothing, and checkOnZeroPuppetCount then decides whether the
// remaining tests run. For CheckOption::All the number found must equal the number of IDs listed:
// with two IDs, one puppet fails and so do three.
bool Room::CheckPuppets(const PuppetCheckCondition& condition, Ref<FightableCharacter> self) const {
  ScratchList<Ref<FightableCharacter>> puppets;
  FindPuppets(condition, self, puppets);
  if (puppets.empty() && !condition.checkOnZeroPuppetCount) return false;
  if (condition.checkType == CheckOption::All && puppets.size() != condition.puppetIDs.size()) return false;
  return CheckPuppetsCount(condition, puppets);
}

bool Room::CheckPuppetsCount(const PuppetCheckCondition& condition, std::span<const Ref<FightableCharacter>> puppets) {
  // A checkCount of 0 or less sets no condition on the number. Otherwise the number found is the
  // left side, so 4 puppets with checkCount 3 are compared as 4 against 3.
  return condition.checkCount <= 0 || Compare(std::ssize(puppets), condition.countCompareType, condition.checkCount);
}

}  // namespace quillmoor
