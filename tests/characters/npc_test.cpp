/*
 * Checks monsters, puppets and pets as they are set up, die and come back from a pool. The fixture
 * starts as a guest, and the hub's host flag decides whether a monster becomes a replica or the
 * master when Init runs, so a test that wants a master sets it first. The pool tests share one
 * pattern: spawn, set up, load the character with leftovers, release, spawn again, and check that
 * the same object is clean before its next setup. The others cover skill rows, head plates,
 * followers and the armor effect.
 */
#include "characters/npc/guardian_pet.hpp"
#include "characters/npc/monster_player.hpp"
#include "characters/npc/puppet.hpp"
#include "content/tables/companion_data.hpp"
#include "engine/graphics/material.hpp"
#include "engine/graphics/renderers/skinned_mesh_renderer.hpp"
#include "engine/scene/spawn_pool.hpp"
#include "foundation/vocabulary/combat/skill_detail.hpp"
#include "net/codec/state_records.hpp"
#include "replication/character_sync_manager.hpp"
#include "rooms/spawning/monster_spawn_info.hpp"
#include "rooms/spawning/monster_spawner.hpp"
#include "statemachine/runner/base_state.hpp"
#include "support/hero_test.hpp"
#include "ui/hud/character_head_info.hpp"

namespace quillmoor {
namespace {

using Role = NetObject::Role;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

/// A guest in a shared battle, so that monsters are replicas until it becomes the host.
class Npcs : public HeroTest {
 protected:
  // Both characters extend a common body. The wolf has one fur material on its mesh, which the
  // fury checks count from, and an attack factor of 2.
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
    // A pool is created on first use and found again by name. A released character is handed out
    // again only if the name given here is that of the pool it went back to.
    const auto pool = SpawnPool::Find(poolName) ? SpawnPool::Find(poolName) : SpawnPool::Create(poolName);
    return pool->Spawn(Load(resName, ResourceType::Character)->Template())->template GetComponent<T>();
  }

  // Uses a new spawner and spawn info for each call, so two lives of one wolf share only the
  // pooled object. The network ID differs per life to let a test see that the old one is
  // forgotten.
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
    // Fills all 40 values with 0.5, so the move speed bonus is among them whatever its position: 4
    // × 1.5 = 6. The record is pooled, so it is released only after the replica has handled it.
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
    // It locks on to itself, which saves creating another character just to leave a target behind.
    fighter.SetLockedOpponent(fighter);
    ReceiveEnhancement(fighter);
    fighter.ForceChangeStateByName("Win");
    fighter.EnableRender(false);
    fighter.EnableCollider(false);
    // The flag is set directly rather than through Kill, so no death handling gets to tidy up the
    // marks left above.
    fighter.isDead = true;
  }

