#include "characters/npc/guardian_pet.hpp"
#include "characters/npc/puppet.hpp"
#include "content/tables/companion_data.hpp"
#include "engine/graphics/material.hpp"
#include "engine/graphics/renderers/skinned_mesh_renderer.hpp"
#include "engine/scene/spawn_pool.hpp"
#include "net/codec/state_records.hpp"
#include "replication/character_sync_manager.hpp"
#include "rooms/spawning/monster_spawn_info.hpp"
#include "rooms/spawning/monster_spawner.hpp"
#include "support/hero_test.hpp"

namespace quillmoor {
namespace {

using Role = NetObject::Role;
using testing::IsEmpty;
using testing::SizeIs;

/// A guest in a shared battle, so that monsters are replicas until it becomes the host.
class Npcs : public HeroTest {
 protected:
  Npcs()
      : HeroTest({{"character/Wolf.yaml",
                   "{from: _body, StatusController: {}, Monster: {furyInfo: {attackFactor: 2}}, "
                   "/Fur: {SkinnedMeshRenderer: {materials: {shader: Lit, name: fur}}}}"},
                  {"character/Totem.yaml", "{from: _body, StatusController: {}, Puppet: {}}"}}) {
    hub.isSinglePlayerMode = false;
    hub.SetHost(false);
  }

  template <class T>
  Ref<T> FromPool(const std::string& poolName, const std::string& resName) {
    const auto pool = SpawnPool::Find(poolName) ? SpawnPool::Find(poolName) : SpawnPool::Create(poolName);
    return pool->Spawn(Load(resName, ResourceType::Character)->Template())->template GetComponent<T>();
  }

  void Init(Monster& wolf, int networkID, MonsterBonusInfo bonus = {}) {
    const auto info = std::make_shared<MonsterSpawnInfo>();
    info->From(Table(Format("{{monsterID = 11, level = 1, faction = 3, networkID = {0}}}", networkID)));
    wolf.Init(Make<MonsterSpawner>(), info, bonus);
  }

  static void Summon(Puppet& totem, Ref<FightableCharacter> owner, int networkID) {
    totem.SetNetworkID(networkID);
    totem.Setup(PuppetDataManager::GetPuppetData(1).get(), owner, true, {}, 1, 0.0f);
  }

  static void ReceiveEnhancement(FightableCharacter& replica) {
    const auto record = Proto::RemoteCharState::Alloc();
    record->SetEvent("CharacterEnhancement");
    CharacterSyncAgent::ToProto({{"enhancement", std::vector(40, 0.5f)}}, record->StartArgs());
    replica.syncAgent.HandleRemoteEvents(*record);
    record->Release();
    EXPECT_EQ(replica.GetAdjustedMoveSpeed(4), 6);
  }

  /// Gives it one of everything that must not outlast a life.
  static void Burden(FightableCharacter& fighter) {
    ASSERT_TRUE(fighter.AddStatusEffect("Rage", 0, nullptr, nullptr, {}, true));
    fighter.OverrideInvincibleStatus(InvincibleStatusMask::Machine);
    fighter.MixinInvincibleStatus(InvincibleStatusMask::Invincible);
    fighter.SetInjuryProtectionStatusMask(InvincibleStatusMask::FloatImmune);
    fighter.AddStatus(CharacterStatusMask::IgnoreAttackDetection);
    fighter.SetLockedOpponent(fighter);
    ReceiveEnhancement(fighter);
    fighter.ForceChangeStateByName("Win");
    fighter.EnableRender(false);
    fighter.EnableCollider(false);
    fighter.isDead = true;
  }

  static void ExpectFresh(FightableCharacter& fighter) {
    EXPECT_FALSE(fighter.ContainsStatusEffect("Rage"));
    EXPECT_FALSE(fighter.ContainsInvincibleStatus(~InvincibleStatusMask{}));
    EXPECT_EQ(fighter.statusMask, CharacterStatusMask{});
    EXPECT_FALSE(fighter.lockedOpponent());
    EXPECT_EQ(fighter.GetAdjustedMoveSpeed(4), 4);
    EXPECT_EQ(fighter.GetCurrentStateName(), "Idle");
    EXPECT_EQ(fighter.syncAgent.role(), Role::Local);
    EXPECT_TRUE(fighter.IsValid());
    EXPECT_TRUE(fighter.collidable());
  }

