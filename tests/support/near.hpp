/*
 * Compares two points by the straight distance between them, not axis by axis, and prints the
 * actual one on failure.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/core/math/vector.hpp"

namespace engine {

/// `EXPECT_TRUE(Near(position, {1, 0, 2}))`
inline testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
  if (Distance(actual, expected) <= tolerance) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "got " << actual.x << ", " << actual.y << ", " << actual.z;
}

}  // namespace engine
