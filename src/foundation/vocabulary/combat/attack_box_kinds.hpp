#pragma once

#include "engine/core/types/enum.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

enum class AttackBoxType { Box, Sphere };
ENGINE_ENUM(AttackBoxType, Box, Sphere)

/// Each member names the physics layer that the box is put on.
enum class AttackBoxLayer { AttackBox, AttackBoxGPE };
ENGINE_ENUM(AttackBoxLayer, AttackBox, AttackBoxGPE)

/// When an attack shakes the camera. UseGlobal defers to the camera options of GameGlobalSettings.
enum class CameraShakeMode { None, ShakeOnStart, ShakeOnSuccess, UseGlobal, ShakeOnHitBlock };
ENGINE_ENUM(CameraShakeMode, None, ShakeOnStart, ShakeOnSuccess, UseGlobal, ShakeOnHitBlock)

/// When an attack blurs the picture.
enum class MotionBlurMode { None, BlurOnStart, BlurOnSuccess };
ENGINE_ENUM(MotionBlurMode, None, BlurOnStart, BlurOnSuccess)

/// Where the direction of a knock-back comes from.
enum class FlinchDirMode { AttackerAsCenter, AttackBoxAsCenter, SameDirAsAttackBox };
ENGINE_ENUM(FlinchDirMode, AttackerAsCenter, AttackBoxAsCenter, SameDirAsAttackBox)

/// What a colliding attacker reacts to. Each member names a physics layer.
enum class CollisionMask {
  Player = 1,
  Monster = 2,
  GPE = 4,
  GPEBreakable = 8,
  Ground = 16,
  Scene = 32,
  Puppet = 64,
  Float = 128,
};
ENGINE_ENUM(CollisionMask, Player, Monster, GPE, GPEBreakable, Ground, Scene, Puppet, Float)
ENGINE_FLAGS(CollisionMask)

/// Who receives a buff that an attack state applies at one of its frames.
enum class AttackBuffTarget { Self, Owner, AIAttackTarget };
ENGINE_ENUM(AttackBuffTarget, Self, Owner, AIAttackTarget)

/// How a character picks its facing just before an attack.
enum class PreAttackDirMode { None, Fixed, Auto };
ENGINE_ENUM(PreAttackDirMode, None, Fixed, Auto)

/// Whom the reaction to a parry affects.
enum class ParryTarget { Attacker, Self, Both };
ENGINE_ENUM(ParryTarget, Attacker, Self, Both)

/// The kind of hit for which a status effect is shown as the cause of the damage.
enum class DamageStatus { None, Crit, Back };
ENGINE_ENUM(DamageStatus, None, Crit, Back)

}  // namespace quillmoor
