#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor::wire {

/// The push handlers of a client: by route, each under an id that its owner chose. Any thread.
template <class Callback>
class PushHandlers {
 public:
  struct Entry {
    uint32_t id;
    Callback callback;
  };
  /// Never changed, so handlers can be called from it without a lock while they subscribe and unsubscribe.
  using Snapshot = std::shared_ptr<const std::vector<Entry>>;

  /// An id that the route already has is logged, and keeps its old handler.
  void Add(std::string_view route, uint32_t id, Callback callback) {
    if (!callback) return;
    bool added = false;
    FindOrAdd(route)->Edit([&](std::vector<Entry>& entries) {
      added = std::ranges::find(entries, id, &Entry::id) == entries.end();
      if (added) entries.push_back({id, std::move(callback)});
    });
    if (!added) Log::Info("RegistNetEvent:{0} failed, because it's already registed!", route);
  }

  void Remove(std::string_view route, uint32_t id) {
    const auto list = Find(route);
    if (!list) return;
    list->Edit(
        [id](std::vector<Entry>& entries) { std::erase_if(entries, [id](const Entry& e) { return e.id == id; }); });
  }

  /// In the order of subscription. Null for a route that never had a handler.
  Snapshot Of(std::string_view route) const {
    const auto list = Find(route);
    return list ? list->Current() : nullptr;
  }

  /// Takes the routes of `source` in place of its own. The two then share each of those routes' handlers.
  void Adopt(const PushHandlers& source) { Replace(source.Routes()); }
  void Clear() { Replace({}); }

 private:
  class List {
   public:
    Snapshot Current() const {
      const std::scoped_lock lock(mutex_);
      return entries_;
    }

    void Edit(auto change) {
      Snapshot previous;  // Outlives the lock, since a handler's destructor may do anything.
      const std::scoped_lock lock(mutex_);
      auto next = std::make_shared<std::vector<Entry>>(*entries_);
      change(*next);
      previous = std::exchange(entries_, std::move(next));
    }

   private:
    mutable std::mutex mutex_;
    Snapshot entries_ = std::make_shared<std::vector<Entry>>();
  };

  using RouteMap = std::map<std::string, std::shared_ptr<List>, std::less<>>;

  std::shared_ptr<List> Find(std::string_view route) const {
    const std::scoped_lock lock(mutex_);
    const auto found = routes_.find(route);
    return found == routes_.end() ? nullptr : found->second;
  }

  std::shared_ptr<List> FindOrAdd(std::string_view route) {
    const std::scoped_lock lock(mutex_);
    auto& list = routes_[std::string(route)];
    if (!list) list = std::make_shared<List>();
    return list;
  }

  RouteMap Routes() const {
    const std::scoped_lock lock(mutex_);
    return routes_;
  }

  void Replace(RouteMap routes) {
    const std::scoped_lock lock(mutex_);
    routes_.swap(routes);
  }

  mutable std::mutex mutex_;
  RouteMap routes_;
};

}  // namespace quillmoor::wire
