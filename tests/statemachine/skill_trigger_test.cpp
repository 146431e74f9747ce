/*
 * Checks how a fighting state gives way to attacks, skills, dodges and running, first on key
 * presses and then by a robot's own choice. Lua tables supply the costs and slots of the skills,
 * and a hero is then built whose states bear the skills' names. The key tests run a state to a
 * chosen frame, press keys and read the state that follows. The robot tests send the hero back to
 * one waiting state and restore its SP, fury and cooldowns before each choice.
 */
#include "statemachine/fighting/skill_trigger_ai.hpp"

#include "characters/player/player.hpp"
#include "statemachine/fighting/attack_state_ex.hpp"
#include "statuseffects/cooldown_status.hpp"
#include "support/battle_test.hpp"

namespace quillmoor {
namespace {

using enum BattleKeyType;

/// Slots: Fire (30 SP, 5 s), Ice (10 SP, forced), Rage (40 fury). "Blaze" is equipped nowhere.
constexpr char kSkills[] = R"(
  local names = {'Attack01', 'Attack02', 'Fire', 'Ice', 'Rage', 'Blaze', 'Dodge', 'DodgeBack', 'DodgeFloor'}
  local costs = {Fire = {spRequirement = 30, cdTime = 5}, Ice = {spRequirement = 10}, Rage = {furyRequirement = 40},
                 Attack01 = {efficiencies = '1;2;3'}}
  local basics, levels = {}, {}
  id = {}
  for i, name in ipairs(names) do
    id[name] = i
    basics[i] = {skillID = i, stateName = name, forceCast = name == 'Ice' and 1 or 0, skillMask = name == 'Rage' and 1 or 0}
    levels[i] = costs[name] or {}
    levels[i].skillID, levels[i].level = i, 1
  end
  SkillDataManager.InitBasicData(basics)
  SkillDataManager.InitInitiativeData(levels)

  local function Info(skillID, slot) return {skillID = skillID, level = 1, skillSlotIndex = slot} end
  SkillDataManager.getSkillIDByStateName = function(name) return id[name] or 0 end
  SkillDataManager.getAttackSkillInfo = function(step) return Info(step, 5) end
  SkillDataManager.getDodgeSkillInfo = function(type) return Info(id.Dodge + type, 6) end
  LuaFunctionHelper.GetSkillLevel = function() return 1 end
  LuaFunctionHelper.GetEquippedSkillCount = function() return 3 end
  LuaFunctionHelper.GetEquippedSkillInfo = function(slot) return slot >= 0 and slot < 3 and Info(id.Fire + slot, slot) or nil end
  LuaFunctionHelper.GetEquippedSkillSlotIndex = function(skillID) return skillID <= id.Rage and skillID - id.Fire or -1 end
)";

class SkillTriggerTest : public BattleTest {
 protected:
  // Ids are positions in `names`, counted from 1: Fire is 3, Ice 4, Rage 5 and Blaze 6. The slot
  // of an equipped skill is its id minus 3. `id` is global in Lua because the rows of the robot
  // tests use it too.
  SkillTriggerTest() { RunLua(kSkills); }

  /// The triggers sit on `carrier`, which is one more state beside those of the skills.
  void Add(StateSpec carrier, const std::string& attributes = {}) {
    std::vector<StateSpec> states{std::move(carrier), {"Run", "CharacterBaseState"}};
    for (const char* name :
         {"Attack01", "Attack02", "Fire", "Ice", "Rage", "Blaze", "Dodge", "DodgeBack", "DodgeFloor"}) {
      if (name != states[0].name) states.push_back({name, "AttackStateEx"});
    }
    hero = AddHero({.name = "Hero", .states = states}, "maxDodgeTimes = 1, " + attributes);
    for (int slot = 0; slot < 3; ++slot) hero->ResetSkillCooldown(slot, 0);
    Step();
  }
  void AddWithKeys(const std::string& trigger) {
    Add({"Attack01", "AttackStateEx", "triggers: [SkillTrigger]",
         "SkillTrigger: {attackState: Attack02, " + trigger + "}"});
  }

