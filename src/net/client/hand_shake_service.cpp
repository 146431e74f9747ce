/*
 * Sends the handshake and reports one result for it. `request` stores the callback, starts the
 * timer and sends; then the answer, through `AcceptAnswer`, and the time-out compete to change
 * `outcome_` from `Open` under the mutex. The winner completes the request through
 * `invokeCallback`.
 */
#include "net/client/hand_shake_service.hpp"

#include "net/client/protocol.hpp"
#include "net/codec/json_helper.hpp"
#include "net/protocol_error.hpp"

namespace quillmoor::wire::binary {

HandShakeService::HandShakeService(Protocol& protocol) : protocol_(protocol) {
  // The protocol's transporter must exist by now, since its kind is read here.
  if (protocol.getTransporter().getProtocolType() == TransportKind::Udp) {
    throw ProtocolError("UDP handshake is not reliable, pls DONOT use this code.");
  }
}

JsonObjectPtr HandShakeService::buildMsg(const JsonObjectPtr& user) {
  const auto sys = NewJsonObject({{"version", Version}, {"type", Type}});
  return NewJsonObject({{"sys", sys}, {"user", user ? user : NewJsonObject()}});
}

void HandShakeService::request(const JsonObjectPtr& user, Callback callback) {
  const std::string body = JsonHelper::BodyText(buildMsg(user));
  {
    // Before the send, since the answer may reach the I/O thread before that returns.
    const std::scoped_lock lock(mutex_);
    outcome_ = Outcome::Open;
    // The swap leaves a former callback in the parameter, to be destroyed after the lock is
    // released.
    std::swap(callback_, callback);
    timer_.Start(kTimeout, Guarded(protocol_.weak_from_this(), [this] { onHandshakeTimeout(); }));
  }
  protocol_.send(PackageType::PKG_HANDSHAKE, AsBytes(body));
}

// Stays true when asked again after an accepted answer, until the next `request` reopens the
// outcome.
bool HandShakeService::AcceptAnswer() {
  const std::scoped_lock lock(mutex_);
  if (outcome_ == Outcome::Open) outcome_ = Outcome::Answered;
  return outcome_ == Outcome::Answered;
}

void HandShakeService::ack() { protocol_.send(PackageType::PKG_HANDSHAKE_ACK, {}); }

void HandShakeService::invokeCallback(const JsonObjectPtr& data) {
  std::unique_lock lock(mutex_);
  timer_.Stop();
  // Emptying the member under the lock makes a second call find nothing to run.
  const Callback callback = std::exchange(callback_, nullptr);
  lock.unlock();

  // Changes the caller's own object, which must not be null.
  if (!data->Contains("code")) data->Set("code", 0);
  if (callback) callback(data, 0);
}

void HandShakeService::onHandshakeTimeout() {
  {
    const std::scoped_lock lock(mutex_);
    if (outcome_ != Outcome::Open) return;
    outcome_ = Outcome::TimedOut;
  }
  // Outside the block above, because `invokeCallback` locks the same mutex, which is not
  // recursive.
  invokeCallback(NewJsonObject({{"code", 300}}));
}

}  // namespace quillmoor::wire::binary