  // Meant for the moment between leaving the pool and the next Init or Setup. The role must
  // already be back to Local, since a new one is only assigned by that setup.
  static void ExpectFresh(FightableCharacter& fighter) {
    EXPECT_FALSE(fighter.ContainsStatusEffect("Rage"));
    // The inverted empty mask has every bit set, so a leftover of any kind of invincibility is
    // caught.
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
  // hpBonus doubles the basic 100 HP to 200, and the birth bonus then takes a quarter off the
  // current HP only: 200 × 0.75 = 150.
  Init(*wolf, 50, {.hpBonus = 1.0f, .bornHPBonus = -0.25f});
  EXPECT_EQ(wolf->syncAgent.role(), Role::Slave);
  EXPECT_EQ(wolf->maxHP(), 200);
  EXPECT_EQ(wolf->curHP(), 150);

  wolf->SetAttack(10);
  wolf->EnableFuryMode(true);
  // The repeated call must change nothing: attack stays at 10 × 2 = 20 rather than 40, and the
  // mesh carries its own material plus one fury material rather than two.
  wolf->EnableFuryMode(true);
  EXPECT_EQ(wolf->attack(), 20);
  EXPECT_THAT(wolf->bodyMesh->sharedMaterials, SizeIs(2));
  // The mesh holds two materials at this point while the character remembers one, so the reset
  // reports the mismatch once. Taking the message checks that and removes it from the log.
  wolf->ResetMaterials();
  EXPECT_EQ(log.Take("Materials count does not match character's materials count"), 1);

  Burden(*wolf);
  wolf->Release();
  EXPECT_FALSE(RoomStatic::GetCharacterByNetworkID(50));

  // Everything below relies on this being the same object. With a new one the checks for leftovers
  // would pass without proving anything.
  ASSERT_EQ(FromPool<Monster>("Monster", "Wolf"), wolf);
  ExpectFresh(*wolf);
  EXPECT_THAT(wolf->bodyMesh->sharedMaterials, SizeIs(1));
  // Being host has to be settled before Init, which picks the role. Without bonuses the wolf is
  // back to its basic 100 HP.
  hub.SetHost(true);
  Init(*wolf, 51);
  EXPECT_EQ(wolf->syncAgent.role(), Role::Master);
  EXPECT_EQ(wolf->curHP(), 100);
}

TEST_F(Npcs, APuppetLeavesItsPoolForANewOwnerWithNothingOfItsFirstLife) {
  const Ref<Player> foe = MakeFoe({5, 0, 0}), self = MakeSelf("maxHP = 400");
  const auto totem = FromPool<Puppet>("Puppet", "Totem");
  // Role and faction follow the owner: under the foe the totem is a replica in faction 2, and
  // under the user's own hero it is the master in faction 1.
  Summon(*totem, foe, 60);
  EXPECT_EQ(totem->syncAgent.role(), Role::Slave);
  EXPECT_EQ(totem->faction(), 2);

  Burden(*totem);
  // The end of the dead state both takes the totem off its owner's list and puts it back in the
  // pool, where the next spawn finds it.
  totem->OnDeadStateEnd();
  EXPECT_EQ(foe->GetSubordinateCount(), 0);

  ASSERT_EQ(FromPool<Puppet>("Puppet", "Totem"), totem);
  ExpectFresh(*totem);
  Summon(*totem, self, 61);
  EXPECT_EQ(totem->syncAgent.role(), Role::Master);
  EXPECT_EQ(totem->faction(), 1);
  EXPECT_EQ(totem->curHP(), 200);

  // Raises the first owner's death event by hand. If the totem were still subscribed from its
  // first life, it would die here with an owner it no longer has.
  foe->onDead(nullptr, foe);
  EXPECT_FALSE(totem->isDead);
  self->Kill();
  EXPECT_TRUE(totem->isDead);
}

TEST_F(Npcs, AReusedPuppetBeginsItsFirstStateUnderItsNewOwner) {
  const Ref<Player> foe = MakeFoe({5, 0, 0}), self = MakeSelf();
  const auto totem = FromPool<Puppet>("Puppet", "Totem");
  Summon(*totem, foe, 60);
  Step();
  totem->OnDeadStateEnd();

  Ref<FightableCharacter> ownerAtEntry;
  // The handler is attached while the totem lies in the pool, so it also sees the very first state
  // change of the second life. A state entered before Setup had assigned the owner would record
  // the wrong one.
  totem->OnCurrentStateChangedEvent += [&](const std::string&) { ownerAtEntry = totem->owner; };
  Summon(*FromPool<Puppet>("Puppet", "Totem"), self, 61);
  Step();
  EXPECT_EQ(ownerAtEntry, self);
  EXPECT_EQ(totem->GetCurrentStateName(), "Idle");
}

TEST_F(Npcs, AMonstersSkillRowGivesItsEffectsAndTheNumbersOfEachHit) {
  RunLua(R"(MonsterDataManager.InitMonsterSkillData{{monsterID = 11, stateName = "Bite", hitBlood = 0.25,
    effectIDs = "5;6;7", statusEffects = "4~1~Rage;8~0~Calm", statusEffectBonusEffects = "Calm~0.5~9~1"}})");
  hub.SetHost(true);
  const auto wolf = FromPool<Monster>("Monster", "Wolf");
  Init(*wolf, 50);

  SkillDetail detail;
  // The row lists three effects for its hits, and index 5 is past the end, so the last one, 7, is
  // used.
  ASSERT_TRUE(wolf->TryGetSkillDetailByStateName("Bite", 5, detail));
  EXPECT_EQ(std::tuple(detail.effectID, detail.efficiency, detail.hitBlood), std::tuple(7, 0.0f, 0.25f));

  // The two numbers span a stretch that leaves out its lower end and includes its upper one. From
  // 4 to 7 neither Rage at 4 nor Calm at 8 falls inside; from 3 to 8 both do.
  EXPECT_FALSE(wolf->GenerateStatusEffectByStateName("Bite", 4, 7, wolf));
  EXPECT_TRUE(wolf->GenerateStatusEffectByStateName("Bite", 3, 8, wolf));
  // At 3 the attack has not come to Rage's 4, so Rage stays. At 9 it is removed, as it is marked
  // with 1, while Calm, marked with 0, remains for the bonus checked below.
  wolf->RemoveStatusEffectByStateName("Bite", 3, wolf);
  EXPECT_TRUE(wolf->ContainsStatusEffect("Rage"));
  wolf->RemoveStatusEffectByStateName("Bite", 9, wolf);
  EXPECT_FALSE(wolf->ContainsStatusEffect("Rage"));

  // The bonus uses up the effect that grants it.
  ASSERT_TRUE(wolf->TryGetSkillDetailByStateName("Bite", 0, detail));
  EXPECT_EQ(std::pair(detail.effectID, detail.efficiency), std::pair(9, 1.5f));
  EXPECT_FALSE(wolf->ContainsStatusEffect("Calm"));
}

