#pragma once

#include <span>

#include "engine/core/math/vector.hpp"
#include "engine/core/ref.hpp"
#include "foundation/vocabulary/combat/targeting.hpp"

namespace engine {
class Transform;
}

namespace quillmoor {
class BaseState;
class FightableCharacter;
}  // namespace quillmoor

/// Picks among characters and tests them against shapes. A character's body counts, and none is inside nothing.
namespace quillmoor::UtilEx {

/// Among the valid characters within the radius. Of two that are equally near or far, the later one.
Ref<FightableCharacter> FindCharacter(std::span<const Ref<FightableCharacter>> characters, Vector3 center, float radius,
                                      CharacterFindMode mode);

/// The best target of an attack along `dir`, by distance and, in a cone wider than a half space, by angle.
/// Of two with the same score, the earlier one.
Ref<FightableCharacter> FindOpponentToLock(std::span<const Ref<FightableCharacter>> characters, Vector3 center,
                                           Vector3 dir, const AutoLockInfo& lockInfo);

bool IsCharacterInRadius(Ref<FightableCharacter> cha, Vector3 center, float radius);
/// With its whole body.
bool IsCharacterInRing(Ref<FightableCharacter> cha, Vector3 center, float min, float max);
/// `rect` holds the half sizes along the centre's own x and z; height is ignored.
bool IsCharacterInRectangle(Ref<FightableCharacter> cha, const Transform& center, Vector2 rect, float threshold);

/// Whether `self` stands in the cone before, or behind, `target`.
bool IsInFrontOf(const Transform& self, const Transform& target, float cosAngle);
bool IsInBackOf(const Transform& self, const Transform& target, float cosAngle);

Ref<BaseState> FindState(std::span<const Ref<BaseState>> states, std::string_view name);

}  // namespace quillmoor::UtilEx
