#pragma once

#include <cmath>

#include "engine/core/math/vector.hpp"
#include "engine/core/value.hpp"
#include "foundation/prelude.hpp"

/// Reads a state's entry parameters, which may come from a peer: a value that is missing, of another kind or not finite
/// is zero.
namespace quillmoor::EntryParameters {

inline float GetFloat(const JsonObject& param, std::string_view key) {
  const Value& value = param.Get(key);
  const float number = value.IsNumber() ? value.ToFloat() : 0.0f;
  return std::isfinite(number) ? number : 0.0f;
}

inline int GetInt(const JsonObject& param, std::string_view key) {
  const Value& value = param.Get(key);
  return value.IsNumber() && std::isfinite(value.ToDouble()) ? Math::RoundToInt(value.ToDouble()) : 0;
}

inline Vector3 GetVector(const JsonObject& param, std::string_view key) {
  const Vector3 vector = param.Get(key).AsOr<Vector3>();
  return vector.IsFinite() ? vector : Vector3::zero;
}

}  // namespace quillmoor::EntryParameters
