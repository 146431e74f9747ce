#pragma once

#include "characters/player/player.hpp"
#include "statuseffects/character_enhancement.hpp"
#include "statuseffects/status_controller.hpp"
#include "support/battle_test.hpp"

namespace quillmoor {

/// A battle room with two opponents, three units apart. Fighters have 1000 HP, 100 attack, half of their 100 SP and TP,
/// and also the states Run and Stun.
class StatusTest : public BattleTest {
 protected:
  StatusTest();

  /// Registers a template from the fields of its effect and its other components, both in YAML's flow style.
  /// The effect gets all the logics, and a trigger logic all the actions.
  void Define(const std::string& name, const std::string& fields, const std::string& components = "",
              Sources others = {});
  /// An effect that lasts and does only what these components do.
  void DefineLasting(const std::string& name, const std::string& components = "") {
    Define(name, "lifecycle: Forever", components);
  }
  /// Rows of the effect table, as Lua.
  void AddRows(const std::string& rows);

  Ref<FightableCharacter> MakeFighter(const std::string& name, int faction, Vector3 position = {},
                                      const std::string& type = "FightableCharacter");
  /// One of the local user's heroes. `attributes` are further fields of its Lua record.
  Ref<Player> MakeHero(int slot = 1, const std::string& attributes = "");

  /// On the bearer, made by the foe; by row when a level is given.
  bool Add(std::string_view name, int level = 0);
  void Remove(std::string_view name) { bearer->RemoveStatusEffect(name); }
  bool Has(std::string_view name) const { return bearer->ContainsStatusEffect(name); }
  Ref<StatusEffect> Effect(std::string_view name) const { return bearer->GetStatusEffect(name); }

  /// Takes the HP and tells both sides.
  static void Hit(FightableCharacter& attacker, FightableCharacter& defender, double damage, AttackType type = {});

  Ref<FightableCharacter> bearer;
  Ref<FightableCharacter> foe;
};

}  // namespace quillmoor
