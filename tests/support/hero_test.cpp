/*
 * Sets up a running room for hero tests from content and scripts held in the strings below. The
 * constructor adds the default sources before the base class starts, then loads the status effects
 * and skill tables, makes the room, and announces that loading is done before one frame runs. The
 * other helpers create characters, feed input and look at effects in the scene.
 */
#include "support/hero_test.hpp"

#include "foundation/settings/game_settings.hpp"

namespace quillmoor {
namespace {

// Idle and Born own the only two animation states. The others borrow Born's through ../Born, so
// they play the 0.5 second clip "once", and renaming /Born breaks each of them.
constexpr char kHero[] = R"(
layer: Player
CapsuleController: {center: [0, 1, 0]}
CharacterMoveAgent: {groundMask: Ground}
ClipPlayer: {clips: [{name: idle, length: 1}, {name: once, length: 0.5}]}
LegacyAnimationCallback:
AIBehaviors:
  initialState: Idle
  states: [Idle, Born, Relive, Dead, Dodge, WindUp, Slash, Summon]
  animationCallbackComponent: LegacyAnimationCallback
  animationCallbackMethodName: OnAnimationState
StatusController:
Damage: {defaultDeadStateName: Dead}
Player: {heroClassFXDatas: [Aura, Glow], statusEffectOnRelive: Calm}
/Idle:
  IdleStateAI: {name: Idle, animationStates: .}
  AIAnimationState: {name: idle, animationWrapMode: Loop}
/Born:
  IdleStateAI: {name: Born, animationStates: .}
  AIAnimationState: {name: once, animationWrapMode: Once}
/Relive: {IdleStateAI: {name: Relive, animationStates: ../Born}}
/Dead: {DeadStateEx: {name: Dead, animationStates: ../Born}}
/Dodge: {AttackStateEx: {name: Dodge, animationStates: ../Born, enableFreeMove: true, freeMove: {moveSpeed: 5}}}
/WindUp: {IdleStateAI: {name: WindUp, animationStates: ../Born, isPremiseState: true}}
/Slash:
  AttackStateEx: {name: Slash, animationStates: ../Born, autoLockTarget: true, lockInfo: [120, 8]}
/Summon: {AttackStateEx: {name: Summon, animationStates: ../Born}}
)";

// Mark alone carries a sub-logic, the EnhancementLogic on its own object, which the dot refers to.
constexpr char kStatusEffects[] = R"(
StatusEffectManager: {statusEffects: [Rage, Calm, Mark]}
/Rage: {StatusEffectEx: {name: Rage, duration: 60}}
/Calm: {StatusEffectEx: {name: Calm, duration: 60}}
/Mark: {StatusEffectEx: {name: Mark, duration: 60, subLogics: .}, EnhancementLogic: {}}
)";

// Counted wraps a function so that asked goes up by one before each call is passed on. The
// replaced functions answer from fixed data: state Slash gives 101, slot 3 gives skill 104, and a
// slot without a skill gives nil.
constexpr char kSkills[] = R"(
  SkillDataManager.InitBasicData{
    {skillID = 101, stateName = "Slash", premiseStateName = "WindUp", attackType = 1, attackSkillType = 1},
    {skillID = 104, stateName = "Summon", attackType = 1, attackSkillType = 1}}
  SkillDataManager.InitInitiativeData{
    {skillID = 101, level = 1, cdTime = 4, cdTimeForMonsterPlayer = 2.5, spRequirement = 15, furyRequirement = 3,
     furyIncreasement = 10, addFuryImmediately = 1, critRatio = 0.25, efficiencies = "1;2", effectIDs = "5;6",
     forbiddenStages = "3", statusEffects = "4~1~Rage;8~0~Calm", statusEffectBonusEffects = "Mark~0.5~9~1"},
    {skillID = 104, level = 1, cdTime = 20, spRequirement = 30, chainBuffNames = "Mark"}}

  asked = 0
  local function Counted(answer)
    return function(...) asked = asked + 1 return answer(...) end
  end
  local ids, slots = {Slash = 101, Summon = 104}, {[0] = 101, [3] = 104}
  SkillDataManager.getSkillIDByStateName = Counted(function(state) return ids[state] end)
  LuaFunctionHelper.GetSkillLevel = Counted(function() return 1 end)
  LuaFunctionHelper.GetEquippedSkillInfo = Counted(function(slot)
    return slots[slot] and {skillID = slots[slot], level = 1, skillSlotIndex = slot}
  end)
  LuaFunctionHelper.GetEquippedSkillSlotIndex = Counted(function(id) return id == 104 and 3 or nil end)
)";

Sources WithHeroes(Sources sources) {
  sources.insert(
      {{"package/settings.yaml", "layers: [Default, Ground, Player, SelfPlayer, Monster, Death, UI, AttackBox]"},
       {"character/Hero.yaml", kHero},
       {"effect/Aura.yaml", "{/Spark: {}}"},
       {"effect/Glow.yaml", "{/Spark: {}}"},
       {"effect/Marker.yaml", "{/Spark: {}}"}});
  return sources;
}

}  // namespace

HeroTest::HeroTest(Sources sources) : RoomTest(WithHeroes(std::move(sources))) {
  GameSettings::playFX = true;
  // The settings reference is bound after the base class is built and before this body runs, so
  // the global settings object must exist by then.
  settings.playerOptions.playerAttackTargetFX.stateFXName = "Marker";
  MakeObject("StatusEffects: {effectPrefabs: Effects}", {{"Effects.yaml", kStatusEffects}});
  RunLua(kSkills);
  MakeRoom();
  Messenger::Broadcast(MessengerEvents::LOADING_TASKS_ALL_DONE);
  Step();
}

Ref<Player> HeroTest::MakeSelf(std::string_view fields, int slot) { return MakeHero(kSelf, slot, slot, fields); }

Ref<Player> HeroTest::MakeFoe(Vector3 position, std::string_view fields) {
  // Ids go up from 21, so that foes made in one test do not share one.
  const Ref<Player> foe = MakeHero(++lastFoeID_, 1, 1, Format("faction = 2, {0}", fields));
  foe->SetPosition(position);
  return foe;
}

Ref<SceneObject> HeroTest::Spawn(const std::string& resName) {
  return Instantiate(Load(resName, ResourceType::Character)->Template());
}

void HeroTest::Push(Vector3 direction) {
  InputManager& input = InputManager::Instance();
  // The direction is set before the key event, so that a handler which reads it gets the new one.
  input.MoveDir = direction;
  input.OnBattleKey(BattleKeyType::Move, InputManager::GetBattleKeyState(direction != Vector3::zero));
}

std::vector<Ref<SceneObject>> HeroTest::Playing(std::string_view effectName) {
  std::vector<Ref<SceneObject>> instances;
  for (const Ref<Transform>& each : SceneObject::GetComponentsInScenes<Transform>()) {
    // Asking for "Glow" finds "Glow(Clone)" but not its child Spark, so an effect counts once.
    if (each->GetName().starts_with(Format("{0}(Clone)", effectName))) instances.push_back(each->GetObject());
  }
  return instances;
}

void HeroTest::Preload(const std::string& effectName) {
  // Shared with the callback, which might still run after this function has stopped waiting; a
  // local captured by reference would be gone by then.
  const auto loaded = std::make_shared<bool>();
  resources->LoadEffect(effectName, [loaded](Ref<SceneObject>) { *loaded = true; });
  EXPECT_TRUE(StepUntil([&] { return *loaded; }));
}

}  // namespace quillmoor
