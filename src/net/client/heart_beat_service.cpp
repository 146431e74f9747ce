/*
 * Sends a heartbeat to the server at each timer tick, and warns when nothing has been heard for
 * more than two intervals.
 */
#include "net/client/heart_beat_service.hpp"

#include "net/client/tick_count.hpp"
#include "net/client/wire_client.hpp"

namespace quillmoor::wire::binary {

HeartBeatService::HeartBeatService(int seconds, std::weak_ptr<WireClient> client)
    : interval_(std::chrono::seconds(seconds)), client_(std::move(client)) {}

void HeartBeatService::start() {
  if (interval_ < std::chrono::seconds(1)) return;
  // Stamps the time before the first tick, which would otherwise measure the silence from 0 and
  // could warn at once.
  resetTimeout();
  timer_.Start(interval_, interval_, Guarded(weak_from_this(), [this] { sendHeartBeat(); }));
}

void HeartBeatService::resetTimeout() { lastTime_ = TickCount(); }

void HeartBeatService::sendHeartBeat() {
  if (const int64_t silence = TickCount() - lastTime_; silence > 2 * interval_.count()) {
    Log::Warning("[Wire]Heartbeat failed after {0}ms, intervel:{1}", silence, interval_.count());
  }
  if (const auto client = client_.lock()) client->sendHeartbeat();
}

}  // namespace quillmoor::wire::binary
