/*
 * Checks how puppets and guardian pets come into a battle by request and answer. As host, the
 * client turns a hero's request into a push to the server, and the answer spawns the creature; as
 * guest it sends no puppet requests but still carries out the answers it receives. Tests use the
 * first route with Request and the second with AnswerPuppet and AnswerPet, which feed tables
 * straight to the room. The hero's callbacks note in `batches` how many creatures existed at each
 * report, which shows both how often and how late a batch was reported.
 */
#include "characters/npc/guardian_pet.hpp"
#include "characters/npc/puppet.hpp"
#include "content/tables/status_effect_data_manager.hpp"
#include "foundation/vocabulary/puppet_check_condition.hpp"
#include "replication/character_sync_manager.hpp"
#include "statemachine/projectiles/attack_spawns.hpp"
#include "support/room_test.hpp"

namespace quillmoor {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

// Sets a local hero against a rival of faction 2 in a battle that has already begun. The callbacks
// are hooked up before any request, so `batches` misses no report.
class Summons : public RoomTest {
 protected:
  Summons() {
    InitRoom();
    hero = MakeHero(kSelf, 1);
    rival = MakeHero(8, 1, 1, "faction = 2");
    room->Begin();
    hero->onRequestPuppetsGenerated += [this] { batches.push_back(Puppets().size()); };
    hero->onRequestGuardianPetsGenerated += [this] { batches.push_back(Pets().size()); };
  }

  static std::vector<Ref<Puppet>> Puppets() { return RoomStatic::GetFightableCharacters<Puppet>(); }
  static std::vector<Ref<GuardianPet>> Pets() { return SceneObject::GetComponentsInScenes<GuardianPet>(); }

  void Request(const PuppetInfo& info, std::size_t count) {
    // The list repeats one address `count` times, so a batch is several requests with the same
    // settings.
    RoomStatic::RequestPuppets(
        std::vector(count, &info), hero, [this](const PuppetInfo&) { return rival->networkID(); },
        [](const PuppetInfo&) { return PuppetPlacement{{1, 2, 3}, {4, 0, 0}}; }, 6);
  }

  void AnswerPuppet(int ownerID, int puppetID, float x = 0) {
    room->OnReceivePuppetRequest(
        Table(Format("{{ownerNetworkID = {0}, puppetID = {1}, posX = {2}}}", ownerID, puppetID, x)));
  }

  void AnswerPet(int ownerID, int petID) {
    room->OnReceiveGuardianPetRequest(
        Table(Format("{{guardianPetRequestID = 1, ownerNetworkID = {0}, guardianPetID = {1}}}", ownerID, petID)));
  }

