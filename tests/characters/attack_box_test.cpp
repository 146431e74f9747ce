/*
 * Plays attacks frame by frame against fighters placed around the attacker and checks whom the box
 * hits, when and with what result. The usual path is AddAttacker, which puts the box settings into
 * an attack state, then AddVictim, whose listener notes hits in victims and hitFrames, then Attack
 * and RunTo, which step the battle and count frames. Both lists go on growing over repeated
 * attacks, while the frame count starts again with each. Tests of pools, trigger boxes and weapons
 * call those classes directly.
 */
#include "app/game_manager.hpp"
#include "characters/combat/attack_box_pool.hpp"
#include "characters/combat/attack_effect.hpp"
#include "characters/combat/character_attack_controller.hpp"
#include "characters/combat/weapon.hpp"
#include "characters/player/player.hpp"
#include "content/tables/status_effect_data_manager.hpp"
#include "engine/scene/spawn_pool.hpp"
#include "render/camera/camera_shaker.hpp"
#include "replication/character_sync_manager.hpp"
#include "rooms/room/room.hpp"
#include "statemachine/fighting/attack_state_ex.hpp"
#include "statemachine/reactions/hit_float_state.hpp"
#include "support/battle_test.hpp"
#include "support/near.hpp"

namespace quillmoor {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

class AttackBoxTest : public BattleTest {
 protected:
  /// At the origin, looking along +z, with one box in its state "Attack".
  void AddAttacker(const std::string& box, FighterSpec spec = {}) {
    spec.name = "Attacker";
    spec.faction = Faction::PlayerA;
    spec.states = {{"Attack", "AttackStateEx", "attackInfos: [{" + box + "}]"}};
    attacker = spec.type == "Player" ? AddHero(spec) : AddFighter(spec);
  }

  // The victim looks the same way as the attacker, so a hit from the origin comes at its back. A
  // backAttackAngle of 0 takes the rear sector away and keeps a plain hit at 100 damage.
  Ref<FightableCharacter> AddVictim(const std::string& name, Vector3 at, int faction = Faction::Monster) {
    const auto victim = AddFighter({.name = name, .faction = faction, .at = at, .damage = "backAttackAngle: 0"});
    victim->onAttacked += [this, name](const FightContext&) {
      victims.push_back(name);
      hitFrames.push_back(frame);
    };
    return victim;
  }

  /// Enters the attack and runs it up to that frame of its clip.
  void Attack(int untilFrame) {
    Step();
    attacker->ChangeStateByName("Attack");
    // The step above is not counted. From -1, Attack(0) runs one step of the attack and Attack(8)
    // runs nine.
    frame = -1;
    RunTo(untilFrame);
  }

  // Counts before it steps, so a listener called within the step notes the frame being played.
  void RunTo(int lastFrame) {
    while (frame < lastFrame) ++frame, Step();
  }

  Ref<SceneObject> Box() const { return StateOf<AttackStateEx>(attacker, "Attack")->attackInfos[0].attackBox; }