TEST_F(Npcs, AHiddenHeadPlateOpensInItsStateAndClosesAtDeath) {
  hub.SetHost(true);
  const auto plate = MakeObject("{CharacterHeadInfo: {}, /HP: {Widget: {}, ProgressBar: {}}}");
  const auto wolf = FromPool<Monster>("Monster", "Wolf");
  wolf->showHeadInfoStates = {"Win"};
  // Listens before Init, so the plate is attached whenever the monster sends its message.
  Messenger::AddListener(MessengerEvents::ON_SET_MONSTER_HEAD_INFO, Callback<Ref<SceneObject>>([&](Ref<SceneObject>) {
                           wolf->SetHeadInfo(plate->GetTransform(), true);
                         }));
  Init(*wolf, 50);
  // Born is not among the listed states, so the plate stays closed. Win is listed and opens it,
  // and the death closes it although no other state was asked for.
  wolf->ChangeStateByName("Born");
  EXPECT_FALSE(plate->IsActiveSelf());
  wolf->ChangeStateByName("Win");
  EXPECT_TRUE(plate->IsActiveSelf());
  wolf->Kill(true);
  EXPECT_FALSE(plate->IsActiveSelf());
}

TEST_F(Npcs, AMonsterPlayerIsSetUpFromTheTablesAndReportsEachDeathOnce) {
  // The setup function stands in for the script side: it keeps the description in a global, for
  // the test to pass on to the hero, and fills in a slot.
  RunLua(R"(
    MonsterDataManager.InitMonsterData{{monsterID = 15, tag = "beast", prefab = "Hero", heroID = 2, name = "Rival"}}
    MonsterDataManager.InitMonsterHeroCorrectData{{heroID = 2, hpFactor = 3}}
    MonsterDataManager.setupMonsterPlayer = function(object, info) described, info.heroSlotIndex = info, 1 end)");
  hub.SetHost(true);
  const auto info = std::make_shared<MonsterSpawnInfo>();
  info->From(Table("{monsterID = 15, level = 1, faction = 2, networkID = 50}"));
  const auto deaths = Record<>(MessengerEvents::ON_MONSTER_DEAD_WITH_FACTION);

  const auto hero = FromPool<Player>("Monster", "Hero");
  const auto rival = hero->GetObject().AddComponent<MonsterPlayer>();
  // The same object lives twice with one MonsterPlayer component, and each Init hands out the next
  // player ID. Init must come before Initialize because it produces the description that
  // Initialize reads. The HP is the basic 100 times the factor of 3.
  for (const int playerID : {1001, 1002}) {
    rival->Init(Make<MonsterSpawner>(), info, std::nullopt);
    EXPECT_TRUE(Eval<bool>("described.name == 'Rival' and described.attack == 1 and described.isMonster"));
    hero->Initialize(Table("described"));
    EXPECT_EQ(std::tuple(hero->playerID(), hero->faction(), hero->maxHP()), std::tuple(playerID, 2, 300.0));
    EXPECT_EQ(hero->syncAgent.role(), Role::Master);

    hero->Kill();
    // The hero goes back to its pool only some time after the kill, so the next spawn has to wait
    // until it is inactive.
    ASSERT_TRUE(StepUntil([&] { return !hero->GetObject().IsActiveSelf(); }));
    ASSERT_EQ(FromPool<Player>("Monster", "Hero"), hero);
  }
  // Two lives give two reports. A handler left over from the first life would add a third.
  EXPECT_THAT(*deaths, ElementsAre(Value(2), Value(2)));
}

