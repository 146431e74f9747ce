#pragma once

#include <optional>
#include <type_traits>

#include "engine/core/value.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// One argument of a raise, borrowed from the sender. It becomes a Value only for a listener that declares another
/// type, so texts and records reach native listeners without a copy.
class EventArgument {
 public:
  template <class T>
  explicit EventArgument(const T& value) : address_(&value), type_(&kType<T>) {}

  /// Null unless the sender passed exactly a T.
  template <class T>
  const T* GetIf() const {
    return type_ == &kType<T> ? static_cast<const T*>(address_) : nullptr;
  }

  Value ToValue() const { return type_->toValue(address_); }

 private:
  struct Type {
    Value (*toValue)(const void* address);
  };

  template <class T>
  static inline constinit Type kType = {[](const void* address) { return Value(*static_cast<const T*>(address)); }};

  const void* address_;
  const Type* type_;
};

/// An argument as the T that a listener declares, by the strict cast of Value. Good for as long as it lives.
template <class T>
class ReceivedArgument {
 public:
  explicit ReceivedArgument(const EventArgument& argument) : value_(argument.GetIf<T>()) {
    if (!value_) value_ = &converted_.emplace(untyped_.emplace(argument.ToValue()).template As<T>());
  }
  ReceivedArgument(const ReceivedArgument&) = delete;

  const T& Get() const { return *value_; }

 private:
  const T* value_;
  std::optional<Value> untyped_;  ///< Kept because a converted string_view points into it.
  std::optional<T> converted_;
};

}  // namespace quillmoor
