#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

/// The names of the 32 layers. Until settings name more, there are "Default" (0) and "UI" (5).
class Layers {
 public:
  static constexpr int kCount = 32;

  /// -1 for an unknown name.
  static int Find(std::string_view name);
  /// Empty for an unnamed layer or an index out of range.
  static const std::string& NameOf(int layer);
  static void SetName(int layer, std::string name);
};

/// A set of layers, one bit each. It converts to and from `int`, as game code combines masks with plain operators.
struct LayerMask {
  std::int32_t bits = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(std::int32_t bits) : bits(bits) {}
  constexpr operator std::int32_t() const { return bits; }

  static constexpr LayerMask All() { return -1; }
  /// Empty for a layer out of range, such as -1.
  static constexpr LayerMask Of(int layer) {
    return layer >= 0 && layer < Layers::kCount ? static_cast<std::int32_t>(1u << layer) : 0;
  }
  /// Unknown names add nothing.
  static LayerMask Named(std::initializer_list<std::string_view> names);

  constexpr bool Contains(int layer) const { return (bits & Of(layer).bits) != 0; }
};

}  // namespace engine
