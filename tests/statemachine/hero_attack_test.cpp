/*
 * Steps scripted battles frame by frame and checks what an attack takes from its hero: portrait
 * shows, camera actions, stick movement, damage factors, status effects and a pet's target. The
 * fixture loads a Lua skill table and places a foe. A test then adds a caster whose state fields
 * are written as text, enters the state by name and steps to a chosen frame. Projectiles come from
 * a template and are tied to the caster through Setup before they are stepped. The expected
 * numbers rest on frames of 1/32 second.
 */
#include "characters/npc/guardian_pet.hpp"
#include "characters/player/player.hpp"
#include "content/tables/status_effect_data.hpp"
#include "engine/graphics/camera.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/events/messenger_events.hpp"
#include "render/camera/camera_shade.hpp"
#include "render/camera/game_main_camera.hpp"
#include "statemachine/fighting/npc/attack_state_gpet.hpp"
#include "statemachine/projectiles/projectile_controller.hpp"
#include "statuseffects/status_effect.hpp"
#include "support/battle_test.hpp"
#include "support/near.hpp"
#include "ui/input/input_manager.hpp"

namespace quillmoor {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Every hero has the skill 5, "Skill", at level 3.
constexpr char kSkill[] = R"(
  SkillDataManager.InitBasicData{{skillID = 5, stateName = 'Skill'}}
  SkillDataManager.InitInitiativeData{{skillID = 5, level = 3, efficiencies = '9', projectileEfficiencies = '2;3',
                                       statusEffects = '20~1~Burn'}}
  SkillDataManager.getSkillIDByStateName = function(name) return name == 'Skill' and 5 or 0 end
  LuaFunctionHelper.GetSkillLevel = function() return 3 end
  StatusEffectDataManager.Init{{name = 'Burn', level = 3, time = 60}, {name = 'Slow', level = 3, time = 60},
                               {name = 'Slow', level = 2, time = 60}, {name = 'Focus', level = 2, time = 60}}
)";

/// What an attack takes from its hero's skill, and what it does to the camera. The foe stands 4 ahead of the hero.
class HeroAttackTest : public BattleTest {
 protected:
  // The initializer of foe has already run when this body starts, so the foe is created before the
  // skill tables and the three effects are defined.
  HeroAttackTest() {
    RunLua(kSkill);
    for (const char* effect : {"Burn", "Slow", "Focus"}) DefineEffect(effect);
  }

  // The fields go as text into the description of the Skill state, so a test writes just what it
  // needs and may pass an empty string. The counter keeps the names apart when a test adds two
  // heroes.
  Ref<Player> AddCaster(const std::string& fields, const std::string& attributes = {}) {
    const auto caster = AddHero({.name = Format("Hero{0}", ++heroCount),
                                 .states = {{"Skill", "AttackStateEx", fields}},
                                 .attackEffects = R"({"id": 0})"},
                                attributes);
    // Both casters of the camera test get this role, so there the heroes differ by playerID and
    // not by role.
    caster->syncAgent.SetRole(NetObject::Role::Local);
    Step(2);
    return caster;
  }
  /// Starts the skill and leaves it showing that frame.
  void StepInto(Ref<Player> caster, int frame) {
    // Frames count from 0, so frame n takes n + 1 steps: StepInto(hero, 3) steps four times and
    // stops just short of a startFrame of 4.
    caster->ChangeStateByName("Skill");
    Step(frame + 1);
  }

  /// A projectile of the skill that stays at the foe.
  Ref<SceneObject> DropOnFoe(Ref<Player> caster, const std::string& type, const std::string& fields,
                             std::optional<ProjectileEfficiencyAdjustData> adjustment = {}) {
    // Format turns the doubled braces into single ones. The type appears as initial state, in the
    // state list and as the key of the component, and the three must agree. Empty fields leave a
    // trailing comma, which a YAML flow mapping accepts.
    const auto source = MakeTemplate(Format(R"({{ProjectileController: {{attackEffectsJsonData: attacks.json}},
      AIBehaviors: {{initialState: {0}, states: [{0}]}}, {0}: {{duration: 9, {1}}}}})",
                                            type, fields),
                                     {{"attacks.json", R"({"attackEffectItems": [{"id": 0}]})"}});
    const Ref<SceneObject> projectile = Instantiate(source, PositionOf(foe) + Vector3::up, Quaternion());
    // Setup has to come before the steps, because it supplies the caster, the target, the state
    // name and the adjustment on which the hit depends.
    projectile->GetComponent<ProjectileController>()->Setup(caster, foe, {}, "Skill", 0, 0, 0, adjustment);
    Step(4);
    return projectile;
  }

  Ref<SceneObject> AddCameraRig() {
    const auto rig = MakeObject(
        "{Camera: {}, CameraPositioner: {}, /Shade: {CameraShade: {}, MeshRenderer: {materials: {shader: "
        "shade.shader}}}}",
        {{"shade.shader", "name: Shade\nproperties: {_Alpha: 0}\n---\n#fragment\n"}});
    GameMainCamera::Instance().SetCamera(rig->GetComponent<Camera>(), nullptr);
    return rig;
  }

  Ref<FightableCharacter> foe = AddFighter({.name = "Foe", .at = {0, 0, 4}, .damage = "backAttackAngle: 0"});
  int heroCount = 0;
};