  /// Starts the first attack, taps the keys when it shows that frame, and gives the state one update later.
  std::string Tap(std::vector<BattleKeyType> keys, int frame) {
    hero->ChangeStateByName("Attack01");
    // The first update shows frame 0, so it takes frame + 1 of them to show `frame`.
    Step(frame + 1);
    for (const BattleKeyType key : keys) InputManager::Instance().OnBattleKey(key, BattleKeyState::KeyDown);
    Step();
    // Keys left down would count in the next tap. A press that came early still works after this
    // call, so it is not the input manager that remembers it.
    InputManager::Instance().ClearBattleKeys(false);
    return hero->GetCurrentStateName();
  }

  Ref<Player> hero;
};

TEST_F(SkillTriggerTest, EarlyPressIsKeptForTheComboWindow) {
  // The offset of -3 lets the window that opens at 10 take presses from frame 7 on. A press at 6
  // is dropped for good.
  settings->playerOptions.attackTriggerFrameOffset = -3;
  AddWithKeys("attackFrames: [[10, 20]]");
  Tap({Attack}, 6);
  Step(20);
  EXPECT_EQ(hero->GetCurrentStateName(), "Attack01");

  Tap({Attack}, 7);
  // Tap leaves the state at frame 8 and two updates bring it to 10, where the window opens. The
  // kept press acts on the update after that.
  Step(2);
  EXPECT_EQ(hero->GetCurrentStateName(), "Attack01");
  Step();
  EXPECT_EQ(hero->GetCurrentStateName(), "Attack02");

  EXPECT_EQ(Tap({Attack}, 20), "Attack02");
  EXPECT_EQ(Tap({Attack}, 21), "Attack01");
}

TEST_F(SkillTriggerTest, SkillsAreCastInsideTheirWindowsAndPaidFor) {
  // An end of 0 leaves a window open: attacks are possible from frame 1 on and fury skills from 12
  // on, but other skills only from 5 to 8.
  AddWithKeys("attackFrames: [[1, 0]], skillFrames: [[5, 8]], furySkillFrames: [[12, 0]]");
  EXPECT_EQ(Tap({Skill1, Attack}, 4), "Attack01") << "A skill key that is down decides";
  EXPECT_EQ(Tap({Skill2, Skill1}, 5), "Fire");
  EXPECT_EQ(hero->curSP(), 70);
  EXPECT_EQ(Tap({Skill1}, 5), "Attack01") << "It is cooling down";
  // Frame 20 is outside 5 to 8, but a forced skill ignores the window. It still has its price:
  // with 9 SP the same key does nothing, even at frame 5.
  EXPECT_EQ(Tap({Skill2}, 20), "Ice") << "It is forced";
  EXPECT_EQ(Tap({Skill4, Attack}, 5), "Attack01") << "The slot is empty";

  hero->SetCurSP(9);
  EXPECT_EQ(Tap({Skill2}, 5), "Attack01");
  hero->AddStatus(CharacterStatusMask::IgnoreSPConsumption);
  EXPECT_EQ(Tap({Skill2}, 5), "Ice");
  EXPECT_EQ(hero->curSP(), 9);

  EXPECT_EQ(Tap({Skill3}, 12), "Attack01");
  hero->SetFuryValue(50);
  // Rage obeys furySkillFrames alone, so frame 6 fails although skillFrames covers it and the fury
  // suffices. At 12 it takes 40 of the 50.
  EXPECT_EQ(Tap({Skill3}, 6), "Attack01");
  EXPECT_EQ(Tap({Skill3}, 12), "Rage");
  EXPECT_EQ(hero->furyValue(), 10);
}

TEST_F(SkillTriggerTest, DodgeFollowsTheJoystickNeedsAChargeAndBlocksTheOtherKeys) {
  AddWithKeys("attackFrames: [[1, 0]], dodgeFrames: [[5, 0]], runFrames: [[25, 0]]");
  // Before its window opens the dodge key blocks nothing and the attack goes through. From frame 5
  // on it shuts the attack out, even when the only charge is spent and no dodge can follow.
  EXPECT_EQ(Tap({Dodge, Attack}, 4), "Attack02");
  EXPECT_EQ(Tap({Dodge, Attack}, 5), "DodgeBack");
  EXPECT_EQ(Tap({Dodge, Attack}, 5), "Attack01");
  hero->RecoverDodge(1);
  EXPECT_EQ(Tap({Dodge, Move}, 5), "Dodge");
  EXPECT_EQ(Tap({Move}, 24), "Attack01");
  EXPECT_EQ(Tap({Move}, 25), "Run");
}

TEST_F(SkillTriggerTest, StateMayReplaceAndRestrictSkills) {
  // The mask admits skills only. The pair [3, 6] turns Fire into Blaze, which needs no slot of its
  // own this way.
  AddWithKeys("transitionMask: Skill, skillTransfroms: [[3, 6]]");
  EXPECT_EQ(Tap({Attack, Dodge, Move}, 5), "Attack01");
  EXPECT_EQ(Tap({Skill1}, 5), "Blaze");

  // Ice has skillMask 0 and is now refused, while Rage has 1 and passes. The logged message shows
  // that Rage failed only for want of its state, and a cast that finds no state costs no fury.
  hero->GetComponentInChildren<SkillTrigger>()->limitedSkillMask = SkillTrigger::SkillMask::InvincibleSkill;
  hero->SetFuryValue(50);
  EXPECT_EQ(Tap({Skill2}, 5), "Attack01");
  DestroyImmediate(hero->GetStateByName("Rage"));
  EXPECT_EQ(Tap({Skill3}, 5), "Attack01");
  EXPECT_EQ(log.Take("Cannot find skill state [Rage] for [Hero(Clone)]"), 1);
  EXPECT_EQ(hero->furyValue(), 50);
}

TEST_F(SkillTriggerTest, FloorDodgeWaitsForTheLanding) {
  Add({"HitFloor", "HitFloorState", "triggers: [SkillTrigger]",
       "SkillTrigger: {transitionMask: Dodge, dodgeFloorOnly: true}"});
  hero->GetTransform().SetPosition({0, 3, 0});
  hero->ChangeStateByName("HitFloor");
  // The key goes down once, in the air, and is not cleared. It does nothing for 8 updates and
  // takes effect within the next 4.
  InputManager::Instance().OnBattleKey(Dodge, BattleKeyState::KeyDown);
  Step(8);
  EXPECT_EQ(hero->GetCurrentStateName(), "HitFloor");
  Step(4);
  EXPECT_EQ(hero->GetCurrentStateName(), "DodgeBack");
}

TEST_F(SkillTriggerTest, BoxesTakeTheSkillsNumbersByPositionOrByTheirOwnIndex) {
  Add({"Attack01", "AttackStateEx",
       "attackInfos: [{boxSize: [1, 1, 1], specifiedAttackIndex: 3}, {boxSize: [1, 1, 1]}]"});
  // Running the state fills the boxes, so no key is needed. Of the numbers 1, 2 and 3 the first
  // box takes the third, as its index counts from 1, and the second box takes the one at its own
  // position.
  Tap({}, 1);
  const auto& boxes = StateOf<AttackStateEx>(hero, "Attack01")->attackInfos;
  EXPECT_EQ(boxes[0].attackEfficiency, 3);
  EXPECT_EQ(boxes[1].attackEfficiency, 2);
}

class SkillTriggerAITest : public SkillTriggerTest {
 protected:
  // With attackByDefault off, a robot that has no castable skill stays in Think, so that name
  // stands for a refusal.
  static constexpr char kOnlySkills[] = "[{args: {attackProbability: 0, skillProbability: 1, attackByDefault: false}}]";

