#pragma once

#include "engine/core/types/enum.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// How a measured value, on the left, must relate to a designer's value.
enum class CompareType { Equal, Less, LessOrEqual, Greater, GreaterOrEqual };
ENGINE_ENUM(CompareType, Equal, Less, LessOrEqual, Greater, GreaterOrEqual)

template <class T>
constexpr bool Compare(T measured, CompareType type, std::type_identity_t<T> wanted) {
  switch (type) {
    case CompareType::Equal: return measured == wanted;
    case CompareType::Less: return measured < wanted;
    case CompareType::LessOrEqual: return measured <= wanted;
    case CompareType::Greater: return measured > wanted;
    case CompareType::GreaterOrEqual: return measured >= wanted;
  }
  return false;
}

}  // namespace quillmoor
