/*
 * Puts one fighter through short scenarios and checks its armor, HP, states, immunities,
 * enhancements, target searches, movement and Lua access against exact results. The fixture builds
 * the fighter and lets one step pass before a test body begins. From there a test changes the
 * fighter or the shared settings, lets time run with Step or StepSeconds, and reads the outcome. A
 * step lasts 1/32 second here, so a wait of 31 steps and then one more lands just before and just
 * on a one-second limit.
 */
#include "characters/combat/attack_context.hpp"
#include "characters/entity/faction_manager.hpp"
#include "characters/player/player.hpp"
#include "render/shadows/shadow.hpp"
#include "replication/character_sync_manager.hpp"
#include "rooms/room/room.hpp"
#include "statuseffects/character_enhancement.hpp"
#include "support/battle_test.hpp"
#include "support/near.hpp"
#include "ui/input/input_manager.hpp"

namespace quillmoor {
namespace {

class Fighters : public BattleTest {
 protected:
  // Member initializers run before the constructor body, so the fighter already exists when this
  // step runs.
  Fighters() { Step(); }

  // Cheer is a plain state and Slash an attack state, which lets the tests tell rules about
  // attacking from rules about changing state at all.
  Ref<FightableCharacter> fighter =
      AddFighter({.name = "Fighter",
                  .faction = Faction::PlayerA,
                  .states = {{"Cheer", "CharacterBaseState", {}, {}, 600.0f}, {"Slash", "AttackStateEx"}},
                  .damage = "defaultDeadStateName: Dead"});
};

TEST_F(Fighters, ArmorBreaksAtZeroAndRecoversSoonerWithAnEnhancement) {
  int breaks = 0;
  fighter->onArmoreBroken += [&] { ++breaks; };
  fighter->InitArmor(50, 2, 1);
  EXPECT_FALSE(fighter->DeductArmor(20));
  EXPECT_FALSE(fighter->CanBeInjured(AttackType::SkillAttack, false, false));

  // While this mask is mixed in, armor cannot break: a deduction of 500 from the remaining 30
  // stops at 1. The returned handle is needed to take exactly this mask off again.
  const int immunity = fighter->MixinInvincibleStatus(InvincibleStatusMask::ArmorBrokenImmune);
  EXPECT_FALSE(fighter->DeductArmor(500));
  EXPECT_EQ(fighter->curArmor(), 1);
  fighter->CancelMixinInvincibleStatus(immunity);
  // DeductArmor returns true only for the call that brings armor to zero. The same call on broken
  // armor returns false and does not raise the event again, so the counter stays at 1.
  EXPECT_TRUE(fighter->DeductArmor(1));
  EXPECT_FALSE(fighter->DeductArmor(1));
  // Broken armor cannot be topped up this way. The gain of 10 has no effect, as armor still reads
  // 0 after the 31 steps below, and only the timed recovery restores it.
  fighter->ChangeArmor(10);
  EXPECT_EQ(breaks, 1);
  EXPECT_TRUE(fighter->CanBeInjured(AttackType::SkillAttack, false, false));

  const auto quick = std::make_shared<EncryptedCharacterEnhancement>();
  quick->armorRecoverTimeEnh = 1;
  fighter->RegisterEnhancement("quick", quick);
  // The enhancement of 1 brings the recovery time of 2 seconds down to 1, which is 32 steps. After
  // 31 the armor is still 0, and the next step restores the full 50 at once. The enhancement is
  // registered after the break, so it shortens a recovery that is already running.
  Step(31);
  EXPECT_EQ(fighter->curArmor(), 0);
  Step();
  EXPECT_EQ(fighter->curArmor(), 50);

  // Three seconds is longer than even the recovery time without the enhancement, so armor still at
  // 0 shows that the dead do not recover it.
  fighter->Kill(true);
  StepSeconds(3);
  EXPECT_EQ(fighter->curArmor(), 0);
}

TEST_F(Fighters, HPChangesAreClampedAndRefusedOnTheInvincibleTheDeadAndReplicas) {
  // ChangeHP returns the change that took place, not the one asked for. The fighter starts at full
  // HP, so healing yields 0.
  EXPECT_EQ(fighter->ChangeHP(50), 0);
  // The floor wins over the size of the hit: from 1000 HP only 900 can go before minHP = 100 is
  // reached.
  EXPECT_EQ(fighter->ChangeHP(-5000, {.minHP = 100}), -900);

  // On a replica the call still reports -10 to its caller, but the HP stays at 100. The role must
  // go back to Local before the checks below, which need changes to take hold.
  fighter->syncAgent.SetRole(NetObject::Role::Slave);
  EXPECT_EQ(fighter->ChangeHP(-10), -10);
  EXPECT_EQ(fighter->curHP(), 100);
  fighter->syncAgent.SetRole(NetObject::Role::Local);

  fighter->SetInjuryProtectionStatusMask(InvincibleStatusMask::Invincible);
  EXPECT_EQ(fighter->ChangeHP(-10), 0);
  // force gets past the invincible mask but not past the clamp, so the result is the 100 HP that
  // were left. Reaching zero also moves the fighter to its Dead state, and from then on even a
  // forced heal is refused.
  EXPECT_EQ(fighter->ChangeHP(-5000, {.force = true}), -100);
  EXPECT_EQ(fighter->GetCurrentStateName(), "Dead");
  EXPECT_EQ(fighter->ChangeHP(10, {.force = true}), 0);
}

TEST_F(Fighters, TheLockedStayIdleAndTheDeadDoNotAttack) {
  settings->characterOptions.allowedStatesOnLock = {"Cheer"};
  const auto askFor = [&](std::string_view state) {
    fighter->ChangeStateByName(state);
    return fighter->GetCurrentStateName();
  };
  EXPECT_EQ(askFor("Slash"), "Slash");
  // Locking acts at once on a running state that is not on the allowed list, so Slash gives way to
  // Idle. Later requests are filtered against the same list, and a refused one leaves the current
  // state as it was: Cheer stays Cheer.
  fighter->LockCharacterAI(true);
  EXPECT_EQ(fighter->GetCurrentStateName(), "Idle");
  EXPECT_EQ(askFor("Slash"), "Idle");
  EXPECT_EQ(askFor("Cheer"), "Cheer");
  EXPECT_EQ(askFor("Slash"), "Cheer");

  // Nothing here unlocks the fighter, and Dead is not on the allowed list, so a death must get
  // through the lock.
  fighter->Kill(true);
  EXPECT_EQ(askFor("Slash"), "Dead");
  EXPECT_EQ(askFor("Slash"), "Dead");
}

TEST_F(Fighters, AnImmunityLastsWhileItsCountIsAboveZero) {
  DefineEffect("Burn");
  // Two additions and one removal leave a count of 1, so the effect is still refused. A plain set
  // of names would have lost the immunity with the first removal.
  fighter->AddExtraImmnueBuff("Burn");
  fighter->AddExtraImmnueBuff("Burn");
  fighter->RemoveExtraImmnueBuff("Burn");
  EXPECT_FALSE(fighter->AddStatusEffect("Burn", nullptr));
  // The entry stays in the map with a count of 0, which shows that the count decides and not the
  // presence of the key.
  fighter->extraImmnueBuffs["Burn"] = 0;
  EXPECT_TRUE(fighter->AddStatusEffect("Burn", nullptr));
}

TEST_F(Fighters, AReplicasConditionalEnhancementEndsWithItsEffect) {
  DefineEffect("Focus", "subLogics: [BattleEnhancementLogic]", "BattleEnhancementLogic: {enhancement: {critEnh: 0.5}}");
  fighter->syncAgent.SetRole(NetObject::Role::Slave);
  // Works the bonus out afresh on each call, so it follows the effects the fighter has at that
  // moment.
  const auto critBonus = [&] { return fighter->CalcCritEnhancement(true, {.attacker = fighter}, *fighter, {}); };
  ASSERT_TRUE(fighter->AddStatusEffect("Focus", 0, nullptr, nullptr, {}, true));
  Step();
  EXPECT_EQ(critBonus(), 0.5f);
  // No step follows the removal, so the bonus has to go together with the effect and not at the
  // next update.
  fighter->RemoveAllStatusEffects(true);
  EXPECT_EQ(critBonus(), 0);
}

TEST_F(Fighters, ScriptsRegisterBonusesAndAskWhatAHitWouldGain) {
  SetGlobal("fighter", fighter);
  // A registered enhancement shows up in the fighter's own total and in the crit calculation,
  // while CalcBattleEnhancement leaves it out and sums to 0. The second bonus entry, for another
  // buff, must not leak into the 0.5 that is read back for Burn.
  RunLua(R"(
    local keen = EncryptedCharacterEnhancement()
    keen.critEnh = 0.25
    fighter:RegisterEnhancement("keen", keen)
    assert(fighter.enhancement.critEnh == 0.25)
    assert(fighter:CalcCritEnhancement(true, {attackType = 1}, fighter, 0) == 0.25)
    local sum, shown = fighter:CalcBattleEnhancement(true, {attackType = 1}, fighter, 0)
    assert(sum.critEnh == 0 and shown == nil)

    fighter:RegisterExtraBuffTimeBonusRef("ring", {{buffName = "Burn", bonus = 0.5}, {buffName = "Stun", bonus = 2}})
    assert(fighter:TryGetSkillDetailByStateName("Idle", 0) == false)
    assert(fighter:GetPlayerAudioInfos() == nil and #fighter:GetExtraAudioInfos() == 0)
    assert(fighter:OnPreAttack(0) == nil))");
  EXPECT_EQ(fighter->GetExtraBuffTimeBonus("Burn"), 0.5f);
}

TEST_F(Fighters, ScriptsReachTheOperationsFieldsAndAttributesOfAFighter) {
  SetGlobal("fighter", fighter);
  // The script splits this text on white space, so each row but the last must end in a space, or
  // two names would fuse into one that does not exist.
  SetGlobal("members",
            std::string("ChangeHP ChangeHPDefensively Kill CorrectDamage GetHpRatio ChangeSP LockSP ChangeTP "
                        "ChangeFuryValue SetFuryValue SetFuryRatio OverrideInvincibleStatus RestoreInvinbleStatus "
                        "MixinInvincibleStatus CancelMixinInvincibleStatus AddStatus RemoveStatus ContainsStatus "
                        "IsValid IsBlocked IsPositionBlocked IsSelf IsInFrontOf IsInBackOf IsPropertyUpTo "
                        "IsPropertyDownTo PuaseFrame IsPuaseFrameEnabled OnGamePaused RegisterEnhancement "
                        "UnregisterEnhancement EnableRender SetHeadIcon SetHeadInfo ForceSyncNetAttributes "
                        "ChangeToIdleState curHP maxHP originMaxHP curSP maxSP curTP maxTP furyValue curArmor maxArmor "
                        "isDead isSPLocked faction level gender race moveSpeed attack defence crit critDam parry "
                        "hitBlood hpBallRatio spBallRatio invincibleStatusMask globalInvicibleStatus globalStatusMask "
                        "statusMask statusController syncAgent moveAgent comboCount isFloatingCharInfoEnabled"));
  // Compares with nil rather than testing for truth, so a member whose value is false still counts
  // as reachable. The missing names are joined into one string, and a failure therefore prints
  // them.
  RunLua(R"(
    local missing = {}
    for name in members:gmatch("%S+") do
      if fighter[name] == nil then missing[#missing + 1] = name end
    end
    unreached = table.concat(missing, " "))");
  EXPECT_EQ(Eval<std::string>("unreached"), "");
  EXPECT_EQ(Eval<bool>("fighter.NoSuchMember == nil"), true) << "the probe can fail";
}

TEST_F(Fighters, SearchesCountBodiesSkipTheInvalidAndKeepToALock) {
  using namespace FactionManager;
  using enum CharacterFindMode;
  AddFighter({.name = "Friend", .faction = Faction::PlayerA, .at = {1, 0, 0}});
  AddFighter({.name = "Bystander", .faction = Faction::None, .at = {-1, 0, 0}});
  const auto near = AddFighter({.name = "Near", .at = {0, 0, 2.4f}}),
             far = AddFighter({.name = "Far", .at = {0, 0, 9}});
  // Near stands 2.4 away, yet a range of 2 finds it and a range of 1.8 does not, because its body
  // counts and brings its edge closer. Friend and Bystander are nearer still but are passed over
  // for their factions.
  EXPECT_EQ(FindOpponent(*fighter, 2, Closest), near);
  EXPECT_EQ(FindOpponent(*fighter, 1.8f, Closest), nullptr);
  EXPECT_EQ(FindOpponent(*fighter, 20, Farthest), far);

  // A locked opponent is returned even though Near is closer. Passing true as the last argument
  // leaves the lock out and searches by distance again.
  fighter->SetLockedOpponent(far);
  EXPECT_EQ(FindOpponent(*fighter, 20, Closest), far);
  EXPECT_EQ(FindOpponent(*fighter, 20, Closest, true), near);
  near->AddStatus(CharacterStatusMask::IgnoreAttackDetection);
  EXPECT_EQ(FindOpponent(*fighter, 20, Closest, true), far);

  const auto hero =
      AddHero({.name = "Rival", .at = {0, 0, 5}}, Format("playerID = 2, faction = {0}", Faction::Monster));
  hero->Activate();
  fighter->SetLockedOpponent(hero);
  // The lock also beats the find mode: the hero at 5 is returned although Far at 9 is farther.
  // Once it is deactivated the lock no longer counts and the search picks Far.
  EXPECT_EQ(FindOpponent(*fighter, 20, Farthest), hero);
  hero->Deactivate();
  EXPECT_EQ(FindOpponent(*fighter, 20, Farthest), far) << "a hero that has left the field";
}

TEST_F(Fighters, ATimedMoveEndsOnAWholeFrameOrWhenStopped) {
  // The speed is 1 unit over 2.5 frames, or 0.4 a frame. The move runs for whole frames, so it
  // takes 3 and ends at 1.2, a little past the distance asked for.
  fighter->moveAgent->Move({1, 0, 0}, 2.5f * kFrame);
  Step(5);
  EXPECT_NEAR(PositionOf(fighter).x, 1.2f, 0.001f);

  // 32 units in one second is 1 unit a step, so stopping after one step adds exactly 1 to the 1.2
  // from before. The handle turns empty once the move is stopped.
  const auto mover = fighter->moveAgent->Move({32, 0, 0}, 1.0f);
  Step();
  fighter->moveAgent->Stop();
  Step(5);
  EXPECT_NEAR(PositionOf(fighter).x, 2.2f, 0.001f);
  EXPECT_FALSE(mover);
}

TEST_F(Fighters, AFallOutOfTheWorldEndsOnGroundOrInDeath) {
  // From x = 103 the fighter is set back on ground below x = 100. From 110, only 7 farther out, it
  // dies instead.
  fighter->moveAgent->TeleportSimple({103, -11, 0});
  Step();
  EXPECT_LT(PositionOf(fighter).x, 100);
  EXPECT_NEAR(PositionOf(fighter).y, 0, 0.2f);

  fighter->moveAgent->TeleportSimple({110, -11, 0});
  Step();
  EXPECT_TRUE(fighter->isDead);
}

TEST_F(Fighters, TheLocalHerosBlobShadowStaysOffWhenItIsActivated) {
  const Ref<Player> hero = AddHero({.name = "Hero"});
  hero->shadow = Make<Shadow>();
  // The shadow is switched off before activation, so the check fails if Activate turns it on.
  hero->shadow->GetObject().SetActive(false);
  hero->Activate();
  EXPECT_FALSE(hero->shadow->GetObject().IsActiveSelf());
}

TEST_F(Fighters, AHeroHasTheDefaultHPUntilItGetsItsTable) {
  // The hero is instantiated without ever being given a table, so these are the values any code
  // reading it early will see.
  const auto hero = Instantiate(FighterTemplate({.name = "Hero", .type = "Player"}))->GetComponent<Player>();
  EXPECT_EQ(hero->maxHP(), 100);
  EXPECT_EQ(hero->GetHpRatio(), 1);
}

TEST_F(Fighters, AScriptsCorrectorsLessenTheDamageAndNameTheEffectThatDid) {
  SetGlobal("fighter", fighter);
  RunLua(R"(
    fighter.commonDamageCorrector = function(damage) return damage / 2, "A ward with a rather long name" end
    fighter.shieldDamageCorrector = function(damage, buffName) named = buffName return damage - 10 end
    fighter.hpDamageCorrector = function(change) return change < -20 and -20 or nil end)");

  // The correctors run in a chain: the first halves 100 to 50 and the shield takes 10 more,
  // leaving 40. The total resisted is 50 + 10 = 60, of which 10 is the shield's. The name returned
  // by the first corrector reaches the second in full.
  const auto corrected = fighter->CorrectDamage(100);
  EXPECT_EQ(std::tuple(corrected.damage, corrected.totalResistedDamage, corrected.shieldResistDamage),
            std::tuple(40, 60, 10));
  EXPECT_EQ(Eval<std::string>("named"), "A ward with a rather long name");
  // The corrector caps the loss at 20 and returns nil for smaller ones, and nil leaves the change
  // as it was.
  EXPECT_EQ(fighter->ChangeHPDefensively(-50), -20);
  EXPECT_EQ(fighter->ChangeHPDefensively(-5), -5);
}

TEST_F(Fighters, TooManyHitsInOneWindowSendAnUnarmoredFighterIntoItsEscape) {
  settings->playerOptions.protectionState = "Cheer";
  const auto escapesAfter = [&](int hits, std::string_view buffName = {}) {
    // Going back to Idle first makes sure that Cheer can only come from the hits of this call.
    fighter->ChangeToIdleState();
    for (int i = 0; i < hits; ++i) fighter->ChangeHP(-1, {.buffName = buffName});
    return fighter->GetCurrentStateName() == "Cheer";
  };
  fighter->InitProtectInfo(3, 1.0f);
  EXPECT_FALSE(escapesAfter(3)) << "in a mode without protection";

  settings->playerOptions.protectModeTypes = {room->status.modeType};
  // Hits that carry a buff name are not counted. Otherwise these three would already trigger the
  // escape, or the two that follow would.
  EXPECT_FALSE(escapesAfter(3, "Burn"));
  EXPECT_FALSE(escapesAfter(2));
  // 32 steps let the one-second window run out, so the two earlier hits are forgotten. Two new
  // hits are not enough, and one more makes the three that InitProtectInfo asks for.
  Step(32);
  EXPECT_FALSE(escapesAfter(2));
  EXPECT_TRUE(escapesAfter(1));
  fighter->InitArmor(10, 1, 1);
  EXPECT_FALSE(escapesAfter(3));
}

TEST_F(Fighters, TheStickSteersAnAttackOnlyWithinItsFreeFrames) {
  const auto hero =
      AddHero({.name = "Hero",
               .states = {{"Whirl", "AttackStateEx",
                           "enableFreeMove: true, freeMove: {startFrame: 8, endFrame: 16, moveSpeed: 4}"}}});
  Step();
  // The stick stays pushed for the whole attack, so only the frame window can explain where the
  // movement begins and ends.
  InputManager::Instance().MoveDir = Vector3::right;
  InputManager::Instance().OnBattleKey(BattleKeyType::Move, BattleKeyState::KeyDown);
  hero->ChangeStateByName("Whirl");
  Step(7);
  EXPECT_TRUE(Near(PositionOf(hero).Flat(), Vector3::zero));
  // Frames 8 to 16 at speed 4 give 8 × 4 / 32 = 1 unit. The remaining steps add nothing.
  Step(20);
  EXPECT_TRUE(Near(PositionOf(hero).Flat(), {1, 0, 0}));
  EXPECT_TRUE(Near(hero->GetTransform().Forward(), Vector3::right));
}

TEST_F(Fighters, ARobotsFreeAttackChasesTheClosestOpponent) {
  CharacterSyncManager::Instance().SetHost(true);
  AddCamera();
  const auto robot =
      AddHero({.name = "Robot",
               .states = {{"Whirl", "AttackStateEx", "enableFreeMove: true, freeMove: {endFrame: 16, moveSpeed: 4}"}}},
              "playerID = 2, aiEnabled = true");
  AddFighter({.name = "Near", .at = {-6, 0, 0}});
  AddFighter({.name = "Far", .at = {0, 0, 9}});
  Step();
  robot->ChangeStateByName("Whirl");
  // No start frame is given, so the chase covers the first 16 frames: 16 × 4 / 32 = 2 units toward
  // Near, which stands on the negative x axis.
  Step(20);
  EXPECT_TRUE(Near(PositionOf(robot).Flat(), {-2, 0, 0}, 0.01f));
}

TEST_F(Fighters, ShapesCountTheBodyAndARingWantsAllOfIt) {
  fighter->GetTransform().SetPosition({3, 0, 0});
  // The whole body has to lie between the two radii. At distance 3 it fits 2.5 to 3.5 but neither
  // an inner radius of 2.6 nor an outer one of 3.4, so it reaches more than 0.4 and at most 0.5 to
  // each side.
  EXPECT_TRUE(UtilEx::IsCharacterInRing(fighter, Vector3::zero, 2.5f, 3.5f));
  EXPECT_FALSE(UtilEx::IsCharacterInRing(fighter, Vector3::zero, 2.6f, 9));
  EXPECT_FALSE(UtilEx::IsCharacterInRing(fighter, Vector3::zero, 0, 3.4f));

  Transform& lane = SceneObject::Create("Lane")->GetTransform();
  EXPECT_FALSE(UtilEx::IsCharacterInRectangle(fighter, lane, {1, 2.6f}, 0));
  EXPECT_TRUE(UtilEx::IsCharacterInRectangle(fighter, lane, {1, 2.6f}, 1.6f));
  // Turned by 90 degrees the lane points along x at the fighter. Its center at 3 is beyond the
  // length of 2.6, but the near edge of its body is not, so a rectangle needs only part of the
  // body.
  lane.SetEulerAngles({0, 90, 0});
  EXPECT_TRUE(UtilEx::IsCharacterInRectangle(fighter, lane, {1, 2.6f}, 0));
}

}  // namespace
}  // namespace quillmoor
