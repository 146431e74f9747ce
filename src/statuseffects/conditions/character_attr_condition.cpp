/*
 * Compares one trait of the bearer, and the same trait of the event's other character, with sets
 * of accepted values. `attrType` selects a reader function and a pair of masks, and one generic
 * lambda in Evaluate applies them, so both sides follow the same rules. The readers turn a
 * character's value into a flag, and give an empty flag where the character has no such trait.
 */
#include "characters/npc/monster.hpp"
#include "characters/npc/monster_player.hpp"
#include "characters/player/player.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/vocabulary/converters.hpp"
#include "statuseffects/conditions/logic_condition_base.hpp"

namespace quillmoor {
namespace {

PropertyFlag PropertyOf(FightableCharacter& character) { return PropertyConverter::ToFlag(character.property); }
GenderFlag GenderOf(FightableCharacter& character) { return GenderConverter::ToFlag(character.gender()); }

CareerFlag CareerOf(FightableCharacter& character) {
  const Player* player = Cast<Player>(&character);
  return player ? CareerConverter::ToFlag(player->playerData.careerID) : CareerFlag{};
}

// A Monster knows its own type. Any other character is asked for a MonsterPlayer component, and
// without one the flag stays empty.
MonsterTypeFlag MonsterTypeOf(FightableCharacter& character) {
  if (const Monster* monster = Cast<Monster>(&character)) return MonsterTypeConverter::ToFlag(monster->monsterType());
  const auto monsterPlayer = character.GetComponent<MonsterPlayer>();
  return monsterPlayer ? MonsterTypeConverter::ToFlag(monsterPlayer->monsterType) : MonsterTypeFlag{};
}

}  // namespace

/// Tests one trait of the bearer and of the event's other character. An empty set accepts anyone, and nobody too.
class CharacterAttrCondition : public LogicConditionBase {
 public:
  enum class CharacterAttrType { Property, Career, Gender, MonsterType };

  CharacterAttrType attrType = CharacterAttrType::Property;
  PropertyFlag ownerProperty = {};
  PropertyFlag targetProperty = {};
  GenderFlag ownerGender = {};
  GenderFlag targetGender = {};
  CareerFlag ownerCareer = {};
  CareerFlag targetCareer = {};
  MonsterTypeFlag ownerMonsterType = {};
  MonsterTypeFlag targetMonsterType = {};

 private:
  // Keeps Evaluate's `character` the bearer. If the base could pass the target instead, the owner
  // masks would be tested against the wrong character.
  bool allowSpecifyCheckTarget() const override { return false; }

  bool Evaluate(FightableCharacter& character, const ConditionArgs& args) override {
    const bool hasTarget = args.target && args.target->IsValid();
    // Flag is deduced from the reader and both masks, so a mask of another trait does not compile.
    // Without a valid target the reader is not called and an empty flag stands in, so the bearer
    // can still match when the target mask is empty.
    const auto matches = [&]<class Flag>(Flag (*traitOf)(FightableCharacter&), Flag ownerMask, Flag targetMask) {
      return AcceptsFlag(targetMask, hasTarget ? traitOf(*args.target) : Flag{}) &&
             AcceptsFlag(ownerMask, traitOf(character));
    };

    switch (attrType) {
      case CharacterAttrType::Property: return matches(PropertyOf, ownerProperty, targetProperty);
      // The cast adds a demand that the other traits lack: a bearer who is no player fails here
      // even with both career masks empty. The target has no such demand. Since this class can be
      // inverted, `invertResult` turns that failure into a pass.
      case CharacterAttrType::Career: return Cast<Player>(&character) && matches(CareerOf, ownerCareer, targetCareer);
      case CharacterAttrType::Gender: return matches(GenderOf, ownerGender, targetGender);
      case CharacterAttrType::MonsterType: return matches(MonsterTypeOf, ownerMonsterType, targetMonsterType);
    }
    return false;
  }
};
ENGINE_ENUM(CharacterAttrCondition::CharacterAttrType, Property, Career, Gender, MonsterType)

ENGINE_TYPE(CharacterAttrCondition, LogicConditionBase) {
  type.Field("attrType", &CharacterAttrCondition::attrType)
      .Field("ownerProperty", &CharacterAttrCondition::ownerProperty)
      .Field("targetProperty", &CharacterAttrCondition::targetProperty)
      .Field("ownerGender", &CharacterAttrCondition::ownerGender)
      .Field("targetGender", &CharacterAttrCondition::targetGender)
      .Field("ownerCareer", &CharacterAttrCondition::ownerCareer)
      .Field("targetCareer", &CharacterAttrCondition::targetCareer)
      .Field("ownerMonsterType", &CharacterAttrCondition::ownerMonsterType)
      .Field("targetMonsterType", &CharacterAttrCondition::targetMonsterType);
}

}  // namespace quillmoor
