#pragma once

#include <memory>
#include <vector>

#include "engine/core/delegate.hpp"

namespace engine {

/// A list of handlers. Raising calls, in subscription order, the handlers that the list had when the raise began, so a
/// handler may subscribe, unsubscribe or destroy the event's owner. It skips destroyed receivers and allocates nothing.
/// An exception reaches the raiser and skips the later handlers. A copy is an independent list.
template <class... Args>
class Event {
 public:
  using Handler = Delegate<void(Args...)>;

  /// Appends the handler, also when it is there already. An empty one is ignored.
  void operator+=(Handler handler) {
    if (handler) Writable().push_back(std::move(handler));
  }

  /// Removes the last handler equal to this one, if there is one.
  void operator-=(const Handler& handler) {
    for (std::size_t i = Size(); i-- > 0;) {
      if ((*handlers_)[i] != handler) continue;
      if (handlers_.use_count() > 1) handlers_ = std::make_shared<List>(*handlers_);
      handlers_->erase(handlers_->begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }

  void operator()(Args... args) const {
    if (Size() == 0) return;
    const std::shared_ptr<const List> snapshot = handlers_;
    for (const Handler& handler : *snapshot) handler(args...);
  }

  bool Contains(const Handler& handler) const {
    for (std::size_t i = 0; i < Size(); ++i) {
      if ((*handlers_)[i] == handler) return true;
    }
    return false;
  }

  const Handler& operator[](std::size_t index) const { return (*handlers_)[index]; }

  void Clear() { handlers_.reset(); }
  std::size_t Size() const { return handlers_ ? handlers_->size() : 0; }
  explicit operator bool() const { return Size() > 0; }

 private:
  using List = std::vector<Handler>;

  /// The list, copied first if a raise or another event shares it, and rid of handlers whose receiver is gone.
  List& Writable() {
    if (!handlers_) {
      handlers_ = std::make_shared<List>();
    } else if (handlers_.use_count() > 1) {
      handlers_ = std::make_shared<List>(*handlers_);
    }
    std::erase_if(*handlers_, [](const Handler& handler) { return handler.IsExpired(); });
    return *handlers_;
  }

  std::shared_ptr<List> handlers_;
};

}  // namespace engine
