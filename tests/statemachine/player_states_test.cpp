/*
 * Takes heroes built from a small actor description through their states and checks the triggers
 * that lead from one state to the next. A test spawns an actor with an id and Lua fields, arms a
 * trigger or enters a state by name, and steps the game until the state machine has answered. Keys
 * go in through the InputManager singleton and commands through the actor's own event. The id
 * kSelf marks the user's hero, which several tests set beside a hero with another id.
 */
#include "statemachine/player/player_states.hpp"

#include "engine/core/types/describe.hpp"
#include "rooms/pickups/interactive_object.hpp"
#include "statemachine/ai/ai_move_target.hpp"
#include "statemachine/player/player_triggers.hpp"
#include "support/hero_test.hpp"

namespace quillmoor {
namespace {

using ::testing::ElementsAre;

// Slash names Born as the transition of its end trigger, yet the attack test expects Idle or
// AttackIdle, so a hero found in Born would mean that the trigger had not chosen for itself.
// Several states borrow the animations of Idle or Born through ../ paths.
constexpr char kActor[] = R"(
from: Hero
CharacterMoveAgent: remove
RichAIEx:
MoveAgentAI: {groundMask: Ground}
AIBehaviors: {states: [Idle, Born, Slash, AttackIdle, MoveTo, Pull, ArmorBroken, Charge]}
/Slash: {AttackStateEx: {triggers: .}, PlayerAttackEndTrigger: {transitionState: ../Born}}
/AttackIdle: {IdleStateAI: {name: AttackIdle, animationStates: ../Idle}}
/MoveTo: {PlayerMoveToState: {name: MoveTo, animationStates: ../Idle, distanceThreshold: 2}}
/Pull: {PlayerInteractState: {name: Pull, animationStates: ../Idle, endOnCompleted: true}}
/Charge:
  RunState:
    name: Charge
    animationStates: ../Idle
    isSkill: true
    audioType: Run
    enableGlobalAction: true
    startGlobalAction: {actionName: trail, baseFXs: [Glow]}
/ArmorBroken: {PlayerArmorBrokenState: {name: ArmorBroken, animationStates: ../Born}}
)";

class HeroStates : public HeroTest {
 protected:
  HeroStates() : HeroTest({{"character/Actor.yaml", kActor}}) {}

  Ref<Player> MakeActor(int playerID, std::string_view fields = "") {
    const Ref<Player> actor = Spawn("Actor")->GetComponent<Player>();
    actor->GetObject().SetName(Format("Actor{0}", playerID));
    // Format turns the doubled braces into those of a Lua table. With empty fields a comma is left
    // at its end, which Lua allows.
    actor->Initialize(
        Table(Format("{{playerID = {0}, heroSlotIndex = 1, maxHP = 100, moveSpeed = 5, {1}}}", playerID, fields)));
    // The id decides the place: kSelf stands at the origin and kSelf + 1 at x = 3, which the move
    // target test relies on.
    actor->SetPosition({static_cast<float>(playerID - kSelf) * 3, 0, 0});
    Step();
    return actor;
  }