  Ref<Player> hero, rival;
  std::vector<std::size_t> batches;  ///< How many had appeared at each call of the hero's callbacks.
};

TEST_F(Summons, ABatchOfPuppetsGoesThroughTheServerAndIsReportedOnceAfterTheLast) {
  PuppetInfo info;
  info.puppetID = 1;
  info.isGhost = true;
  info.getAttackDetailFromOwner = true;
  hero->ChangeStateByName("Win");
  Request(info, 3);
  ASSERT_TRUE(WaitUntil([&] { return !batches.empty(); }));
  // The extra half second gives a second, unwanted report time to show up in `batches`.
  StepSeconds(0.5f);

  EXPECT_THAT(batches, ElementsAre(3));
  EXPECT_THAT(pushes.at(0), HasSubstr(R"("ownerBuffLevel":6)"));
  const Ref<Puppet> puppet = Puppets().at(2);
  // Network numbers of spawned characters count up from 1 << 30, so the third puppet has that plus
  // 2.
  EXPECT_EQ(puppet->networkID(), (1 << 30) + 2);
  EXPECT_EQ(puppet->GetTransform().GetPosition(), Vector3(1, 2, 3));
  // The placement's second vector is a direction: (4, 0, 0) is turned into the unit vector to the
  // right, whatever its length.
  EXPECT_EQ(puppet->GetTransform().Forward(), Vector3::right);
  EXPECT_EQ(puppet->GetOwner(), hero);
  EXPECT_EQ(puppet->lockedOpponent(), rival);
  // The hero entered "Win" before the request, and the puppet carries that state name over from
  // its owner.
  EXPECT_EQ(puppet->attackDetailState, "Win");
}

TEST_F(Summons, AnEffectSummonsTheRowsPuppetAtTheOtherCharacterOfItsEvent) {
  MakeObject("StatusEffects: {effectPrefabs: Ward}", {{"common/Ward.yaml", R"(
StatusEffectManager: {statusEffects: .}
StatusEffectEx: {name: Ward, lifecycle: Forever, subLogics: TriggerActionLogic}
TriggerActionLogic: {conditions: LogicBattleEventCondition, actions: GeneratePuppetAction}
LogicBattleEventCondition: {eventType: OnAttacked}
GeneratePuppetAction:
  puppets: [{puppetID: 1, positionMode: AttachToTargetInitPos, positionOffset: [0, 0, 1], lockAttackTarget: true}]
)"}});
  // The row's puppetIDs takes precedence over the action's puppetID: 1, so puppet 2 is expected
  // below. Its level also travels along as ownerBuffLevel 4.
  StatusEffectDataManager::Init(Table("{{name = 'Ward', level = 4, triggerRatio = 1, puppetIDs = '2'}}"));
  rival->SetPosition({5, 0, 0});
  ASSERT_TRUE(hero->AddBuff("Ward", 4, BuffType::None, nullptr));
  hero->OnAttacked(*rival, {});
  ASSERT_TRUE(WaitUntil([&] { return !batches.empty(); }));

  const Ref<Puppet> puppet = Puppets().at(0);
  EXPECT_EQ(puppet->puppetID, 2);
  // The rival attacked from (5, 0, 0) and the offset is (0, 0, 1), which makes (5, 0, 1).
  EXPECT_EQ(puppet->GetTransform().GetPosition().Flat(), Vector3(5, 0, 1));
  EXPECT_EQ(puppet->lockedOpponent(), rival);
  EXPECT_THAT(pushes.at(0), HasSubstr(R"("ownerBuffLevel":4)"));
}

TEST_F(Summons, TheScriptsChooseTheTemplateOfAPuppetThatCopiesAHero) {
  RunLua(R"(
    PuppetDataManager.Init{{puppetID = 4, prefab = "Rock", heroID = 6, hpOfOwner = 1}}
    LuaFunctionHelper.GetHeroPuppetPrefab = function(heroID, owner)
      asked = heroID .. " of " .. owner.playerID
      return "Totem"
    end
  )");
  AnswerPuppet(hero->networkID(), 4);
  // "Rock" has no Puppet component and could not yield a puppet, so one appearing means that the
  // script's "Totem" replaced the row's prefab.
  EXPECT_TRUE(StepUntil([&] { return Puppets().size() == 1; }));
  EXPECT_EQ(Eval<std::string>("asked"), "6 of 7");
}

TEST_F(Summons, AGuestAsksForNoPuppetButSpawnsTheHosts) {
  CharacterSyncManager::Instance().SetHost(false);
  Request({}, 1);
  Flush();
  EXPECT_THAT(pushes, IsEmpty());

  AnswerPuppet(hero->networkID(), 1);
  EXPECT_TRUE(StepUntil([&] { return Puppets().size() == 1; }));
  // A puppet that arrives without a local request belongs to no batch, so the hero's callback
  // stays silent.
  EXPECT_THAT(batches, IsEmpty());
}

TEST_F(Summons, AnotherPlayersPetDoesNotCountTowardsTheLocalBatchOfTheSameNumber) {
  CharacterSyncManager::Instance().SetHost(false);
  AnswerPet(rival->networkID(), 1);
  ASSERT_TRUE(StepUntil([&] { return Pets().size() == 1; }));

  RoomStatic::RequestGuardianPets(std::array{1, 1}, *hero);
  // The rival's answer carries the same request number, 1, as the hero's batch. If batches were
  // matched by number alone, it would fill a place in the hero's and trigger the report early. The
  // report must come with all four pets present: the rival's two and the hero's two.
  AnswerPet(rival->networkID(), 1);
  ASSERT_TRUE(WaitUntil([&] { return Pets().size() == 4; }));
  EXPECT_THAT(batches, ElementsAre(4));
  EXPECT_EQ(hero->GetSubordinateCount(), 2);
  EXPECT_TRUE(room->GetCharacterByNetworkID((1 << 30) + 1));
}

TEST_F(Summons, APetWaitsForItsOwnerInItsOwnBattleAndNeverReachesTheNext) {
  // The number is kept because the rival is destroyed next. A hero made again with the same
  // arguments gets the same number, which is how the waiting request finds its owner.
  const int partner = rival->networkID();
  DestroyImmediate(rival->GetObject());
  AnswerPet(partner, 1);
  Flush();
  EXPECT_THAT(Pets(), IsEmpty());
  rival = MakeHero(8, 1, 1, "faction = 2");
  ASSERT_TRUE(StepUntil([&] { return Pets().size() == 1; }));
  EXPECT_EQ(Pets()[0]->owner, rival);

  // The battle ends with one request waiting for its owner, and another comes after its room is gone, as the
  // scripts hand it on.
  DestroyImmediate(rival->GetObject());
  AnswerPet(partner, 1);
  DestroyImmediate(room->GetObject());
  RunLua(
      Format("CharacterHelper.ReceiveGuardianPetRequest{{guardianPetRequestID = 1, ownerNetworkID = {0}, "
             "guardianPetID = 1}}",
             partner));

  InitRoom();
  rival = MakeHero(8, 1, 1, "faction = 2");
  // Guards the check that follows: with a different number, no pet would appear even if a stale
  // request had survived.
  ASSERT_EQ(rival->networkID(), partner);
  StepSeconds(1);
  EXPECT_THAT(Pets(), IsEmpty());
}

TEST_F(Summons, AnswersThatCannotBeCarriedOutSpawnNothing) {
  room->OnReceivePuppetRequest(Table("{}"));
  room->OnReceiveGuardianPetRequest(Table("{}"));
  AnswerPuppet(12345, 1);
  AnswerPuppet(hero->networkID(), 99);
  AnswerPet(12345, 1);
  AnswerPet(hero->networkID(), 99);
  AnswerPuppet(hero->networkID(), 3);
  AnswerPuppet(rival->networkID(), 1);
  // The rival's puppet was accepted a line earlier but has not appeared yet, so its owner vanishes
  // in between.
  DestroyImmediate(rival->GetObject());
  StepSeconds(1);

  EXPECT_THAT(Puppets(), IsEmpty());
  EXPECT_THAT(Pets(), IsEmpty());
  // Just the template without a Puppet component is reported. Empty tables, owners that do not
  // exist and unknown creature numbers are dropped without a message.
  EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("Component [Puppet] is required for [Rock")));
}

TEST_F(Summons, PuppetChecksFilterByIdFactionAndDistanceAndThenCount) {
  hero->SetPosition({});
  // The hero stands at the origin. His puppets are at x = 2 and 4 (ID 1) and x = 20 (ID 2), and
  // the rival's is at x = -3 (ID 2). A radius of 5 holds three of them and a radius of 30 all
  // four.
  AnswerPuppet(hero->networkID(), 1, 2);
  AnswerPuppet(hero->networkID(), 1, 4);
  AnswerPuppet(hero->networkID(), 2, 20);
  AnswerPuppet(rival->networkID(), 2, -3);
  ASSERT_TRUE(StepUntil([&] { return Puppets().size() == 4; }));

  using enum PuppetFactionType;
  using enum CompareType;
  // Without a countCompareType the count must match exactly: four puppets within 30 fail a
  // checkCount of 3. With Greater, the single puppet of ID 2 within 5 fails because 1 is not more
  // than 1. An empty result is false unless checkOnZeroPuppetCount is set.
  const std::pair<PuppetCheckCondition, bool> cases[] = {
      {{.checkRadius = 5, .checkCount = 3}, true},
      {{.checkRadius = 30, .checkCount = 3}, false},
      {{.checkRadius = 30, .checkCount = 3, .faction = Myself}, true},
      {{.checkRadius = 5, .checkCount = 2, .faction = Friend}, true},
      {{.checkRadius = 5, .checkCount = 2, .countCompareType = Less, .faction = Opponent}, true},
      {{.puppetIDs = {2}, .checkRadius = 5, .checkCount = 1, .countCompareType = Greater}, false},
      {{.puppetIDs = {1, 9}, .checkType = CheckOption::All, .checkRadius = 5}, true},
      {{.puppetIDs = {1, 2}, .checkType = CheckOption::All, .checkRadius = 5}, false},
      {{.checkRadius = 1}, false},
      {{.checkRadius = 1, .checkOnZeroPuppetCount = true}, true},
  };
  for (const auto& test : cases) EXPECT_EQ(RoomStatic::CheckPuppets(test.first, hero), test.second) << &test - cases;

  Puppets()[0]->EnableRender(false);
  Puppets()[1]->isDead = true;
  std::vector<Ref<FightableCharacter>> found;
  RoomStatic::FindPuppets({.checkRadius = 30}, hero, found);
  // All four are within 30, but the hidden one and the dead one are left out.
  EXPECT_THAT(found, SizeIs(2));
}

}  // namespace
}  // namespace quillmoor
