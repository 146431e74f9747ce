#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>

namespace engine {

/// Thrown on going through an empty or dead reference, or calling an empty delegate.
class NullReference : public std::logic_error {
 public:
  NullReference() : std::logic_error("Null reference: the object is missing or has been destroyed") {}
  using std::logic_error::logic_error;
};

[[noreturn]] void ThrowNullReference();

class Tracked;

namespace detail {

struct Slot {
  Tracked* target;
  std::uint32_t id;     ///< 0 while the slot is free.
  std::uint32_t holds;  ///< Counted references to the target. Links the free list while the slot is free.
};

/// Slot 0 is never handed out, so an empty handle needs no test of its own.
extern constinit Slot* slots;

}  // namespace detail

/// The untyped core of `Ref`: a place in the slot table, and the id that its target had there. Ids are never reused.
struct Handle {
  std::uint32_t slot = 0;
  std::uint32_t id = 0;

  /// Null when the handle is empty or its target is gone.
  Tracked* Target() const {
    const detail::Slot& entry = detail::slots[slot];
    return entry.id == id ? entry.target : nullptr;
  }

  bool operator==(const Handle&) const = default;
};

/// Base of everything that a `Ref`, a `Delegate` or `Guarded` can hold weakly: all engine objects, and any plain class
/// or record that derives from it. A copy or a moved-to value is a new target. Main thread only.
class Tracked {
 public:
  Handle GetHandle() const {
    if (handle_.id == 0) Track();
    return handle_;
  }

 protected:
  Tracked() = default;
  Tracked(const Tracked&) noexcept {}
  Tracked& operator=(const Tracked&) noexcept { return *this; }
  ~Tracked() { ExpireReferences(); }

  /// Makes every reference dead ahead of the destructor, including those taken later.
  void ExpireReferences();
  /// Makes the references taken so far dead and allows new ones: for a pooled record going back to its pool.
  void RenewIdentity() {
    ExpireReferences();
    handle_ = {};
  }

 private:
  void Track() const;

  mutable Handle handle_;
};

namespace detail {

template <class T>
void AcceptPointer(T*);

/// Expression SFINAE rather than a trait, whose answer for a still incomplete class would be remembered.
template <class From, class To>
using IfConvertible = decltype(AcceptPointer<To>(static_cast<From*>(nullptr)));

}  // namespace detail

/// A weak reference. It is false once its target is destroyed, and going through it then throws `NullReference`.
/// `T` may be incomplete where the reference is only stored, and may be an interface that an engine object implements.
///
/// Two references are equal when they were taken from the same target, dead or alive. Comparing with `nullptr` asks
/// whether there is a living target.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  explicit Ref(Handle handle) : handle_(handle) {}

  template <class U, class = detail::IfConvertible<U, T>>
  Ref(U* target) : handle_(target ? HandleOf(*target) : Handle{}) {}
  template <class U, class = detail::IfConvertible<U, T>>
  Ref(U& target) : handle_(HandleOf(target)) {}
  template <class U, class = detail::IfConvertible<U, T>>
  Ref(const Ref<U>& other) : handle_(other.GetHandle()) {}

  /// Null when empty or dead. The pointer is good for the rest of the call; never store it.
  T* Get() const {
    Tracked* target = handle_.Target();
    if constexpr (std::is_base_of_v<Tracked, T>) {
      return static_cast<T*>(target);
    } else {
      return CrossCast<T>(target);
    }
  }

  T& operator*() const { return *operator->(); }
  T* operator->() const {
    T* target = Get();
    if (!target) ThrowNullReference();
    return target;
  }

  explicit operator bool() const { return handle_.Target() != nullptr; }

  /// The target's instance id, also after it is gone; 0 for an empty reference.
  std::uint32_t Id() const { return handle_.id; }
  Handle GetHandle() const { return handle_; }

  bool operator==(std::nullptr_t) const { return !*this; }
  template <class U>
  bool operator==(const Ref<U>& other) const {
    return handle_ == other.GetHandle();
  }
  template <class U>
  bool operator==(const U* other) const {
    return other ? handle_ == HandleOf(*other) : !*this;
  }

 private:
  template <class U>
  static Handle HandleOf(const U& target) {
    if constexpr (std::is_base_of_v<Tracked, U>) {
      return target.GetHandle();
    } else {
      return dynamic_cast<const Tracked&>(target).GetHandle();
    }
  }

  /// Only engine objects are referred to through an interface. Defined with `Object`.
  template <class Interface>
  static Interface* CrossCast(Tracked* target);

  Handle handle_;
};

template <class T>
Ref(T*) -> Ref<T>;

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
  std::size_t operator()(const engine::Ref<T>& ref) const noexcept { return ref.Id(); }
};
