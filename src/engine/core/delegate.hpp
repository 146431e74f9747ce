#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

#include "engine/core/ref.hpp"

namespace engine {

/// A callable that does nothing, and gives the neutral value, once its owner is gone. Made by `Guarded`.
template <class Owner, class F>
struct GuardedCall {
  Owner owner;
  mutable F function;

  bool IsExpired() const {
    if constexpr (std::is_same_v<Owner, Handle>) {
      return !owner.Target();
    } else {
      return owner.expired();
    }
  }

  template <class... Args>
  std::invoke_result_t<F&, Args...> operator()(Args&&... args) const {
    using Result = std::invoke_result_t<F&, Args...>;
    if constexpr (std::is_same_v<Owner, Handle>) {
      return IsExpired() ? Result() : function(std::forward<Args>(args)...);
    } else {
      const auto keepAlive = owner.lock();
      return keepAlive ? function(std::forward<Args>(args)...) : Result();
    }
  }
};

/// Binds a callback that can arrive late to its owner: `Load(name, Guarded(this, [this](auto asset) { ... }))`.
template <class F>
GuardedCall<Handle, F> Guarded(const Tracked* owner, F function) {
  return {owner->GetHandle(), std::move(function)};
}

template <class T, class F>
GuardedCall<Handle, F> Guarded(const Ref<T>& owner, F function) {
  return {owner.GetHandle(), std::move(function)};
}

/// For an owner that is shared rather than tracked; this form may be called on any thread.
template <class F>
GuardedCall<std::weak_ptr<const void>, F> Guarded(std::weak_ptr<const void> owner, F function) {
  return {std::move(owner), std::move(function)};
}

namespace detail {

template <class Class, class Method>
struct BoundMethod {
  Class* receiver;
  Method method;
  Handle guard;  ///< Empty for a receiver that is not tracked, which must then outlive the delegate.

  bool IsExpired() const { return guard.id != 0 && !guard.Target(); }
  bool operator==(const BoundMethod&) const = default;

  template <class... Args>
  std::invoke_result_t<Method, Class*, Args...> operator()(Args&&... args) const {
    return (receiver->*method)(std::forward<Args>(args)...);
  }
};

/// What a delegate does with its callable apart from calling it.
struct CallableOps {
  void (*copy)(void* to, const void* from);  ///< These three are null where copying the bytes is enough.
  void (*relocate)(void* to, void* from);
  void (*destroy)(void* storage);
  bool (*equal)(const void* a, const void* b);  ///< Null where identity is the serial number.
  bool (*expired)(const void* storage);         ///< Null where there is no weak receiver.
};

/// The part of `Delegate` that does not depend on the signature.
class DelegateBase {
 public:
  explicit operator bool() const { return ops_ != nullptr; }

  /// True when the receiver or the guarding owner has been destroyed.
  bool IsExpired() const { return ops_ && ops_->expired && ops_->expired(storage_); }

  /// The callable inside, if it is an `F`.
  template <class F>
  const F* Target() const {
    return ops_ == &kOps<F> ? &Stored<F>(storage_) : nullptr;
  }

 protected:
  /// Room for 48 bytes of captures and their guard.
  static constexpr std::size_t kInlineSize = 56;

  DelegateBase() = default;
  DelegateBase(const DelegateBase& other);
  DelegateBase(DelegateBase&& other) noexcept;
  DelegateBase& operator=(const DelegateBase& other);
  DelegateBase& operator=(DelegateBase&& other) noexcept;
  ~DelegateBase();

  bool Equals(const DelegateBase& other) const;
  static std::uint64_t NextSerial();

  template <class F>
  static constexpr bool kInline = sizeof(F) <= kInlineSize && alignof(F) <= alignof(void*);

  template <class F>
  static F& Stored(const void* storage) {
    void* place = const_cast<void*>(storage);
    if constexpr (kInline<F>) {
      return *static_cast<F*>(place);
    } else {
      return **static_cast<F**>(place);
    }
  }

  template <class F, class Source>
  static void Construct(void* storage, Source&& source) {
    if constexpr (kInline<F>) {
      new (storage) F(std::forward<Source>(source));
    } else {
      *static_cast<F**>(storage) = new F(std::forward<Source>(source));
    }
  }

