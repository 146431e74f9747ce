#pragma once

#include "engine/core/math/vector.hpp"
#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// Spins the object about its own axes.
class Rotate : public Component {
 public:
  void Tick() override;

  Vector3 axis;
  float rate = 0.0f;  ///< Degrees a second, for each unit of `axis`.
};

/// Makes a flame flicker: each frame it gets a random size and a random roll.
class FireEffect : public Component {
 public:
  void Tick() override;

  float localScaleRandomMin = 0.2f;
  float localScaleRandomMax = 1.5f;
  float localEulerAnglesRandomMin = 0.0f;
  float localEulerAnglesRandomMax = 120.0f;
};

/// A milder `FireEffect`, without settings.
class Scale_rotation : public Component {
 public:
  void Tick() override;
};

/// Sets the speed of all clips of the object's clip player, once.
class animationshudu : public Component {
 public:
  void FirstTick() override;

  float m_speed = 1.0f;
};

}  // namespace quillmoor
