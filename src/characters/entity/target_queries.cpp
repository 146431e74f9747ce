/*
 * Chooses characters from a list, tests single ones against radii, rings, rectangles and cones,
 * and looks states up by name. FindCharacter filters by radius and validity before it chooses by
 * mode. FindOpponentToLock scores the valid characters within reach and inside the cone, and the
 * lowest score wins.
 */
#include "characters/entity/target_queries.hpp"

#include "characters/fighter/fightable_character.hpp"
#include "engine/core/math/random.hpp"
#include "foundation/collections/scratch_list.hpp"
#include "foundation/settings/game_global_settings.hpp"
#include "foundation/util/math_helper.hpp"

namespace quillmoor::UtilEx {
namespace {

float DistanceTo(const FightableCharacter& character, Vector3 point) {
  return Distance(character.GetTransform().GetPosition(), point);
}

bool IsInCone(const Transform& self, const Transform& apex, Vector3 axis, float cosAngle) {
  const Vector3 offset = self.GetPosition() - apex.GetPosition();
  // At the apex itself the offset has no direction, so the answer there is false. A cosAngle of
  // 0.5 admits anything up to 60 degrees to either side of the axis.
  return offset != Vector3::zero && Dot(offset.Normalized(), axis) >= cosAngle;
}

}  // namespace

Ref<FightableCharacter> FindCharacter(std::span<const Ref<FightableCharacter>> characters, Vector3 center, float radius,
                                      CharacterFindMode mode) {
  ScratchList<Ref<FightableCharacter>> availableCharacters;
  Ref<FightableCharacter> best;
  float bestDistance = 0.0f;
  for (const Ref<FightableCharacter>& character : characters) {
    if (!IsCharacterInRadius(character, center, radius) || !character->IsValid()) continue;
    availableCharacters.push_back(character);
    const float distance = DistanceTo(*character, center);
    if (!best || (mode == CharacterFindMode::Closest ? distance <= bestDistance : distance >= bestDistance)) {
      best = character;
      bestDistance = distance;
    }
  }
  const auto count = static_cast<int>(availableCharacters.size());
  // In Random mode `best` was tracked as for the farthest, but it is returned only when there is
  // one candidate, or none and it is null.
  return mode == CharacterFindMode::Random && count > 1 ? availableCharacters[Random::Range(0, count)] : best;
}

Ref<FightableCharacter> FindOpponentToLock(std::span<const Ref<FightableCharacter>> characters, Vector3 center,
                                           Vector3 dir, const AutoLockInfo& lockInfo) {
  if (characters.empty() || lockInfo.lockingPreference == LockingPreference::UseDefault) return nullptr;
  const auto& options = GameGlobalSettings::Instance->attackLockingOptions;
  const auto& weight = lockInfo.lockingPreference == LockingPreference::Angle ? options.lockWeightAnglePref
                                                                              : options.lockWeightDistancePref;
  const Vector3 aim = dir == Vector3::zero ? Vector3::forward : dir.Normalized();
  const float coneCos = MathHelper::CosDegree(lockInfo.lockInAngle);

  Ref<FightableCharacter> best;
  float bestScore = std::numeric_limits<float>::max();
  for (const Ref<FightableCharacter>& character : characters) {
    if (!character || !character->IsValid()) continue;
    const Vector3 offset = character->GetTransform().GetPosition() - center;
    // A character exactly at the centre has no direction to judge, so it is taken at once,
    // whatever the others would score.
    if (offset == Vector3::zero) return character;
    const float distance = offset.Magnitude(), cos = Dot(offset / distance, aim);
    if (cos < coneCos || distance > lockInfo.lockInDistance + character->bodyRadius) continue;

    // Runs from 0 straight ahead to 1 at the cone's edge. With a lock-in angle of 120 degrees
    // coneCos is -0.5, so a character directly to the side, at cos 0, gets 1 / 1.5, or about 0.67.
    const float angleTerm = coneCos >= 0.0f ? 0.0f : (1.0f - cos) / (1.0f - coneCos);
    const float score = distance / lockInfo.lockInDistance * weight.distance + angleTerm * weight.angle;
    if (score < bestScore) {
      best = character;
      bestScore = score;
    }
  }
  return best;
}

bool IsCharacterInRadius(Ref<FightableCharacter> cha, Vector3 center, float radius) {
  return cha && DistanceTo(*cha, center) <= radius + cha->bodyRadius;
}

bool IsCharacterInRing(Ref<FightableCharacter> cha, Vector3 center, float min, float max) {
  if (!cha) return false;
  const float distance = DistanceTo(*cha, center);
  // Both the near and the far edge of the body must fit: at distance 5 with a body radius of 1,
  // min may be at most 4 and max must be at least 6.
  return min <= distance - cha->bodyRadius && max >= distance + cha->bodyRadius;
}

bool IsCharacterInRectangle(Ref<FightableCharacter> cha, const Transform& center, Vector2 rect, float threshold) {
  if (!cha) return false;
  const Vector3 offset = center.InverseTransformDirection(cha->GetTransform().GetPosition() - center.GetPosition());
  const float margin = cha->bodyRadius + threshold;
  // With a half size of 2, a body radius of 0.5 and a threshold of 0.1, an offset of up to 2.6
  // along that axis counts as inside.
  return std::abs(offset.x) <= rect.x + margin && std::abs(offset.z) <= rect.y + margin;
}

bool IsInFrontOf(const Transform& self, const Transform& target, float cosAngle) {
  return IsInCone(self, target, target.Forward(), cosAngle);
}

bool IsInBackOf(const Transform& self, const Transform& target, float cosAngle) {
  return IsInCone(self, target, -target.Forward(), cosAngle);
}

Ref<BaseState> FindState(std::span<const Ref<BaseState>> states, std::string_view name) {
  // Empty entries are passed over, and the first of several states with the same name wins.
  const auto found =
      std::ranges::find_if(states, [&](const Ref<BaseState>& state) { return state && state->name == name; });
  return found != states.end() ? *found : nullptr;
}

}  // namespace quillmoor::UtilEx
