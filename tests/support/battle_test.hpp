#pragma once

#include "characters/fighter/fightable_character.hpp"
#include "foundation/settings/game_global_settings.hpp"
#include "support/content.hpp"
#include "support/script_test.hpp"

namespace quillmoor {

class Player;
class Room;

/// A state on its own child object, "/States/NAME", with a clip of that name.
struct StateSpec {
  std::string name;
  std::string type;
  std::string fields;      ///< The inside of a YAML map: "duration: 2, triggers: [StateEndTrigger]".
  std::string components;  ///< Beside the state, likewise: "StateEndTrigger: {transitionState: /States/Idle}".
  float length = 1.0f;     ///< Of the clip, in seconds.
};

/// A capsule 1 wide and 2 high with 1000 HP and an attack of 100, which starts in "Idle". It also has the states
/// "Injury", "ArmorBroken", "HitFloat", "HitFloor", "HitFly" and "Dead", unless `states` has its own of those names.
struct FighterSpec {
  std::string name;
  int faction = Faction::Monster;
  Vector3 at;
  float yaw = 0.0f;
  std::vector<StateSpec> states;
  std::string attackEffects;  ///< The rows of its attack effect table, as JSON without the brackets.
  std::string damage;         ///< Fields of its `Damage`.
  std::string components;     ///< Further components and children of its root.
  std::string type = "FightableCharacter";
  Sources sources;  ///< What its YAML refers to.
};

/// The game's layers, default settings with both attack boxes, and a battle room whose floor is at height 0.
/// Each frame of `kFrame` seconds is one physics step and one frame of every clip, with no rounding.
class BattleArena {
 public:
  static constexpr float kFrame = 1.0f / 32.0f;

  BattleArena();

  static AssetRef<SceneObject> FighterTemplate(const FighterSpec& spec);
  /// In the room, with a network id of its own.
  Ref<FightableCharacter> AddFighter(const FighterSpec& spec);
  /// Registers a status effect that lasts a minute. `fields` and `components` are as in `StateSpec`.
  void DefineEffect(const std::string& name, const std::string& fields = {}, const std::string& components = {});

  Ref<GameGlobalSettings> settings;
  Ref<Room> room;

 private:
  int lastNetworkID_ = 1 << 30;
};

/// A `ScriptTest` in such an arena. New fighters enter their first state in the next `Step`.
class BattleTest : public ScriptTest, public BattleArena {
 protected:
  static constexpr int kSelfPlayerID = 1;

  BattleTest() { step = kFrame; }

  /// A `Player`, by default the local one. `attributes` is Lua that overrides those of its table: "maxSP = 50".
  Ref<Player> AddHero(FighterSpec spec, const std::string& attributes = {});
  /// Gives the main camera something to drive; without it no hero counts as driven by the AI.
  void AddCamera();

  template <class T = BaseState>
  static Ref<T> StateOf(Ref<NetObject> character, std::string_view name) {
    return Cast<T>(character->GetStateByName(name));
  }
  static Vector3 PositionOf(Ref<Component> component) { return component->GetTransform().GetPosition(); }
};

}  // namespace quillmoor
