#pragma once

#include <atomic>
#include <memory>

#include "engine/io/worker_timer.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor::wire::binary {

class WireClient;

/// Sends a TCP client's heartbeats from the timer thread. Silence from the server is only logged. It must be held by a
/// `shared_ptr`.
class HeartBeatService : public std::enable_shared_from_this<HeartBeatService> {
 public:
  HeartBeatService(int seconds, std::weak_ptr<WireClient> client);

  /// Does nothing for an interval under a second.
  void start();
  void stop() { timer_.Stop(); }
  /// Notes a sign of life from the server.
  void resetTimeout();
  void sendHeartBeat();

 private:
  const WorkerTimer::Duration interval_;
  const std::weak_ptr<WireClient> client_;
  std::atomic<int64_t> lastTime_ = 0;
  WorkerTimer timer_;
};

}  // namespace quillmoor::wire::binary
