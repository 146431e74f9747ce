#pragma once

#include "foundation/vocabulary/comparison.hpp"

namespace quillmoor {

/// `Compare` for the triggers and filters whose content spells the five relations this way. Any other mode is false.
template <class Mode>
constexpr bool CompareByMode(float measured, Mode mode, float wanted) {
  switch (mode) {
    case Mode::Equal: return Compare(measured, CompareType::Equal, wanted);
    case Mode::LessThan: return Compare(measured, CompareType::Less, wanted);
    case Mode::GreaterThan: return Compare(measured, CompareType::Greater, wanted);
    case Mode::LessThanOrEqual: return Compare(measured, CompareType::LessOrEqual, wanted);
    case Mode::GreaterThanOrEqual: return Compare(measured, CompareType::GreaterOrEqual, wanted);
    default: return false;
  }
}

}  // namespace quillmoor