  /// A robot in "Think", 3 from a monster. `rows` is Lua for the AI table.
  void AddRobot(const std::string& rows, const std::string& strategies, const std::string& trigger = {}) {
    RunLua("SkillDataManager.InitAIData({" + rows + "})");
    AddCamera();
    Add({"Think", "CharacterBaseState", "triggers: [SkillTrigger, SkillTriggerAI]",
         "SkillTrigger: {" + trigger + "}, SkillTriggerAI: {strategies: " + strategies + "}"},
        "playerID = 2, aiEnabled = true");
    hero->syncAgent.SetRole(NetObject::Role::Local);
    monster = AddFighter({.name = "Monster", .at = {0, 0, 3}, .yaw = 180, .states = {{"Attack", "AttackStateEx"}}});
    Step();
  }

  /// What the robot does next, with full resources and no cooldowns.
  std::string Choice() {
    // What the last cast used up would otherwise narrow the next draw. Spent dodges are not given
    // back here.
    hero->SetCurSP(100);
    hero->SetFuryValue(100);
    for (int slot = 0; slot < 3; ++slot) hero->ResetSkillCooldown(slot, 0);
    hero->ChangeStateByName("Think");
    Step();
    return hero->GetCurrentStateName();
  }

  std::map<std::string, int> Choices(int count) {
    std::map<std::string, int> counts;
    while (count-- > 0) ++counts[Choice()];
    return counts;
  }