  Ref<FightableCharacter> attacker;
  std::vector<std::string> victims;
  std::vector<int> hitFrames;
  int frame = 0;
};

TEST_F(AttackBoxTest, HitsEachOpponentOnceAndOneAFrame) {
  // A, B and C stand in the box, and so do Friend and Ghost, which are left out by faction and by
  // status mask. Behind is left out by its place.
  AddAttacker("boxSize: [8, 2, 4], startFrame: 2, endFrame: 20");
  const auto first = AddVictim("A", {-2, 0, 2});
  AddVictim("B", {0, 0, 2});
  AddVictim("C", {2, 0, 2});
  AddVictim("Friend", {1, 0, 3}, Faction::PlayerA);
  AddVictim("Behind", {0, 0, -2});
  AddVictim("Ghost", {-1, 0, 3})->globalStatusMask = CharacterStatusMask::IgnoreAttackDetection;

  Attack(8);
  // All three have been hit by now. A leaves and returns while the box is still open, and its HP
  // must stay at 900.
  first->GetTransform().SetPosition({-20, 0, 2});
  RunTo(10);
  first->GetTransform().SetPosition({-2, 0, 2});
  RunTo(25);
  EXPECT_THAT(victims, UnorderedElementsAre("A", "B", "C"));
  // The box opens on frame 2, its first hit lands on frame 3 and the others follow. Which victim
  // comes first is left open, so the names are compared without order.
  EXPECT_THAT(hitFrames, ElementsAre(3, 4, 5));
  EXPECT_EQ(first->curHP(), 900);
  EXPECT_FALSE(Box());

  Attack(25);
  EXPECT_EQ(first->curHP(), 800) << "The next attack may hit it again";
}

TEST_F(AttackBoxTest, QueuedHitsLandWhenTheBoxCloses) {
  AddAttacker("boxSize: [8, 2, 4], startFrame: 2, endFrame: 3");
  for (const float x : {-2.0f, 0.0f, 2.0f}) AddVictim("At" + std::to_string(int(x)), {x, 0, 2});
  Attack(10);
  // At one hit a frame the third would land on frame 5. The box closes on frame 3, so the hits
  // still waiting land there too.
  EXPECT_THAT(hitFrames, ElementsAre(3, 3, 3));
}

TEST_F(AttackBoxTest, HitsOnlyWithinItsAngle) {
  // The sector opens along +x, as the box is turned by 90 degrees, from a tip at x = -1. Inside
  // lies 3 along and 2.9 across, about 44 degrees; Outside lies 3.1 across, about 46; Ahead is at
  // 90. All are within the sphere, so the angle decides. A victim right on the tip counts as
  // inside.
  AddAttacker(
      "attackBoxType: Sphere, sphereRadius: 5, boxOffset: [0, -4, -5], boxRotation: [0, 90, 0], limitAngle: 45,"
      "limitAngleOffset: [-1, 0, 0], endFrame: 10");
  AddVictim("Inside", {2, 0, 2.9f});
  AddVictim("Outside", {2, 0, 3.1f});
  AddVictim("Ahead", {-1, 0, 3});
  AddVictim("AtTheTip", {-1, 0, 0});
  Attack(12);
  EXPECT_THAT(victims, UnorderedElementsAre("Inside", "AtTheTip"));
}

TEST_F(AttackBoxTest, StandsOnItsAttachPointAndKeepsItsSizeOnALargeAttacker) {
  AddAttacker("attackBoxType: Sphere, attackBoxLayer: AttackBoxGPE, boxOffset: [0.5, 0, 0]",
              {.at = {10, 0, 0}, .yaw = 90});
  // A correction that piled up on a reused box would show at the second 2, and one left over from
  // before at the 1.
  for (const float scale : {2.0f, 2.0f, 1.0f}) {
    attacker->GetTransform().SetLocalScale(Vector3::one * scale);
    Attack(0);
    // At a yaw of 90 the attacker's forward is world +x and its right is world -z. The box stands
    // 1 ahead and 1 up, and its offset of 0.5 to the right becomes z = -0.5, whatever the
    // attacker's scale.
    EXPECT_TRUE(Near(Box()->GetTransform().GetPosition() - PositionOf(attacker), {1, 1, -0.5f}, 0.02f));
    EXPECT_TRUE(Near(Box()->GetTransform().GetWorldScale(), Vector3::one));
  }
  EXPECT_EQ(Box()->GetLayer(), Layers::Find("AttackBoxGPE"));
}

TEST_F(AttackBoxTest, LoopingBoxOpensOnceMoreThanItLoopsAndGoesOnGrowing) {
  // The box opens on frames 10, 15 and 20, once and then for two loops, and hits one frame later.
  // A new opening may hit the same victim again.
  AddAttacker(
      "boxSize: [2, 2, 4], cubeBoxScaleChange: [1, 0, 0], startFrame: 10, endFrame: 12, loop: true,"
      "maxLoopTimes: 2, loopIntervalFrame: 5");
  AddVictim("A", {0, 0, 2});
  Attack(20);
  // Growth is 1 a frame and carries over between openings: four frames by now, 2 + 4 = 6. A size
  // that started over at 2 could not get that far within one opening.
  EXPECT_NEAR(Box()->GetComponent<BoxCollider>()->GetSize().x, 6, 1e-3);
  RunTo(31);
  EXPECT_THAT(hitFrames, ElementsAre(11, 16, 21));
}

TEST_F(AttackBoxTest, LockedCharactersBoxDetectsNothing) {
  AddAttacker("boxSize: [2, 2, 4]");
  AddVictim("A", {0, 0, 2});
  // The box is out after frame 0 but has not hit yet, so the lock falls between opening and
  // detection.
  Attack(0);
  attacker->LockCharacter(true);
  RunTo(5);
  EXPECT_TRUE(Box());
  EXPECT_THAT(victims, ElementsAre());
}

TEST_F(AttackBoxTest, TriggerBoxNotesTheLayersOfOpponentsAndSceneryAndHurtsNobody) {
  AddAttacker("");
  AddVictim("Foe", {0, 0, 2});
  AddVictim("Friend", {0, 0, 3}, Faction::PlayerA)->SetLayer(Layers::Find("Puppet"));
  MakeObject("{layer: Scene, position: [0, 1, 4], BoxCollider: {}}");
  const auto controller = attacker->GetObject().AddComponent<CollisionAttackController>();
  AttackInfo info;
  info.boxSize = {2, 2, 5};
  info.isTrigger = true;
  info.Start(*controller);
  Step(3);
  EXPECT_EQ(controller->collisionMask, CollisionMask::Monster | CollisionMask::Scene);
  EXPECT_THAT(victims, ElementsAre());
}

TEST_F(AttackBoxTest, AfterARestartTheAttackersOfANameReadTheirRowsAgain) {
  // Each call removes its fighter again, so two calls share nothing but the name and static data.
  // A result of -1 means there was no row 1.
  const auto flinchOf = [&](const std::string& rows) {
    const auto fighter = AddFighter({.name = "Attacker", .attackEffects = rows});
    const AttackEffectItem* row = fighter->attackController->GetAttackEffect(1);
    DestroyImmediate(&fighter->GetObject());
    return row ? row->attackFlinch : -1.0;
  };
  EXPECT_EQ(flinchOf(R"({"id": 1, "attackFlinch": 2})"), 2.0);
  EXPECT_EQ(flinchOf(R"({"id": 1, "attackFlinch": 5})"), 2.0) << "All of one name share the rows of the first";
  // What a restart does once the earlier run's objects are gone, as when an update has brought new files.
  GameManager::ClearStaticData();
  EXPECT_EQ(flinchOf(R"({"id": 1, "attackFlinch": 5})"), 5.0);
}

TEST_F(AttackBoxTest, HitThatEndsTheDefendersOwnAttackFinishesWithItsOwnData) {
  AddAttacker("boxSize: [1, 2, 3], startFrame: 1, effectID: 1, hitEffectType: HitFloat, hitEffectIntensity: Max",
              {.attackEffects = R"({"id": 1, "attackFlinch": 2})"});
  const auto defender = AddFighter(
      {.name = "Defender",
       .at = {0, 0, 3},
       .yaw = 90,
       .states = {{"Attack", "AttackStateEx",
                   "attackInfos: [{boxSize: [1, 2, 12], startFrame: 1, effectID: 1, hitEffectType: HitFloat}]"}},
       .attackEffects = R"({"id": 1, "attackFlinch": 5})"});
  std::vector<Ref<FightableCharacter>> bystanders;
  for (const int x : {4, 7, 10})
    bystanders.push_back(AddVictim("At" + std::to_string(x), {float(x), 0, 3}, Faction::PlayerA));
  Step();
  attacker->ChangeStateByName("Attack");
  defender->ChangeStateByName("Attack");
  // Both boxes open on frame 1 and hit on frame 2. The hit on the defender throws it out of its
  // attack, which closes its box, and the hits still queued there are worked off before the outer
  // hit is done.
  Step(3);

  ASSERT_EQ(victims.size(), 3u) << "The defender's queued hits have landed inside the hit on it";
  // Data shared between the nested hits would show here. The defender gets the attacker's Max
  // intensity, 3, and flinch 2, from z = 3 to 5; the last bystander gets intensity 1 and the
  // defender's flinch 5, from x = 10 to 15.
  EXPECT_EQ(defender->GetCurrentState<HitFloatState>()->hitIntensity(), 3);
  EXPECT_TRUE(Near(PositionOf(defender).Flat(), {0, 0, 5}));
  EXPECT_EQ(bystanders[2]->GetCurrentState<HitFloatState>()->hitIntensity(), 1);
  EXPECT_TRUE(Near(PositionOf(bystanders[2]).Flat(), {15, 0, 3}));
}

TEST_F(AttackBoxTest, BoxHitsWearArmorDownUntilItBreaksThenKnockBackInjureAndKill) {
  DefineEffect("Cracked");
  StatusEffectDataManager::Init(Eval<ScriptTable>("{{name = 'Cracked', level = 1, triggerRatio = 1}}"));
  AddAttacker(
      "boxSize: [2, 2, 8], endFrame: 3, effectID: 1,"
      "attackBoxBuffInfo: {targetType: Defender, effectName: Cracked}",
      {.attackEffects = R"({"id": 1, "attackFlinch": 1, "nextStateName": "Injury"})"});
  attacker->armorDamageCoefficient = 1;
  const auto victim = AddVictim("A", {0, 0, 2});
  victim->InitArmor(150, 3, 1);
  const auto expect = [&](double hp, double armor, float z, std::string_view state) {
    EXPECT_EQ(victim->curHP(), hp);
    EXPECT_NEAR(victim->curArmor(), armor, 1e-3);
    EXPECT_NEAR(PositionOf(victim).z, z, 0.01);
    EXPECT_EQ(victim->GetCurrentStateName(), state);
  };

  // Each hit takes 100 HP and as much armor; while any armor is left the victim stands its ground.
  Attack(10);
  expect(900, 50, 2, "Idle");
  // The hit takes 100 from the 50 left, and armor stops at 0. The breaking hit already pushes by
  // 1, and ArmorBroken takes the place of the row's Injury.
  Attack(10);
  expect(800, 0, 3, "ArmorBroken");
  EXPECT_TRUE(victim->ContainsStatusEffect("Cracked"));
  victim->ChangeStateByName("Idle");  // The reactions of this fighter have no end of their own.
  Attack(10);
  expect(700, 0, 4, "Injury");
  victim->ChangeStateByName("Idle");

  StepSeconds(3);
  EXPECT_EQ(victim->curArmor(), 150) << "The armor has come back";
  Attack(10);
  expect(600, 50, 4, "Idle");

  // The last 50 HP also take the last 50 armor, so the body is pushed as it falls.
  victim->SetCurHP(50);
  Attack(10);
  EXPECT_TRUE(victim->isDead);
  expect(0, 0, 5, "Dead");
}

TEST_F(AttackBoxTest, HitMayKillItsOwnAttackerWhileTheBoxCloses) {
  AddAttacker("boxSize: [8, 2, 4], startFrame: 2, endFrame: 3");
  for (const int x : {-2, 0, 2}) {
    // Once two victims are noted the attacker dies, while the closing box is still working off its
    // queue. The third hit must land all the same, and the dead attacker must list no box.
    AddVictim("At" + std::to_string(x), {float(x), 0, 2})->onAttacked += [this](const FightContext&) {
      if (victims.size() == 2) attacker->Kill();
    };
  }
  Attack(10);
  EXPECT_EQ(victims.size(), 3u);
  EXPECT_THAT(attacker->attackController->attackBoxList(), ElementsAre());
}

TEST_F(AttackBoxTest, BoxGoesBackToThePoolWithItsStateOrItsAttacker) {
  AddAttacker("boxSize: [2, 2, 2]");
  Attack(1);
  // Kept apart from the attacker, as Box() cannot be asked once that is gone. The box object
  // outlives it and is switched off.
  Ref<SceneObject> box = Box();
  DestroyImmediate(Ref(&attacker->GetObject()));
  EXPECT_TRUE(box && !box->IsActiveSelf());

  AddAttacker("boxSize: [2, 2, 2]");
  Attack(1);
  box = Box();
  DestroyImmediate(attacker->GetStateByName("Attack"));
  EXPECT_FALSE(box->IsActiveSelf());
}

TEST_F(AttackBoxTest, WithoutATemplateOrAPoolAnAttackHasNoBox) {
  settings->characterOptions.attackBoxCube = nullptr;
  AttackBoxPool::Init(SpawnPool::Create("Other"));
  EXPECT_THAT(log.TakeErrors(), ElementsAre("Failed to create attack box cube pool"));
  AddAttacker("boxSize: [2, 2, 2], endFrame: 3");
  Attack(1);
  EXPECT_FALSE(Box());
  AttackBoxPool::Uninit();
  EXPECT_FALSE(AttackBoxPool::SpawnAttackBoxSphere());
  // Runs past endFrame 3, where the attack ends without a box to give back and with the pool
  // already shut down.
  RunTo(5);
}

TEST_F(AttackBoxTest, LocalHerosHitOnArmorShakesTheCameraAndPausesTheHero) {
  AddCamera();
  const auto shaker = room->GetComponentInChildren<CameraShaker>();
  settings->cameraOptions.globalShakeMode = CameraShakeMode::ShakeOnHitBlock;
  settings->battleFormulaOptions.pauseFramesOnAttack = 4;
  AddAttacker("boxSize: [2, 2, 4], cameraShake: UseGlobal", {.type = "Player"});
  const auto victim = AddVictim("A", {0, 0, 2});
  const auto clipFrame = [&] { return attacker->GetCurrentState<AttackStateEx>()->GetCurrentAnimationFrame(); };

  Attack(1);
  EXPECT_FALSE(shaker->isShaking());
  RunTo(10);
  EXPECT_EQ(clipFrame(), 10);

  victim->InitArmor(100, 10, 1);
  Attack(1);
  EXPECT_TRUE(shaker->isShaking());
  RunTo(10);
  // The 4 pause frames are missing from the clip: 10 - 4 = 6.
  EXPECT_EQ(clipFrame(), 6);
}

TEST_F(AttackBoxTest, WarmHitAllocatesNothing) {
  CharacterSyncManager::Instance().isSinglePlayerMode = true;
  AddAttacker("boxSize: [4, 4, 8], startFrame: 1, endFrame: 4, effectID: 1, hitEffectType: HitFloat",
              {.attackEffects = R"({"id": 1, "attackFlinch": 0.1, "attackFlinchTime": 0.1, "turnAround": 1})",
               .type = "Player"});
  // Added without AddVictim, whose listener would grow two vectors and so allocate within the
  // measured attack.
  const auto victim = AddFighter({.name = "Victim", .at = {0, 0, 2}});
  // Whatever is set up on first use is allocated in these attacks. The HP check below proves that
  // the measured attack hit, without which a count of 0 would mean nothing.
  for (int i = 0; i < 3; ++i) Attack(30);
  const double before = victim->curHP();
  EXPECT_EQ(CountAllocations([&] { Attack(30); }), 0u);
  EXPECT_LT(victim->curHP(), before);
}

TEST_F(AttackBoxTest, WeaponListsItsAIsAndOnlyTheBaseOneOutsideABattle) {
  const auto weapon =
      MakeObject("Weapon: {weaponType: Hammer, animOverrideInfos: [{name: Run}]}")->GetComponent<Weapon>();
  const auto listed = [&] {
    Weapon::AILoadInfos infos;
    weapon->GetAILoadInfos(2, infos);
    std::vector<std::string> lines;
    for (const auto& [name, info] : infos)
      lines.push_back(Format("{0} {1} {2} {3}", name, info->priority, info->isMainAI, info->animOverrideInfos.size()));
    return lines;
  };
  EXPECT_THAT(listed(), ElementsAre());

  // Career 2 and the weapon type, passed as 13, give Base213. Combo is named as attack AI and
  // again among the skills but is listed once, and the doubled semicolon yields no entry of its
  // own.
  RunLua(R"(LuaFunctionHelper.GetWeaponAIOption = function(career, type)
              return {baseAI = 'Base' .. career .. type, attackAI = 'Combo', skillAIs = 'Smash;;Combo'} end)");
  EXPECT_THAT(listed(), ElementsAre("Base213 3 True 1", "Combo 1 False 0", "Smash 1 False 0"));
  DestroyImmediate(Ref(&room->GetObject()));
  EXPECT_THAT(listed(), ElementsAre("Base213 3 True 1"));
}

TEST_F(AttackBoxTest, CapsuleBoxIsAtLeastAsHighAsItIsWideAndGrowsBothWays) {
  settings->characterOptions.attackBoxSphere =
      MakeTemplate("{CapsuleCollider: {isTrigger: true}, CharacterAttackBox: {}}");
  AddAttacker("attackBoxType: Sphere, sphereRadius: 1.5, sphereHeight: 1, sphereBoxScaleChange: 0.25, endFrame: 20");
  AddVictim("Far", {0, 0, 5});
  Attack(1);
  const auto capsule = Box()->GetComponent<CapsuleCollider>();
  // Half of the given height of 1 would put the centre at 0.5. It stands at 1.5 because the height
  // counts as no less than the width, 2 * 1.5.
  EXPECT_TRUE(Near(capsule->GetTransform().GetLocalPosition(), {0, 1.5f, 1.5f}));
  EXPECT_THAT(victims, testing::IsEmpty());

  const float radius = capsule->GetRadius(), height = capsule->GetHeight();
  RunTo(11);
  // Ten frames at 0.25 each. The capsule's front starts near z = 3, short of Far at 5, and growth
  // carries it there.
  EXPECT_FLOAT_EQ(capsule->GetRadius() - radius, 2.5f);
  EXPECT_FLOAT_EQ(capsule->GetHeight() - height, 2.5f);
  EXPECT_THAT(victims, ElementsAre("Far"));
}

}  // namespace
}  // namespace quillmoor
