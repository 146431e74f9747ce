/*
 * Sets up the arena for the tests of status effects and turns their short texts into game data:
 * YAML into registered templates, Lua into table rows. It also makes the characters and plays a
 * hit from the correction of the damage to the events on both sides.
 */
#include "statuseffects/status_test.hpp"

#include "content/tables/status_effect_data_manager.hpp"
#include "statuseffects/actions/logic_action_base.hpp"
#include "statuseffects/logics/trigger_action_logic.hpp"
#include "statuseffects/status_effect_registry.hpp"

namespace quillmoor {
namespace {

const std::vector<StateSpec> kStates = {{"Run", "CharacterBaseState"}, {"Stun", "CharacterBaseState"}};

}  // namespace

StatusTest::StatusTest() {
  settings->characterOptions.maxFuryValue = 200;
  settings->characterOptions.moveStates = {"Run"};
  bearer = MakeFighter("Bearer", 1);
  foe = MakeFighter("Foe", 3, {3.0f, 0.0f, 0.0f});
  Step();
}

// The texts go between braces, so they must not bring outer ones. Empty `components` leave a
// trailing comma, which YAML's flow style accepts.
void StatusTest::Define(const std::string& name, const std::string& fields, const std::string& components,
                        Sources others) {
  const auto prefab = MakeTemplate(
      "{name: " + name + ", StatusEffectManager: {statusEffects: StatusEffectEx}, StatusEffectEx: {name: " + name +
          ", " + fields + "}, " + components + "}",
      std::move(others));
  prefab->GetComponent<StatusEffect>()->subLogics = prefab->GetComponents<BaseSubLogic>();
  if (const auto trigger = prefab->GetComponent<TriggerActionLogic>())
    trigger->actions = prefab->GetComponents<LogicActionBase>();
  // Comes last, so that the template is registered with its lists of logics and actions filled.
  StatusEffects::Instance->Build(*prefab);
}

// Takes one or more Lua tables separated by commas. Later calls add to the rows of earlier ones.
void StatusTest::AddRows(const std::string& rows) {
  StatusEffectDataManager::Init(Eval<ScriptTable>("{" + rows + "}"));
}

Ref<FightableCharacter> StatusTest::MakeFighter(const std::string& name, int faction, Vector3 position,
                                                const std::string& type) {
  const auto fighter = AddFighter({.name = name, .faction = faction, .at = position, .states = kStates, .type = type});
  fighter->GetObject().SetName(name);
  fighter->SetMaxSP(100.0f);
  fighter->SetCurSP(50.0f);
  // The maximum comes before the current value, so that 50 fits under it.
  fighter->SetMaxTP(100.0f);
  fighter->SetCurTP(50.0f);
  return fighter;
}

Ref<Player> StatusTest::MakeHero(int slot, const std::string& attributes) {
  const std::string name = Format("Hero{0}", slot);
  const auto hero =
      AddHero({.name = name, .states = kStates}, Format("heroID = {0}, heroSlotIndex = {0}, {1}", slot, attributes));
  hero->GetObject().SetName(name);
  return hero;
}

// False means that the effect was refused, for instance by an immunity.
bool StatusTest::Add(std::string_view name, int level) {
  return level > 0 ? bearer->AddBuff(name, level, BuffType::None, foe->GetObject())
                   : bearer->AddStatusEffect(name, foe->GetObject());
}

// Shields and protection correct the damage first, and the HP are gone before either side hears of
// the hit. ChangeHPDefensively returns a negative change for a loss, hence the sign. A hit of 305
// on a shield of 105 is reported with a damage of 200.
void StatusTest::Hit(FightableCharacter& attacker, FightableCharacter& defender, double damage, AttackType type) {
  const auto corrected = defender.CorrectDamage(damage);
  const HitReport hit{.attackType = type,
                      .damage = corrected.damage,
                      .actualDamage = -defender.ChangeHPDefensively(-corrected.damage, {.maker = attacker}),
                      .shieldResistDamage = corrected.shieldResistDamage};
  attacker.OnAttacking(defender, hit);
  defender.OnAttacked(attacker, hit);
}

}  // namespace quillmoor