  Ref<FightableCharacter> monster;
};

TEST_F(SkillTriggerAITest, DrawsByWeightAmongTheCastableSkillsOfTheHighestPriority) {
  AddRobot(R"({skillID = id.Fire, priority = 1, weight = 3, distanceByStrategyLevels = '5'},
              {skillID = id.Ice, priority = 1, weight = 1, distanceByStrategyLevels = '5'},
              {skillID = id.Rage, priority = 2, weight = 0.01, distanceByStrategyLevels = '5', hpLessThan = 0.5})",
           kOnlySkills);
  // Rage is ruled out while the HP is not below half, so Fire and Ice share the draws 3 to 1,
  // which makes 300 of 400.
  auto counts = Choices(400);
  EXPECT_NEAR(counts["Fire"], 300, 35);
  EXPECT_EQ(counts["Fire"] + counts["Ice"], 400);

  // Now Rage qualifies, and its higher priority shuts the others out before its tiny weight could
  // matter.
  hero->SetCurHP(400);
  EXPECT_EQ(Choices(20)["Rage"], 20);
  EXPECT_EQ(hero->furyValue(), 60);
}

TEST_F(SkillTriggerAITest, SkillNeedsItsDistanceBandATargetAndTheAbsenceOfItsBuffs) {
  DefineEffect("Burning");
  AddRobot(
      "{skillID = id.Fire, weight = 1, needTarget = true, noBuffs = 'Burning', distanceByStrategyLevels = '2~4;4~6'}",
      kOnlySkills);
  // Levels beyond the list use its nearest end: -3 takes the band from 2 to 4, and 9 the one from
  // 4 to 6. The distance of 3 fits only the first, 5 only the second.
  hero->strategyLevel = -3;
  EXPECT_EQ(Choice(), "Fire");
  hero->strategyLevel = 9;
  EXPECT_EQ(Choice(), "Think");
  monster->GetTransform().SetPosition({0, 0, 5});
  EXPECT_EQ(Choice(), "Fire");

  hero->AddStatusEffect("Burning", hero->GetObject());
  EXPECT_EQ(Choice(), "Think");
  hero->RemoveStatusEffect("Burning");
  monster->Kill();
  EXPECT_EQ(Choice(), "Think");
}

TEST_F(SkillTriggerAITest, ReplacedSkillIsCastRatherThanTheLastOneTested) {
  // Blaze is reached through slot 0, where it replaces Fire. Ice and Rage have no row here and
  // must not take its place.
  AddRobot("{skillID = id.Blaze, weight = 1, distanceByStrategyLevels = '5'}", kOnlySkills,
           "skillTransfroms: [[3, 6]]");
  EXPECT_EQ(Choice(), "Blaze");
}

