#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/io/private/http_transfer.hpp"

namespace engine {

/// The thread behind `HttpClient`. It takes orders and leaves reports; it never sees a handler.
class HttpWorker {
 public:
  struct Delivery {
    HttpTransferId id;
    HttpReport report;
  };

  explicit HttpWorker(int maxPerServer);
  ~HttpWorker();

  void Add(HttpTransferId id, std::unique_ptr<HttpTransfer> transfer);

  /// Ends the transfer without a word.
  void Drop(HttpTransferId id);
  void SetMaxPerServer(int limit);

  std::size_t WaitingDeliveries();
  std::optional<Delivery> TakeDelivery();

 private:
  /// Bytes of undelivered fragments at which receiving pauses: several frames' worth on the fastest line.
  static constexpr std::size_t kMaxBacklog = 32 << 20;

  void Run();
  bool TakeOrders();
  void StartWaitingTransfers();
  void HandOverReports();
  void Wake();

  std::mutex mutex_;
  std::condition_variable changed_;
  std::map<HttpTransferId, std::unique_ptr<HttpTransfer>> added_;
  std::vector<HttpTransferId> dropped_;
  std::deque<Delivery> deliveries_;
  std::size_t backlog_ = 0;
  bool stopping_ = false;
  std::atomic<int> maxPerServer_;

  // The thread's own. Ids grow, so the map keeps the order of sending.
  HttpConnections connections_;
  std::map<HttpTransferId, std::unique_ptr<HttpTransfer>> transfers_;
  bool startsDue_ = false;

  std::thread thread_;
};

}  // namespace engine
