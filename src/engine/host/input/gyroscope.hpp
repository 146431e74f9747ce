#pragma once

#include "engine/core/math/vector.hpp"

namespace engine {

/// The device's rotation sensor. A desktop has none, so it reads zero unless a test or a host reports a rate.
class Gyroscope {
 public:
  /// Radians a second about the device's axes, less the sensor's bias. Zero while the sensor is off.
  static Vector3 RotationRate() { return enabled ? rate_ : Vector3::zero; }
  static void SendRotationRate(Vector3 rate) { rate_ = rate; }

  static inline bool enabled = false;

 private:
  static inline Vector3 rate_;
};

}  // namespace engine
