#pragma once

#include <array>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>

#include "engine/core/delegate.hpp"
#include "foundation/events/event_argument.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// A listener of the Messenger. Its parameters may be numbers, texts, records, `Ref<T>`, `T*`, or `Value` for anything.
template <class... Args>
using Callback = Delegate<void(Args...)>;

/// The process-wide event bus between the parts of the game and the scripts. Main thread only.
///
///     Messenger::AddListener(MessengerEvents::ON_START_TIP, this, &Room::OnStartTip);
///     Messenger::Broadcast(MessengerEvents::ON_START_TIP, tipID, true);
///
/// An event's first listener fixes its number of arguments, 0 to 3. Their types are checked at each listener, strictly:
/// an int is neither a float nor a double. A raise calls, in order, the listeners that the event had when it began,
/// except those whose receiver is gone. An exception reaches the sender and skips the later listeners.
class Messenger {
 public:
  /// A listener was added or removed with another number of arguments than the event has.
  class ListenerException : public std::logic_error {
   public:
    using logic_error::logic_error;
  };

  /// An event was raised with another number of arguments than its listeners take.
  class BroadcastException : public std::logic_error {
   public:
    using logic_error::logic_error;
  };

  template <class... Args>
  static void AddListener(std::string_view eventType, Callback<Args...> handler) {
    Add(eventType, MakeListener(std::move(handler)));
  }
  static void AddListener(std::string_view eventType, Callback<> handler);

  template <class Receiver, class Class, class... Args>
  static void AddListener(std::string_view eventType, Receiver* receiver, void (Class::*method)(Args...)) {
    AddListener(eventType, Callback<Args...>(receiver, method));
  }

  /// Takes a handler equal to the one that was added: the same receiver and method, or a copy of the same Callback.
  template <class... Args>
  static void RemoveListener(std::string_view eventType, Callback<Args...> handler) {
    Remove(eventType, MakeListener(std::move(handler)));
  }
  static void RemoveListener(std::string_view eventType, Callback<> handler);

  template <class Receiver, class Class, class... Args>
  static void RemoveListener(std::string_view eventType, Receiver* receiver, void (Class::*method)(Args...)) {
    RemoveListener(eventType, Callback<Args...>(receiver, method));
  }

  /// Does nothing when nobody listens. Allocates nothing for listeners that declare the types passed here.
  template <class... Args>
  static void Broadcast(std::string_view eventType, const Args&... args) {
    static_assert(sizeof...(Args) <= kMaxArguments);
    Raise(eventType, std::array<EventArgument, sizeof...(Args)>{EventArgument(args)...});
  }

  /// Lets the event's listeners survive Cleanup.
  static void MarkAsPermanent(std::string eventType);

  /// Drops every event that is not permanent.
  static void Cleanup();

  static void PrintEventTable();

 private:
  static constexpr std::size_t kMaxArguments = 3;

  /// Lets listeners of different types share an event: it takes the raw arguments and calls the typed handler.
  template <class... Args>
  struct Bridge {
    Callback<Args...> handler;

    void operator()(const EventArgument* arguments) const { Call(arguments, std::index_sequence_for<Args...>()); }
    bool operator==(const Bridge&) const = default;
    bool IsExpired() const { return handler.IsExpired(); }

    template <std::size_t... I>
    void Call([[maybe_unused]] const EventArgument* arguments, std::index_sequence<I...>) const {
      handler(ReceivedArgument<std::remove_cvref_t<Args>>(arguments[I]).Get()...);
    }
  };

  struct Listener {
    Delegate<void(const EventArgument*)> bridge;
    std::span<const std::type_info* const> parameters;
  };

  template <class... Args>
  static Listener MakeListener(Callback<Args...> handler) {
    static_assert(sizeof...(Args) <= kMaxArguments);
    static constexpr std::array<const std::type_info*, sizeof...(Args)> parameters{&typeid(Args)...};
    return {Bridge<Args...>{std::move(handler)}, parameters};
  }

  static void Add(std::string_view eventType, Listener listener);
  static void Remove(std::string_view eventType, const Listener& listener);
  static void Raise(std::string_view eventType, std::span<const EventArgument> arguments);
};

}  // namespace quillmoor
