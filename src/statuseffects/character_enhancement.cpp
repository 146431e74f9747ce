/*
 * Handles the whole set of battle modifiers through one constant table that ties each attribute's
 * name to its field and to its column in the effect data. Loading from a row or a script table,
 * summing, scaling and converting to a list are all loops over that table, so they cover the same
 * attributes in the same order.
 */
#include "statuseffects/character_enhancement.hpp"

#include "content/tables/status_effect_data.hpp"
#include "engine/core/log.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/util/data_access.hpp"

namespace quillmoor {
namespace {

struct Attribute {
  std::string_view name;
  float CharacterEnhancement::* field;
  float StatusEffectData::* column;
};

#define ATTRIBUTE_ROW(name) {#name, &CharacterEnhancement::name, &StatusEffectData::name},
constexpr Attribute kAttributes[] = {ENHANCEMENT_ATTRIBUTES(ATTRIBUTE_ROW)};
#undef ATTRIBUTE_ROW
// ToArray and FromArray index the table up to ATT_COUNT, so adding an attribute without raising
// the count must stop the build.
static_assert(std::size(kAttributes) == EncryptedCharacterEnhancement::ATT_COUNT);

}  // namespace

ENGINE_RECORD(CharacterEnhancement) {
  for (const Attribute& attribute : kAttributes) type.Field(attribute.name, attribute.field);
}

// Constant initialization makes this usable as the default argument of Reset even while other
// static objects are still being built.
constinit const EncryptedCharacterEnhancement EncryptedCharacterEnhancement::Default{};

void CharacterEnhancement::From(const StatusEffectData& data) {
  for (const Attribute& attribute : kAttributes) this->*attribute.field = data.*attribute.column;
}

float CharacterEnhancement::* CharacterEnhancement::AttributeNamed(std::string_view name) {
  const auto found = std::ranges::find(kAttributes, name, &Attribute::name);
  return found != std::end(kAttributes) ? found->field : nullptr;
}

void EncryptedCharacterEnhancement::Merge(const CharacterEnhancement& other) {
  for (const Attribute& attribute : kAttributes) this->*attribute.field += other.*attribute.field;
}

void EncryptedCharacterEnhancement::Subtract(const CharacterEnhancement& other) {
  for (const Attribute& attribute : kAttributes) this->*attribute.field -= other.*attribute.field;
}

void EncryptedCharacterEnhancement::Multiply(float factor) {
  for (const Attribute& attribute : kAttributes) this->*attribute.field *= factor;
}

void EncryptedCharacterEnhancement::From(const ScriptTable& table) {
  for (const Attribute& attribute : kAttributes) this->*attribute.field = CommonExtern::GetFloat(table, attribute.name);
}

const std::vector<float>& EncryptedCharacterEnhancement::ToArray() {
  array_.resize(ATT_COUNT);
  for (int i = 0; i < ATT_COUNT; ++i) array_[i] = this->*kAttributes[i].field;
  return array_;
}

// The length is checked before the first write, so a rejected list leaves no half-set record.
// Values go by position alone.
void EncryptedCharacterEnhancement::FromArray(std::span<const float> values) {
  if (values.size() != ATT_COUNT) return Log::Error("Given data is not valid to set character enhancement!");
  for (int i = 0; i < ATT_COUNT; ++i) this->*kAttributes[i].field = values[i];
}

}  // namespace quillmoor