TEST_F(Npcs, PetsGoWithTheirOwnerAndDestroyedFollowersAreNotCalled) {
  const Ref<Player> self = MakeSelf();
  const auto lostTotem = Spawn("Totem")->GetComponent<Puppet>();
  const auto lostOwl = Spawn("Owl")->GetComponent<GuardianPet>(), owl = FromPool<GuardianPet>("GuardianPet", "Owl");
  Summon(*lostTotem, self, 60);
  for (const auto& pet : {lostOwl, owl}) pet->Setup(self, Table("{guardianPetID = 1}"));
  EXPECT_EQ(self->GetSubordinateCount(), 3);

  // Destroyed followers never say goodbye to their owner, so the count must skip them: of three
  // only the pooled owl is left. The owner's death then has to reach the owl without touching the
  // other two.
  DestroyImmediate(lostTotem->GetObject());
  DestroyImmediate(lostOwl->GetObject());
  EXPECT_EQ(self->GetSubordinateCount(), 1);
  self->Kill();
  EXPECT_FALSE(owl->GetObject().IsActiveSelf());
  EXPECT_EQ(self->GetSubordinateCount(), 0);
}

TEST_F(Npcs, APetTakesItsOwnersSecondCommandAndIsBornAroundItsOwner) {
  RunLua(R"(GuardianPetDataManager.InitPetLocalData{
    {guardianPetID = 2, prefab = "Owl", srcCharacterCmd2 = "Charge", dstCharacterCmd2 = "Swoop"}})");
  const Ref<Player> self = MakeSelf();
  // The owner stands away from the origin, so a pet placed around the world's center would fail
  // the distance check.
  self->SetPosition({4, 0, -3});
  // The place of birth varies, so one try could land in range by luck. Each owl is destroyed at
  // the end of its round so that followers do not pile up.
  for (int i = 0; i < 20; ++i) {
    const auto owl = Spawn("Owl")->GetComponent<GuardianPet>();
    owl->Setup(self, Table("{guardianPetID = 2}"));
    const Vector3 offset = owl->GetTransform().GetPosition() - self->GetTransform().GetPosition();
    EXPECT_THAT(offset.Flat().Magnitude(), testing::AllOf(testing::Ge(1 - 1e-4f), testing::Le(2 + 1e-4f)));
    EXPECT_THAT(offset.y, testing::AllOf(testing::Ge(1), testing::Le(2)));
    ASSERT_TRUE(owl->cmdTranslator);
    EXPECT_EQ(owl->cmdTranslator->Translate("Charge"), "Swoop");
    // The row names only a second pair of commands, yet the first slot is kept, so the second
    // stays at index 1.
    ASSERT_EQ(owl->cmdTranslator->infos.size(), 2u);
    EXPECT_EQ(owl->cmdTranslator->infos[0].sourceCommand, "");
    DestroyImmediate(owl->GetObject());
  }
}

TEST_F(Npcs, TheArmorEffectShowsOnceWhileArmorIsUpAndAgainInTheNextLife) {
  settings.characterOptions.armorFX.stateFXName = "Aura";
  const auto wolf = FromPool<Monster>("Monster", "Wolf");
  // Armor is set up twice before the effect has loaded, so two requests may be waiting when it
  // arrives. Only one may play.
  wolf->InitArmor(10, 600, 1);
  wolf->InitArmor(10, 600, 1);
  Preload("Aura");
  Step(2);
  EXPECT_THAT(Playing("Aura"), SizeIs(1));

  wolf->Release();
  // One playing effect here means two things: the first life's was stopped on release, and the
  // second life was not kept from starting its own.
  FromPool<Monster>("Monster", "Wolf")->InitArmor(10, 600, 1);
  Step(2);
  EXPECT_THAT(Playing("Aura"), SizeIs(1));

  wolf->DeductArmor(10);
  Step(2);
  EXPECT_THAT(Playing("Aura"), IsEmpty());
}

}  // namespace
}  // namespace quillmoor
