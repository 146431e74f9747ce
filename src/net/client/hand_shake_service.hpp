#pragma once

#include <mutex>

#include "engine/io/worker_timer.hpp"
#include "net/client/event_manager.hpp"

namespace quillmoor::wire::binary {

class Protocol;

/// The client's half of the TCP handshake, and its time-out. The caller's callback runs once, for whichever of the
/// answer and the time-out comes first. It is part of its protocol, which must be held by a `shared_ptr`.
class HandShakeService {
 public:
  static constexpr std::string_view Version = "0.3.0";
  static constexpr std::string_view Type = "quillmoor-socket";
  static constexpr WorkerTimer::Duration kTimeout{10'000};

  /// Throws `ProtocolError` for a protocol over UDP.
  explicit HandShakeService(Protocol& protocol);

  static JsonObjectPtr buildMsg(const JsonObjectPtr& user);

  void request(const JsonObjectPtr& user, Callback callback);
  /// Decides the race for an answer that has just arrived: false when the time-out was reported first.
  bool AcceptAnswer();
  void ack();
  /// Completes the request with `data`, which gains "code" 0 unless it has one.
  void invokeCallback(const JsonObjectPtr& data);
  void onHandshakeTimeout();

 private:
  enum class Outcome { Open, Answered, TimedOut };

  Protocol& protocol_;
  std::mutex mutex_;
  Outcome outcome_ = Outcome::Open;
  Callback callback_;
  WorkerTimer timer_;
};

}  // namespace quillmoor::wire::binary
