/*
 * Converts vectors between the engine and Bullet, component by component, with no change of axes
 * or scale.
 */
#pragma once

#include <LinearMath/btVector3.h>

#include "engine/core/math/vector.hpp"

namespace engine::collision {

inline btVector3 ToBullet(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

}  // namespace engine::collision