// The keepOnEnd flag holds back the stop message of the assist show, so "skill ends" is missing
// from the expected list although its listener is registered.
TEST_F(HeroAttackTest, SkillShowsRunFromTheirFrameToTheExitUnlessKept) {
  std::vector<std::string> shown;
  using namespace MessengerEvents;
  Messenger::AddListener(ON_SKILL_SHOW_PORTRAIT_START, Callback<float, ScriptTable>([&](float delay, ScriptTable) {
                           shown.push_back(Format("hero after {0}", delay));
                         }));
  Messenger::AddListener(ON_ASSIST_SKILL_SHOW_PORTRAIT_START, Callback<float, int>([&](float delay, int skillID) {
                           shown.push_back(Format("skill {0} after {1}", skillID, delay));
                         }));
  Messenger::AddListener(ON_SKILL_SHOW_PORTRAIT_STOP, Callback<>([&] { shown.push_back("hero ends"); }));
  Messenger::AddListener(ON_ASSIST_SKILL_SHOW_PORTRAIT_STOP, Callback<>([&] { shown.push_back("skill ends"); }));
  // With Inactive::Include the search also finds the shade while its object is inactive.
  const auto shade = AddCameraRig()->GetComponentInChildren<CameraShade>(Inactive::Include);
  const auto hero = AddCaster(
      "skillShow: {enabled: true, startFrame: 4, shadeDuration: 9, potraitDelay: 0.5},"
      "assistSkillShow: {enabled: true, keepOnEnd: true, startFrame: 6, potraitDelay: 0.25}");

  StepInto(hero, 3);
  EXPECT_THAT(shown, IsEmpty());
  // Frame 3 plus five steps is frame 8, past both start frames but far from the shadeDuration of
  // 9. The shade therefore stops because the state is left, not because its time is up.
  Step(5);
  EXPECT_TRUE(shade->isRunning());
  hero->ChangeToIdleState();
  EXPECT_FALSE(shade->isRunning());
  EXPECT_THAT(shown, ElementsAre("hero after 0.5", "skill 5 after 0.25", "hero ends"));
}

TEST_F(HeroAttackTest, AnyonesAttackSuspendsTheCameraButOnlyTheLocalHerosMovesIt) {
  const auto positioner = AddCameraRig()->GetComponent<CameraPositioner>();
  const std::string move = "battleCameraInfos: [{startFrame: 2, arg: {distance: 8, moveTime: 0.1, keepTime: 9}}]";
  const auto hero = AddCaster(move);
  const auto other =
      AddCaster(move + ", cameraSuspending: {enabled: true, startFrame: 6, suspendingTime: 9}", "playerID = 2");

  // Frame 5 lies past the camera move at frame 2, so None shows that the other hero's move was
  // passed over and not merely still to come.
  StepInto(other, 5);
  EXPECT_EQ(positioner->curAction(), CameraAction::None);
  Step();
  EXPECT_EQ(positioner->curAction(), CameraAction::Suspend);
  // Clears the suspension, which has a time of 9 and would otherwise still be the current action
  // when the hero's own move is due.
  GameMainCamera::Instance().StopCurrentAction();
  StepInto(hero, 2);
  EXPECT_EQ(positioner->curAction(), CameraAction::BatCam);
}

TEST_F(HeroAttackTest, TheStickSteersTheHeroOnlyInsideTheFreeMoveWindow) {
  const auto hero = AddCaster("enableFreeMove: true, freeMove: {startFrame: 4, endFrame: 12, moveSpeed: 8}");
  StepInto(hero, 0);
  // The key goes down in frame 0 and the direction stays set to the end, so the window alone
  // limits the distance.
  InputManager::Instance().OnBattleKey(BattleKeyType::Move, BattleKeyState::KeyDown);
  InputManager::Instance().MoveDir = Vector3::right;
  Step(20);
  // The window from frame 4 to 12 is 8 frames: 8 units a second for 8/32 second make 2 units.
  EXPECT_TRUE(Near(PositionOf(hero).Flat(), {2, 0, 0}, 0.01f));
  EXPECT_TRUE(Near(hero->GetTransform().Forward(), Vector3::right));
}

