#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

/// The members of an enumeration by name, for content, scripts and log lines.
class EnumInfo {
 public:
  struct Member {
    std::string_view name;
    std::int64_t value;
  };

  /// `names` is the comma-separated list of the members that have the `values`.
  template <class E>
  EnumInfo(std::string_view typeName, std::string_view names, std::initializer_list<E> values) : name(typeName) {
    for (const E value : values) AddMember(names, static_cast<std::int64_t>(value));
  }

  /// The value of a member, or of several joined by '|' or ','.
  std::optional<std::int64_t> Parse(std::string_view text) const;

  /// The name of the first member with this value, or the number when there is none.
  std::string NameOf(std::int64_t value) const;

  std::string_view name;
  std::vector<Member> members;

 private:
  void AddMember(std::string_view& names, std::int64_t value);
};

template <class E>
concept DescribedEnum = std::is_enum_v<E> && requires(E value) { DescribeEnum(value); };

template <class E>
const EnumInfo& EnumInfoOf() {
  return DescribeEnum(E{});
}

template <class E>
std::string EnumName(E value) {
  return EnumInfoOf<E>().NameOf(static_cast<std::int64_t>(value));
}

template <class E>
std::optional<E> ParseEnum(std::string_view text) {
  const auto value = EnumInfoOf<E>().Parse(text);
  return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}

template <class E>
constexpr std::underlying_type_t<E> ToUnderlying(E value) {
  return static_cast<std::underlying_type_t<E>>(value);
}

/// True when `flags` has at least one bit of `mask`.
template <class E>
constexpr bool HasAny(E flags, E mask) {
  return (ToUnderlying(flags) & ToUnderlying(mask)) != 0;
}

template <class E>
constexpr bool HasAll(E flags, E mask) {
  return (ToUnderlying(flags) & ToUnderlying(mask)) == ToUnderlying(mask);
}

}  // namespace engine

/// Names the members of an enumeration: `ENGINE_ENUM(Door::State, Open, Closed)`. It goes in the header, after the
/// enumeration (or the class around it), in the same namespace.
#define ENGINE_ENUM(Type, ...)                                                                  \
  [[maybe_unused]] inline const ::engine::EnumInfo& DescribeEnum(Type) {                        \
    using enum Type;                                                                            \
    static const auto& described = *new ::engine::EnumInfo(#Type, #__VA_ARGS__, {__VA_ARGS__}); \
    return described;                                                                           \
  }

/// Gives an enumeration of bits its operators. Placed like `ENGINE_ENUM`.
#define ENGINE_FLAGS(Type)                                                                                    \
  [[maybe_unused]] constexpr Type operator|(Type a, Type b) {                                                 \
    return static_cast<Type>(::engine::ToUnderlying(a) | ::engine::ToUnderlying(b));                          \
  }                                                                                                           \
  [[maybe_unused]] constexpr Type operator&(Type a, Type b) {                                                 \
    return static_cast<Type>(::engine::ToUnderlying(a) & ::engine::ToUnderlying(b));                          \
  }                                                                                                           \
  [[maybe_unused]] constexpr Type operator^(Type a, Type b) {                                                 \
    return static_cast<Type>(::engine::ToUnderlying(a) ^ ::engine::ToUnderlying(b));                          \
  }                                                                                                           \
  [[maybe_unused]] constexpr Type operator~(Type a) { return static_cast<Type>(~::engine::ToUnderlying(a)); } \
  [[maybe_unused]] constexpr Type& operator|=(Type& a, Type b) { return a = a | b; }                          \
  [[maybe_unused]] constexpr Type& operator&=(Type& a, Type b) { return a = a & b; }                          \
  [[maybe_unused]] constexpr Type& operator^=(Type& a, Type b) { return a = a ^ b; }