  CharacterSyncManager& hub = CharacterSyncManager::Instance();
};

TEST_F(Npcs, AMonsterLeavesItsPoolWithNothingOfItsFirstLife) {
  settings.monsterOptions.monsterFuryMaterial = MakeAsset<Material>(Shader::Find("Lit"));
  settings.monsterOptions.monsterFuryMaterial->SetName("fury");
  const auto wolf = FromPool<Monster>("Monster", "Wolf");
  Init(*wolf, 50, {.hpBonus = 1.0f, .bornHPBonus = -0.25f});
  EXPECT_EQ(wolf->syncAgent.role(), Role::Slave);
  EXPECT_EQ(wolf->maxHP(), 200);
  EXPECT_EQ(wolf->curHP(), 150);

  wolf->SetAttack(10);
  wolf->EnableFuryMode(true);
  wolf->EnableFuryMode(true);
  EXPECT_EQ(wolf->attack(), 20);
  EXPECT_THAT(wolf->bodyMesh->sharedMaterials, SizeIs(2));
  wolf->ResetMaterials();
  EXPECT_EQ(log.Take("Materials count does not match character's materials count"), 1);

  Burden(*wolf);
  wolf->Release();
  EXPECT_FALSE(RoomStatic::GetCharacterByNetworkID(50));

  ASSERT_EQ(FromPool<Monster>("Monster", "Wolf"), wolf);
  ExpectFresh(*wolf);
  EXPECT_THAT(wolf->bodyMesh->sharedMaterials, SizeIs(1));
  hub.SetHost(true);
  Init(*wolf, 51);
  EXPECT_EQ(wolf->syncAgent.role(), Role::Master);
  EXPECT_EQ(wolf->curHP(), 100);
}

TEST_F(Npcs, APuppetLeavesItsPoolForANewOwnerWithNothingOfItsFirstLife) {
  const Ref<Player> foe = MakeFoe({5, 0, 0}), self = MakeSelf("maxHP = 400");
  const auto totem = FromPool<Puppet>("Puppet", "Totem");
  Summon(*totem, foe, 60);
  EXPECT_EQ(totem->syncAgent.role(), Role::Slave);
  EXPECT_EQ(totem->faction(), 2);

  Burden(*totem);
  totem->OnDeadStateEnd();
  EXPECT_EQ(foe->GetSubordinateCount(), 0);

  ASSERT_EQ(FromPool<Puppet>("Puppet", "Totem"), totem);
  ExpectFresh(*totem);
  Summon(*totem, self, 61);
  EXPECT_EQ(totem->syncAgent.role(), Role::Master);
  EXPECT_EQ(totem->faction(), 1);
  EXPECT_EQ(totem->curHP(), 200);

  foe->onDead(nullptr, foe);
  EXPECT_FALSE(totem->isDead);
  self->Kill();
  EXPECT_TRUE(totem->isDead);
}

TEST_F(Npcs, PetsGoWithTheirOwnerAndDestroyedFollowersAreNotCalled) {
  const Ref<Player> self = MakeSelf();
  const auto lostTotem = Spawn("Totem")->GetComponent<Puppet>();
  const auto lostOwl = Spawn("Owl")->GetComponent<GuardianPet>(), owl = FromPool<GuardianPet>("GuardianPet", "Owl");
  Summon(*lostTotem, self, 60);
  for (const auto& pet : {lostOwl, owl}) pet->Setup(self, Table("{guardianPetID = 1}"));
  EXPECT_EQ(self->GetSubordinateCount(), 3);

  DestroyImmediate(lostTotem->GetObject());
  DestroyImmediate(lostOwl->GetObject());
  EXPECT_EQ(self->GetSubordinateCount(), 1);
  self->Kill();
  EXPECT_FALSE(owl->GetObject().IsActiveSelf());
  EXPECT_EQ(self->GetSubordinateCount(), 0);
}

TEST_F(Npcs, TheArmorEffectShowsOnceWhileArmorIsUpAndAgainInTheNextLife) {
  settings.characterOptions.armorFX.stateFXName = "Aura";
  const auto wolf = FromPool<Monster>("Monster", "Wolf");
  wolf->InitArmor(10, 600, 1);
  wolf->InitArmor(10, 600, 1);
  Preload("Aura");
  Step(2);
  EXPECT_THAT(Playing("Aura"), SizeIs(1));

  wolf->Release();
  FromPool<Monster>("Monster", "Wolf")->InitArmor(10, 600, 1);
  Step(2);
  EXPECT_THAT(Playing("Aura"), SizeIs(1));

  wolf->DeductArmor(10);
  Step(2);
  EXPECT_THAT(Playing("Aura"), IsEmpty());
}

}  // namespace
}  // namespace quillmoor