TEST_F(HeroAttackTest, AProjectileHitsWithTheNumbersOfItsSkillAndThenOfItsLauncher) {
  const auto hero = AddCaster("");
  const auto damageOf = [&](const char* stateFields, int attackNumber, float launchersEfficiency) {
    // Full health before each shot and the removal of the projectile after it keep one case's
    // damage out of the next.
    foe->SetCurHP(1000);
    DestroyImmediate(
        DropOnFoe(hero, "ProjectileState",
                  Format("{0} attackInfos: [{{attackBoxType: Sphere, sphereRadius: 1, specifiedAttackIndex: {1}}}]",
                         stateFields, attackNumber),
                  ProjectileEfficiencyAdjustData{.attackEfficiency = launchersEfficiency}));
    return 1000 - foe->curHP();
  };
  const char* adjusted = "getAttackEfficiencyFromOwner: true, enableAttackEfficiencyAdjust: true,";
  // With nothing taken from the owner the base damage of 100 stands, and the launcher's 4 has no
  // effect.
  EXPECT_EQ(damageOf("", 0, 4), 100);
  // Index 0 takes the first entry of '2;3', which doubles the damage. The skill's own efficiency
  // of 9 plays no part, and the launcher's 4 stays unused without enableAttackEfficiencyAdjust.
  EXPECT_EQ(damageOf("getAttackEfficiencyFromOwner: true,", 0, 4), 200);
  // Index 2 counts from 1 and takes the second entry, 3. A launcher's efficiency of 0 leaves that
  // entry in force.
  EXPECT_EQ(damageOf(adjusted, 2, 0), 300);
  // The launcher's 4 replaces the 3; multiplied together they would give 1200.
  EXPECT_EQ(damageOf(adjusted, 2, 4), 400);
}

TEST_F(HeroAttackTest, AnAreaTakesItsEffectOrItsLevelFromItsOwner) {
  const auto hero = AddCaster("");
  // Level 2 differs from the skill's level 3, so the third case shows which of the two the area
  // used. Slow has data at both levels, so either choice can be found.
  hero->AddBuff("Focus", 2, BuffType::PlayerSkillBuff, hero->GetObject());

  const std::tuple<const char*, const char*, int> cases[] = {
      {"getEffectFromOwner: true", "Burn", 3},
      {"effectName: Slow, buffLevelFrom: OwnerStateName", "Slow", 3},
      {"effectName: Slow, buffLevelFrom: OwnerSpecifiedBuffLevel, specifiedBuffName: Focus", "Slow", 2},
  };
  for (const auto& [fields, effect, level] : cases) {
    const auto area = DropOnFoe(hero, "ProjectileStatusEffectState",
                                Format("targetType: OwnerOpponent, removeOnAway: true, {0}", fields));
    ASSERT_TRUE(foe->ContainsStatusEffect(effect)) << fields;
    EXPECT_EQ(foe->GetStatusEffect(effect)->effectData->level, level) << fields;
    // Moving the area away is what ends the effect, through removeOnAway. It also keeps this area
    // off the foe in the cases that follow.
    area->GetTransform().SetPosition({30, 0, 0});
    Step(2);
    EXPECT_FALSE(foe->ContainsStatusEffect(effect)) << fields;
  }
}

TEST_F(HeroAttackTest, APetStrikesTheTargetThatItWasGivenWhileThatLives) {
  const auto hero = AddCaster("");
  const auto body = AddFighter({
      .name = "Owl",
      .faction = Faction::PlayerA,
      .at = {3, 0, 0},
      .states = {{"Peck", "AttackStateGPet", "attackBuffInfos: [{targetType: AIAttackTarget, effectName: Slow}]"}},
      .components = "GuardianPet: {}",
  });
  body->GetComponent<GuardianPet>()->owner = hero;
  Step(2);

  const auto peck = StateOf<AttackStateGPet>(body, "Peck");
  // The target is given before the state is entered, and initParam then carries it as a network
  // id.
  peck->SetTarget(foe);
  body->ChangeStateByName("Peck");
  Step(3);
  EXPECT_TRUE(foe->ContainsStatusEffect("Slow"));
  EXPECT_EQ(peck->initParam.Get("target").ToInt(), foe->networkID());
  EXPECT_TRUE(Near(peck->GetAttackTargetInitPos().Flat(), {0, 0, 4}));
  EXPECT_FALSE(peck->isFinished());
  // The strike was unfinished a moment ago, so its end one step later comes from the target's
  // death.
  foe->Kill();
  Step();
  EXPECT_TRUE(peck->isFinished());
}

}  // namespace
}  // namespace quillmoor
