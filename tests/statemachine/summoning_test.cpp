/*
 * Checks that puppets can be summoned by a hero's attack state and by a projectile, and that they
 * serve the right owner. The fixture registers the prefabs, effects and Lua tables first, then
 * opens the room, adds two heroes of different factions and begins the fight. Requests go to the
 * server, so the tests wait for the puppets to appear before they look at them.
 */
#include "characters/npc/puppet.hpp"
#include "content/tables/status_effect_data.hpp"
#include "engine/scene/instantiate.hpp"
#include "statemachine/projectiles/projectile_controller.hpp"
#include "statuseffects/status_effect.hpp"
#include "support/content.hpp"
#include "support/near.hpp"
#include "support/room_test.hpp"

namespace quillmoor {
namespace {

using testing::UnorderedElementsAre;

// Both entries ask for puppet 1, but loadPuppetIDFromConfig lets the skill's table row replace ids
// by position. That row holds a single id, 2, so the second entry keeps its 1.
constexpr char kSummoner[] = R"(
from: _body
layer: Player
StatusController:
Player:
AIBehaviors: {states: [Idle, Born, Relive, Win, Dead, Summon]}
/Summon:
  AttackStateEx:
    name: Summon
    animationStates: ../Born
    loadPuppetIDFromConfig: true
    puppets:
      - {puppetID: 1, positionMode: AttachToTarget}
      - {puppetID: 1, positionMode: AttachToTarget}
)";

// The state itself only gives Ward to the owner. With loadPlayerEffectDataFromConfig the tables
// can add further effects to it.
constexpr char kTotem[] = R"(
from: _body
Puppet:
AIBehaviors: {initialState: Aura, states: [Idle, Dead, Aura]}
/Aura:
  PuppetMultiStatusEffectState:
    name: Aura
    animationStates: ../Idle
    stateBuffInfos:
      - {targetType: Owner, detectionRadius: 50, effectName: Ward, effectLevel: 1, loadPlayerEffectDataFromConfig: true}
)";

// Braces are doubled because the text passes through Format, which fills in the name.
constexpr char kEffect[] =
    "{{StatusEffectManager: {{statusEffects: .}}, StatusEffectEx: {{name: {0}, duration: 99999}}}}";

/// Attacks and projectiles that ask a real server for puppets.
class SummoningTest : public RoomTest {
 protected:
  SummoningTest() : RoomTest({{"character/Hero.yaml", kSummoner}, {"character/Totem.yaml", kTotem}}) {
    MakeObject("StatusEffects: {effectPrefabs: [Ward, Curse]}",
               {{"common/Ward.yaml", Format(kEffect, "Ward")}, {"common/Curse.yaml", Format(kEffect, "Curse")}});
    RunLua(R"(
      SkillDataManager.InitBasicData{{skillID = 5, stateName = 'Summon'}}
      SkillDataManager.InitInitiativeData{{skillID = 5, level = 1, puppetIDs = '2'}}
      SkillDataManager.getSkillIDByStateName = function(name) return name == 'Summon' and 5 or 0 end
      LuaFunctionHelper.GetSkillLevel = function() return 1 end
      StatusEffectDataManager.Init{{name = 'Ward', level = 1, time = 99999}, {name = 'Curse', level = 4, time = 99999}}
    )");
    InitRoom();
    hero = MakeHero(kSelf, 1);
    rival = MakeHero(8, 1, 1, "faction = 2");
    room->Begin();
    StepSeconds(1);
  }

  static std::vector<Ref<Puppet>> Puppets() { return RoomStatic::GetFightableCharacters<Puppet>(); }

  Ref<Player> hero, rival;
};

TEST_F(SummoningTest, AnAttackSummonsItsSkillsPuppetsWhoseAuraTheTablesExtend) {
  // The row adds Curse at level 4 for puppet 2 alone, and only while Ward is present. The chain is
  // thus attack, puppet, Ward on the hero, Curse on the rival.
  RunLua(R"(StatusEffectDataManager.InitEffectStateBuff{
    {requiredBuff = 'Ward', targetType = 1, effectName = 'Curse', effectLevel = 4, affectPuppets = {2}}})");
  ASSERT_TRUE(hero->ChangeStateByName("Summon"));
  ASSERT_TRUE(WaitUntil([&] { return Puppets().size() == 2; }));
  EXPECT_THAT((std::array{Puppets()[0]->puppetID, Puppets()[1]->puppetID}), UnorderedElementsAre(2, 1))
      << "The row names only the first";

  // The ward on the owner is what unlocks the curse.
  ASSERT_TRUE(StepUntil([&] { return rival->ContainsStatusEffect("Curse"); }));
  EXPECT_EQ(rival->GetStatusEffect("Curse")->effectData->level, 4);
  EXPECT_TRUE(hero->ContainsStatusEffect("Ward"));
  EXPECT_FALSE(hero->ContainsStatusEffect("Curse"));

  // A puppet that is destroyed in its aura no longer hears of the owner's buffs.
  const std::size_t handlers = hero->onBuffAdded.Size();
  DestroyImmediate(Puppets()[0]->GetObject());
  EXPECT_EQ(hero->onBuffAdded.Size(), handlers - 1);
  // Adds one more buff after the puppet is gone. A handler left behind would be called here on a
  // destroyed state.
  hero->AddStatusEffect("Curse", hero->GetObject());
}

TEST_F(SummoningTest, AProjectileSummonsForItsOwnerAtItsTarget) {
  const Ref<SceneObject> seed = Instantiate(MakeTemplate(R"(
ProjectileController:
AIBehaviors: {initialState: ProjectileState, states: [ProjectileState]}
ProjectileState:
  duration: 9
  puppets: [{puppetID: 2, startTime: 1, positionMode: AttachToTargetInitPos, lockAttackTarget: true}]
)"));
  // Owner, target and target point are handed over before the first update. The puppet is due
  // after 1 second and must appear at the point {3, 0, 5}, with the hero as its owner and the
  // rival as its locked opponent.
  seed->GetComponent<ProjectileController>()->Setup(hero, rival, {3, 0, 5}, "Summon", 0, 0, 0);
  StepSeconds(1.5f);
  ASSERT_TRUE(WaitUntil([&] { return Puppets().size() == 1; }));

  const Ref<Puppet> puppet = Puppets()[0];
  EXPECT_TRUE(Near(puppet->GetTransform().GetPosition().Flat(), {3, 0, 5}));
  EXPECT_EQ(puppet->GetOwner(), hero);
  EXPECT_EQ(puppet->lockedOpponent(), rival);
}

}  // namespace
}  // namespace quillmoor
