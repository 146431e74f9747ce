#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "foundation/prelude.hpp"

namespace engine {
class ScriptTable;
}

/// The modifiers of the battle formulas. Peers exchange them as a list in this order, so those that no formula reads
/// keep their places. A name with "Value" is a flat amount, and the others are fractions.
// clang-format off
#define ENHANCEMENT_ATTRIBUTES(X) \
  X(hitBloodExtra)      X(attackValueEnh)     X(attackEnh)            X(defenceValueEnh)       X(defenceEnh) \
  X(attackSpeedEnh)     X(damResistEnh)       X(damEnh)               X(critEnh)               X(critDamValueEnh) \
  X(critDamEnh)         X(critDamResistEnh)   X(critDamResistValueEnh) X(backDamValueEnh)      X(backDamEnh) \
  X(backDamResistEnh)   X(moveSpeedEnh)       X(parryEnh)             X(shieldParryDamResEnh)  X(damOnInjuredEnh) \
  X(dodgeCDRecEnh)      X(dodgeRecoverTimes)  X(skillCDRecEnh)        X(furyEnh)               X(reqHitsValueEnh) \
  X(propUpDamEnh)       X(propDownDamResEnh)  X(skillDamEnh)          X(furyDamEnh)            X(floatDamEnh) \
  X(floatDamResistEnh)  X(hitDamEnh)          X(buffDamResistEnh)     X(armorBrokenEnh)        X(armorBrokenResistEnh) \
  X(armorRecoverTimeEnh) X(healCoefficientEnh) X(burnCoefficientEnh)  X(addHPCoefficientEnh)   X(attackBoxSPEnh)
// clang-format on

namespace quillmoor {

struct StatusEffectData;

/// A set of additive modifiers, as designers write it into an effect's template.
struct CharacterEnhancement {
  void From(const StatusEffectData& data);

  /// Null for a name that is no attribute.
  static float CharacterEnhancement::* AttributeNamed(std::string_view name);

#define DECLARE_ATTRIBUTE(name) float name = 0.0f;
  ENHANCEMENT_ATTRIBUTES(DECLARE_ATTRIBUTE)
#undef DECLARE_ATTRIBUTE
};

/// The working form, which logics and scripts register on a character and which the character sums.
struct EncryptedCharacterEnhancement : CharacterEnhancement {
  static constexpr int ATT_COUNT = 40;
  /// All zeros.
  static const EncryptedCharacterEnhancement Default;

  void Reset(const CharacterEnhancement& other = Default) { CharacterEnhancement::operator=(other); }
  void Merge(const CharacterEnhancement& other);
  void Subtract(const CharacterEnhancement& other);
  void Multiply(float factor);

  using CharacterEnhancement::From;
  /// The keys are the attributes' names; an absent one gives 0.
  void From(const ScriptTable& table);

  /// Every call overwrites the same list.
  const std::vector<float>& ToArray();
  /// A list of another length is logged and changes nothing.
  void FromArray(std::span<const float> values);

 private:
  std::vector<float> array_;
};

}  // namespace quillmoor