  /// A trigger from "Idle" to "Born", armed.
  template <class Trigger>
  static Ref<Trigger> Arm(Ref<Player> actor) {
    const Ref<BaseState> idle = actor->GetStateByName("Idle");
    const auto trigger = idle->GetObject().AddComponent<Trigger>();
    trigger->transitionState = actor->GetStateByName("Born");
    // Replaces the whole list, so no trigger from an earlier call can still lead out of Idle.
    // Entering the state comes last because entry is what arms the trigger.
    idle->triggers = {trigger};
    actor->ChangeStateByName("Idle");
    return trigger;
  }
};

TEST_F(HeroStates, AFinishedAttackLeadsToTheIdleStateThatFitsTheHero) {
  const Ref<Player> user = MakeActor(kSelf), robot = MakeActor(8, "aiEnabled = true");
  for (const Ref<Player>& actor : {user, robot}) actor->ChangeStateByName("Slash");
  // The attack must still run after 0.4 seconds and be over after 0.7.
  StepSeconds(0.4f);
  EXPECT_EQ(user->GetCurrentStateName(), "Slash");
  StepSeconds(0.3f);
  EXPECT_EQ(user->GetCurrentStateName(), "Idle");
  EXPECT_EQ(robot->GetCurrentStateName(), "AttackIdle");
}

TEST_F(HeroStates, StatusAndKeyTriggersTellTheHeroesApart) {
  using enum PlayerStatusTrigger::Status;
  const Ref<Player> user = MakeActor(kSelf), robot = MakeActor(8, "aiEnabled = true");
  const auto passes = [&](PlayerStatusTrigger::Status status) {
    std::vector<bool> results;
    for (const Ref<Player>& actor : {user, robot}) {
      const auto trigger = Arm<PlayerStatusTrigger>(actor);
      trigger->status = status;
      // With this flag set, CheckEvaluate gives true for the hero that has the status, as the
      // expectations below show.
      trigger->invertResult = true;
      results.push_back(trigger->CheckEvaluate(*actor->fsm));
    }
    return results;
  };
  EXPECT_THAT(passes(IsLocal), ElementsAre(true, false));
  EXPECT_THAT(passes(IsSlave | AIEnabled), ElementsAre(false, true));
  // Combined flags must hold together: if one were enough, the user's hero would pass here as it
  // does for IsLocal alone.
  EXPECT_THAT(passes(IsLocal | IsSlave), ElementsAre(false, false));
  // Once the battle has ended, AIEnabled no longer holds for the robot, although its aiEnabled
  // field is unchanged.
  RoomStatic::status().isBattleEnded = true;
  EXPECT_THAT(passes(AIEnabled), ElementsAre(false, false));

  for (const Ref<Player>& actor : {user, robot}) Arm<BattleKeyStateTrigger>(actor);
  // A step without a key shows that the trigger waits for one and does not fire merely because it
  // was armed.
  Step();
  EXPECT_EQ(user->GetCurrentStateName(), "Idle");
  InputManager::Instance().OnBattleKey(BattleKeyType::Attack, BattleKeyState::KeyDown);
  Step();
  EXPECT_EQ(user->GetCurrentStateName(), "Born");
  EXPECT_EQ(robot->GetCurrentStateName(), "Idle");
}

TEST_F(HeroStates, ACommandBetweenArmingsCountsOnlyInTheModeThatKeepsListening) {
  using enum CharacterCommandTrigger::ResetMode;
  const Ref<Player> actor = MakeActor(kSelf);
  for (const auto mode : {resetOnInit, resetOnUninit}) {
    const auto trigger = Arm<CharacterCommandTrigger>(actor);
    trigger->listeningCommand = "jump";
    trigger->resetMode = mode;
    const auto fires = [&] {
      Step();
      return actor->GetCurrentStateName() == "Born";
    };
    actor->onCharacterCommand("sit");
    EXPECT_FALSE(fires());
    actor->onCharacterCommand("jump");
    EXPECT_TRUE(fires());

    // The hero is in Born now, so this command arrives between two armings. With resetOnInit the
    // next entry into Idle forgets it, and with resetOnUninit it is kept and fires there.
    actor->onCharacterCommand("jump");
    actor->ChangeStateByName("Idle");
    EXPECT_EQ(fires(), mode == resetOnUninit);
    DestroyImmediate(trigger);
    // A destroyed trigger must leave no listener behind on the actor, or the next round would
    // start with two.
    EXPECT_EQ(actor->onCharacterCommand.Size(), 0);
  }
}

TEST_F(HeroStates, AHeroWalksUpToAnObjectAndReportsItsArrival) {
  const Ref<Player> actor = MakeActor(kSelf);
  const auto well = MakeObject("{position: [0, 0, 10], SphereCollider: {radius: 1}}");
  EXPECT_FALSE(actor->GetMoveToState(true));
  int arrivals = 0;
  actor->GetMoveToState(false)->Setup(actor->GetObject(), *well, [&] { ++arrivals; });

  actor->ChangeStateByName("MoveTo");
  Step(5);
  // Leaving early must not count as an arrival. The setup survives it, so the second entry needs
  // no new call to Setup.
  actor->ChangeStateByName("Idle");
  EXPECT_EQ(arrivals, 0);
  actor->ChangeStateByName("MoveTo");
  ASSERT_TRUE(StepUntil([&] { return arrivals > 0; }));
  // A threshold of 2 measured between the centers would stop the hero at z = 8. Stopping near 6.5
  // shows that the radius of the collider counts as well.
  EXPECT_NEAR(actor->GetTransform().GetPosition().z, 6.5f, 0.2f);
}

/// Takes until the test completes it.
class Lever : public InteractiveObject {
  // Drops onCompleted on purpose, so the interaction stays open until the test calls Complete.
  void OnInteracted(const Delegate<void()>& onCompleted) override {}
};

ENGINE_TYPE(Lever, InteractiveObject) {}

TEST_F(HeroStates, TheAttackKeyUsesAnObjectOfAKnownKindUntilItIsDone) {
  const Ref<Player> actor = MakeActor(kSelf);
  const Ref<Lever> lever = Make<Lever>();
  lever->GetTransform().SetPosition({2, 0, 0});
  Arm<PlayerInteractTrigger>(actor);
  Step(2);
  ASSERT_EQ(actor->GetCurrentInteractiveObject(), lever);
  InputManager::Instance().OnBattleKey(BattleKeyType::Attack, BattleKeyState::KeyDown);
  Step();
  // The lever is in reach, but its type has no entry in interactStateInfos yet, so the key does
  // nothing.
  EXPECT_FALSE(lever->interacted());

  // Maps the type name of the object to the state that handles it. The key has to be pressed
  // again, since the first press is spent.
  GameGlobalSettings::Instance->characterOptions.interactStateInfos = {{TypeOf<Lever>().name, "Pull"}};
  InputManager::Instance().OnBattleKey(BattleKeyType::Attack, BattleKeyState::KeyDown);
  Step(5);
  const auto pull = actor->GetCurrentState<PlayerInteractState>();
  ASSERT_TRUE(pull);
  EXPECT_TRUE(Near(actor->GetTransform().Forward(), Vector3::right));
  EXPECT_FALSE(pull->isFinished());
  // Completion ends the state because Pull sets endOnCompleted.
  lever->Complete();
  Step();
  EXPECT_TRUE(pull->isFinished());
}

TEST_F(HeroStates, BrokenArmorTurnsTheHeroAgainstItsAttacker) {
  const Ref<Player> actor = MakeActor(kSelf), attacker = MakeFoe({0, 0, 5});
  // The attacker stands at z = 5 but looks along +x. The hero ends up facing -x, so it turns
  // against the attacker's direction and not towards its position.
  attacker->ChangeRotation(Quaternion::Euler({0, 90, 0}));
  actor->lastAttackedContext.character = attacker;
  actor->ChangeStateByName("ArmorBroken");
  EXPECT_TRUE(Near(actor->GetTransform().Forward(), -Vector3::right));
}

TEST_F(HeroStates, ASkillRunCarriesItsEffectsSoundsAndLineUntilItEnds) {
  RunLua(R"(
    SkillDataManager.InitBasicData{{skillID = 105, stateName = "Charge", dialogueTexts = "Make way"}}
    SkillDataManager.InitInitiativeData{{skillID = 105, level = 1, statusEffects = "40~1~Rage"}}
    SkillDataManager.getSkillIDByStateName = function(state) return state == "Charge" and 105 or nil end)");
  // A probability of 1 makes the line certain to appear, so the test does not depend on chance.
  settings.characterOptions.stateDialogueTextTriggerProbability = 1;
  Preload("Glow");
  const Ref<Player> actor = MakeActor(kSelf);
  const auto bubbles = Record<>(MessengerEvents::ON_OPEN_DIALOGUE3D);
  actor->playerAudioInfo = {.mode = PlayerAudioInfo::OverrideMode::OverrideRunAudio, .runAudioInfos = {AudioInfo{}}};
  // Refers to the entry in the actor's own list, so isPlaying shows whether the state plays that
  // very entry. The list must not be replaced while the reference is in use.
  const AudioInfo& ownFootsteps = actor->playerAudioInfo.runAudioInfos[0];

  actor->ChangeStateByName("Charge");
  EXPECT_TRUE(actor->ContainsStatusEffect("Rage"));
  EXPECT_EQ(bubbles->at(0).As<OpenDialogueEventArgs>().text, "Make way");
  Step(2);
  EXPECT_EQ(Playing("Glow").size(), 1);
  EXPECT_TRUE(ownFootsteps.isPlaying);

  actor->ChangeStateByName("Idle");
  Step(2);
  EXPECT_FALSE(actor->ContainsStatusEffect("Rage"));
  EXPECT_EQ(Playing("Glow").size(), 0);
  EXPECT_FALSE(ownFootsteps.isPlaying);
}

TEST_F(HeroStates, OnlyTheUsersHeroUsesUpAMoveTarget) {
  const auto target = Make<AIMoveTarget>();
  target->GetTransform().SetPosition({3, 1, 0});
  const Ref<Player> user = MakeActor(kSelf);
  MakeActor(kSelf + 1);  // Stands on it.
  Step(5);
  EXPECT_TRUE(target->IsAvaiable());
  // Puts the user's hero 0.3 from the target on the ground plane and 1 below it, so an exact match
  // is not needed.
  user->SetPosition({3, 0, 0.3f});
  Step(5);
  EXPECT_FALSE(target->IsAvaiable());
}

}  // namespace
}  // namespace quillmoor