  template <class F>
  static constexpr CallableOps MakeOps() {
    CallableOps ops{};
    if constexpr (!kInline<F> || !std::is_trivially_copyable_v<F>) {
      ops.copy = [](void* to, const void* from) { Construct<F>(to, std::as_const(Stored<F>(from))); };
      if constexpr (kInline<F>) {
        ops.destroy = [](void* storage) { Stored<F>(storage).~F(); };
        ops.relocate = [](void* to, void* from) {
          new (to) F(std::move(Stored<F>(from)));
          Stored<F>(from).~F();
        };
      } else {
        ops.destroy = [](void* storage) { delete &Stored<F>(storage); };
      }
    }
    if constexpr (requires(const F& f) { f == f; }) {
      ops.equal = [](const void* a, const void* b) -> bool { return Stored<F>(a) == Stored<F>(b); };
    }
    if constexpr (requires(const F& f) { f.IsExpired(); }) {
      ops.expired = [](const void* storage) { return Stored<F>(storage).IsExpired(); };
    }
    return ops;
  }

  template <class F>
  static constexpr CallableOps kOps = MakeOps<F>();

  const CallableOps* ops_ = nullptr;
  void (*invoke_)() = nullptr;
  std::uint64_t serial_ = 0;
  alignas(void*) std::byte storage_[kInlineSize];

 private:
  void TakeFrom(DelegateBase& other) noexcept;
};

}  // namespace detail

template <class Signature>
class Delegate;

/// A callable with an identity and, where it has a receiver, a weak hold on it.
///
///     finished += {this, &Door::Open};   // equal to any other {this, &Door::Open}, so it can be removed the same way
///     Delegate<void(int)> late = Guarded(this, [this](int count) { ... });   // equal to its own copies
///
/// Calling an empty delegate throws `NullReference`. Calling one whose receiver is gone gives the neutral value.
/// Captures of up to 48 bytes are stored inline. Move or copy a stored delegate out before calling it.
template <class R, class... Args>
class Delegate<R(Args...)> : public detail::DelegateBase {
 public:
  Delegate() = default;
  Delegate(std::nullptr_t) {}

  template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Delegate> && std::is_invocable_r_v<R, std::decay_t<F>&, Args...>)
  Delegate(F&& function) {
    if constexpr (std::is_base_of_v<DelegateBase, std::decay_t<F>> || std::is_pointer_v<std::remove_cvref_t<F>>) {
      if (!function) return;
    }
    Store<std::decay_t<F>>(std::forward<F>(function));
  }

  template <class Receiver, class Class, class Method>
    requires std::is_invocable_r_v<R, Method Class::*, Class*, Args...>
  Delegate(Receiver* receiver, Method Class::* method) {
    using Bound = detail::BoundMethod<Class, Method Class::*>;
    Bound bound{const_cast<std::remove_const_t<Receiver>*>(receiver), method, {}};
    if constexpr (std::is_base_of_v<Tracked, Receiver>) bound.guard = receiver->GetHandle();
    Store<Bound>(bound);
  }

  template <class Receiver, class Class, class Method>
    requires std::is_invocable_r_v<R, Method Class::*, Class*, Args...>
  Delegate(const Ref<Receiver>& receiver, Method Class::* method) : Delegate(&*receiver, method) {}

  R operator()(Args... args) const {
    if (!ops_) ThrowNullReference();
    return reinterpret_cast<Invoker>(invoke_)(storage_, std::forward<Args>(args)...);
  }

  bool operator==(const Delegate& other) const { return Equals(other); }

 private:
  using Invoker = R (*)(const void*, Args&&...);

  template <class F>
  static R Invoke(const void* storage, Args&&... args) {
    F& function = Stored<F>(storage);
    if constexpr (requires { function.IsExpired(); }) {
      if (function.IsExpired()) {
        if constexpr (std::is_void_v<R> || std::is_default_constructible_v<R>) return R();
        ThrowNullReference();
      }
    }
    return static_cast<R>(function(std::forward<Args>(args)...));
  }

  template <class F, class Source>
  void Store(Source&& source) {
    Construct<F>(storage_, std::forward<Source>(source));
    ops_ = &kOps<F>;
    invoke_ = reinterpret_cast<void (*)()>(&Invoke<F>);
    if (!ops_->equal) serial_ = NextSerial();
  }
};

}  // namespace engine