TEST_F(SkillTriggerAITest, ShareOfAForbiddenActionIsDroppedAndTheStrategyGoesByLevel) {
  AddRobot("{skillID = id.Attack01, distanceByStrategyLevels = '5'}",
           "[~, {strategyLevel: 1, args: {attackByDefault: false}}, {strategyLevel: 5, args: {attackProbability: 0, "
           "dodgeProbability: 1}},"
           " {strategyLevel: 3, args: {attackProbability: 0, dodgeProbability: 0}}]",
           "transitionMask: [Attack, Dodge]");
  // An attack share of 0.4 makes 160 of 400. If attacks inherited the share of the barred skills,
  // the count would be higher.
  EXPECT_NEAR(Choices(400)["Attack01"], 160, 40);
  // The rows are not sorted. Level 4 uses the row for 3, the highest one not above it, which wants
  // neither attack nor dodge.
  hero->strategyLevel = 4;
  EXPECT_EQ(Choices(20)["Think"], 20);
  hero->strategyLevel = 5;
  EXPECT_EQ(Choices(20)["Attack01"], 20) << "With nothing to dodge it attacks by default";
  monster->GetTransform().SetPosition({0, 0, 9});
  EXPECT_EQ(Choice(), "Think");
}

TEST_F(SkillTriggerAITest, DodgesOnlyAnAttackerThatFacesIt) {
  settings->playerAIOptions.dodgeBackProbability = 0;
  AddRobot("", "[{args: {attackProbability: 0, skillProbability: 0, dodgeProbability: 1}}]");
  for (const auto& [yaw, expected] : {std::pair(0.0f, "Think"), std::pair(180.0f, "Dodge")}) {
    // Called only to put the hero back into Think.
    Choice();
    monster->GetTransform().SetEulerAngles({0, yaw, 0});
    monster->ChangeStateByName("Attack");
    Step(25);
    EXPECT_EQ(hero->GetCurrentStateName(), expected);
  }
}

TEST_F(SkillTriggerAITest, DodgesAHerosSkillByItsReachAndShape) {
  settings->playerAIOptions.dodgeBackProbability = 1;
  AddRobot(R"({skillID = id.Fire, distanceByStrategyLevels = '5'}, {skillID = id.Ice, distanceByStrategyLevels = '1'},
              {skillID = id.Rage, shapType = 1, distanceByStrategyLevels = '5'})",
           "[{args: {attackProbability: 0, skillProbability: 0, dodgeProbability: 1}}]");
  monster->Kill();
  const auto rival = AddHero({.name = "Rival",
                              .at = {0, 0, -3},
                              .states = {{"Fire", "AttackStateEx", "ignoreDirCalc: true"},
                                         {"Ice", "AttackStateEx", "ignoreDirCalc: true"},
                                         {"Rage", "AttackStateEx", "ignoreDirCalc: true"}}},
                             "faction = 2");
  StepSeconds(1);

  // From z -3 the rival faces the robot at yaw 0. Ice reaches 1 and falls short of the distance of
  // 3, Fire reaches 5 but points away, and Rage points away too, yet with shapType 1 its direction
  // does not matter. Only Rage spends the single dodge, so it comes last.
  const std::tuple<const char*, float, const char*> cases[] = {
      {"Ice", 0, "Think"}, {"Fire", 180, "Think"}, {"Rage", 180, "DodgeBack"}};
  for (const auto& [skill, yaw, expected] : cases) {
    Choice();
    rival->GetTransform().SetEulerAngles({0, yaw, 0});
    rival->ChangeStateByName(skill);
    Step(25);
    EXPECT_EQ(hero->GetCurrentStateName(), expected) << skill;
  }
}

}  // namespace
}  // namespace quillmoor
