/*
 * Runs transfers on one background thread. Callers leave additions and removals under the mutex
 * and wake the thread, which collects them at the top of each round, starts what the limit per
 * server allows, advances the connections and queues the reports for `TakeDelivery`. The transfer
 * map and `startsDue_` are touched by that thread alone, so they need no lock.
 */
#include "engine/io/private/http_worker.hpp"

#include <string_view>
#include <utility>

namespace engine {
namespace {

std::size_t BytesOf(const HttpReport& report) {
  const auto* fragment = std::get_if<HttpFragment>(&report);
  return fragment ? fragment->size() : 0;
}

}  // namespace

HttpWorker::HttpWorker(int maxPerServer) : maxPerServer_(maxPerServer), thread_(&HttpWorker::Run, this) {}

HttpWorker::~HttpWorker() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  Wake();
  thread_.join();
}

void HttpWorker::Add(HttpTransferId id, std::unique_ptr<HttpTransfer> transfer) {
  {
    const std::lock_guard lock(mutex_);
    added_.emplace(id, std::move(transfer));
  }
  Wake();
}

void HttpWorker::Drop(HttpTransferId id) {
  {
    const std::lock_guard lock(mutex_);
    dropped_.push_back(id);
  }
  Wake();
}

void HttpWorker::SetMaxPerServer(int limit) { maxPerServer_ = limit; }

std::size_t HttpWorker::WaitingDeliveries() {
  const std::lock_guard lock(mutex_);
  return deliveries_.size();
}

std::optional<HttpWorker::Delivery> HttpWorker::TakeDelivery() {
  const std::lock_guard lock(mutex_);
  if (deliveries_.empty()) return std::nullopt;
  Delivery delivery = std::move(deliveries_.front());
  deliveries_.pop_front();
  // Making room can end the pause in `TakeOrders`, which sleeps on `changed_` while the backlog is
  // full.
  backlog_ -= BytesOf(delivery.report);
  changed_.notify_one();
  return delivery;
}

void HttpWorker::Wake() {
  // The thread sleeps either on `changed_` or inside the connections, and the caller cannot tell
  // which, so both are woken.
  changed_.notify_one();
  connections_.Wake();
}

void HttpWorker::Run() {
  while (TakeOrders()) {
    if (std::exchange(startsDue_, false)) StartWaitingTransfers();
    connections_.Advance();
    for (const auto& [id, transfer] : transfers_) transfer->CheckTimeouts();
    HandOverReports();
    if (!startsDue_) connections_.Wait();
  }
}

/// Sleeps while there is nothing to transfer, or no room for what would arrive. False when it is time to stop.
bool HttpWorker::TakeOrders() {
  std::unique_lock lock(mutex_);
  const bool heldUp = backlog_ >= kMaxBacklog;
  changed_.wait(lock, [this] {
    const bool hasWork = !transfers_.empty() || !added_.empty();
    return stopping_ || (hasWork && backlog_ < kMaxBacklog);
  });
  if (stopping_) return false;

  startsDue_ = startsDue_ || !added_.empty() || !dropped_.empty();
  transfers_.merge(added_);
  const std::vector<HttpTransferId> dropped = std::exchange(dropped_, {});
  lock.unlock();

  // Erasing after the merge also catches a transfer that was added and dropped within the same
  // round.
  for (const HttpTransferId id : dropped) transfers_.erase(id);
  if (heldUp) {
    for (const auto& [id, transfer] : transfers_) transfer->Touch();
  }
  return true;
}

void HttpWorker::StartWaitingTransfers() {
  std::map<std::string_view, int> running;
  // Running transfers are counted first, since one with a higher id may already hold a place.
  for (const auto& [id, transfer] : transfers_) running[transfer->server()] += transfer->running();

  for (const auto& [id, transfer] : transfers_) {
    int& count = running[transfer->server()];
    // With a limit of 2 and three idle transfers to one server, two start and the third waits for
    // a later round.
    if (transfer->running() || count >= maxPerServer_) continue;
    transfer->Start(connections_);
    ++count;
  }
}

void HttpWorker::HandOverReports() {
  {
    const std::lock_guard lock(mutex_);
    for (const auto& [id, transfer] : transfers_) {
      for (HttpReport& report : transfer->TakeReports()) {
        backlog_ += BytesOf(report);
        deliveries_.push_back({id, std::move(report)});
      }
    }
  }
  // Reports were taken above, so a finished transfer loses none. Its place is free, and `Run`
  // skips the wait to fill it.
  if (std::erase_if(transfers_, [](const auto& entry) { return entry.second->done(); }) > 0) startsDue_ = true;
}

}  // namespace engine
