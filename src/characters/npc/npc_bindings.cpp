/*
 * Publishes monsters, monster players, puppets and guardian pets to the scripts. What Monster and
 * MonsterPlayer share is registered by one template, so a script can treat either in the same way;
 * each class then adds its own members. The quoted names are what scripts look up, so renaming one
 * here breaks the scripts that use it.
 */
#include "characters/npc/guardian_pet.hpp"
#include "characters/npc/monster.hpp"
#include "characters/npc/monster_player.hpp"
#include "characters/npc/puppet.hpp"
#include "characters/player/player.hpp"
#include "engine/script/binding.hpp"
#include "rooms/spawning/monster_spawn_info.hpp"
#include "rooms/spawning/monster_spawner.hpp"

namespace quillmoor {
namespace {

// `T` must have every member named below under the same name, or the instantiation does not
// compile. A function added here therefore has to exist in both Monster and MonsterPlayer.
template <class T>
void BindMonsterInterface(ScriptBinder& type) {
  type.Function("Init", &T::Init)
      .Function("InitLocally", &T::InitLocally)
      .Function("Release", &T::Release)
      .Function("GetCharacter", &T::GetCharacter)
      .Function("GetNetworkID", &T::GetNetworkID)
      .Function("GetMonsterID", &T::GetMonsterID)
      .Function("GetLevel", &T::GetLevel)
      .Function("IsBoss", &T::IsBoss)
      .Function("RequestReward", &T::RequestReward)
      .Property("spawner", &T::spawner)
      .Property("spawnInfo", &T::spawnInfo)
      .ReadOnlyField("monsterID", &T::monsterID);
}

}  // namespace

SCRIPT_CLASS(Monster) {
  BindMonsterInterface<Monster>(type);
  type.DescribedFields()
      .Property("monsterType", &Monster::monsterType)
      .Field("groupID", &Monster::groupID)
      .Field("groupIndex", &Monster::groupIndex)
      .Field("monsterName", &Monster::monsterName)
      .Field("monsterHeadIcon", &Monster::monsterHeadIcon)
      .Field("attackIdleTimeFactor", &Monster::attackIdleTimeFactor)
      .ReadOnlyField("monsterData", &Monster::monsterData)
      .Function("SetupMonsterData", &Monster::SetupMonsterData, nullptr, nullptr)
      .Function("UpdateAttributes", &Monster::UpdateAttributes)
      .Function("EnableFuryMode", &Monster::EnableFuryMode)
      .Function("Clone", &Monster::Clone)
      .Function("StaticCalcNetworkRole", &Monster::StaticCalcNetworkRole)
      .Function("UpdateHeadInfo", &Monster::UpdateHeadInfo)
      .Function("ShowHeadInfo", &Monster::ShowHeadInfo);
}

// The fields are read-only because Init, InitLocally and BuildPlayerInfo set them together;
// scripts change them by setting the monster up again.
SCRIPT_CLASS(MonsterPlayer) {
  BindMonsterInterface<MonsterPlayer>(type);
  type.ReadOnlyField("player", &MonsterPlayer::player)
      .ReadOnlyField("networkID", &MonsterPlayer::networkID)
      .ReadOnlyField("level", &MonsterPlayer::level)
      .ReadOnlyField("monsterType", &MonsterPlayer::monsterType);
}

// The two writable fields may change during a life: `dieWithOwner`, for one, is not read until the
// owner dies.
SCRIPT_CLASS(Puppet) {
  type.ReadOnlyField("puppetID", &Puppet::puppetID)
      .ReadOnlyField("attackDetailState", &Puppet::attackDetailState)
      .ReadOnlyField("owner", &Puppet::owner)
      .Field("ownerBuffLevel", &Puppet::ownerBuffLevel)
      .Field("dieWithOwner", &Puppet::dieWithOwner);
}

SCRIPT_CLASS(GuardianPet) {
  type.Property("guardianPetID", &GuardianPet::guardianPetID)
      .ReadOnlyField("owner", &GuardianPet::owner)
      .Function("ResetPosition", &GuardianPet::ResetPosition)
      .Function("Kill", &GuardianPet::Kill);
}

}  // namespace quillmoor
