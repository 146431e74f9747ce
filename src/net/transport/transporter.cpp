/*
 * Reassembles packages from a byte stream with a small state machine. Each receive feeds its chunk
 * through head and body reads in turn until it is used up, then the next receive is armed. The
 * length in the head sets how far the buffer is filled before the package goes to the processor.
 * Closing may come from another thread, so the state is atomic, and once closed it stays closed.
 */
#include "net/transport/transporter.hpp"

#include <algorithm>
#include <system_error>

#include "engine/core/contain.hpp"
#include "net/buffers/memory_pool.hpp"

namespace quillmoor::wire {

Transporter::Transporter(std::shared_ptr<WireSocket> socket, Processor processor, Delegate<void()> onDisconnect)
    : socket_(std::move(socket)), messageProcesser_(std::move(processor)), onDisconnect_(std::move(onDisconnect)) {
  buffer_.reserve(expectedMaximum_);
}

void Transporter::receive() {
  socket_->Receive(Guarded(weak_from_this(), [this](const Bytes& bytes) { OnReceived(bytes); }));
}

void Transporter::send(const Bytes& buffer) {
  if (IsClosed()) return;
  // Out of the frame, the buffer outlives the caller's scope until the completion frees it.
  MemoryPool::Instance().LeakFromFrame(buffer);
  try {
    socket_->Send(buffer, [buffer] { MemoryPool::Instance().Free(buffer); });
  } catch (const std::system_error&) {
    MemoryPool::Instance().Free(buffer);
    if (!IsClosed()) throw;  // Otherwise another thread has just closed the connection.
  }
}

void Transporter::OnReceived(const Bytes& bytes) {
  if (IsClosed()) return;
  if (bytes.Length() == 0) {
    if (onDisconnect_) onDisconnect_();
    return;
  }

  processBytes(bytes);
  try {
    if (!IsClosed()) receive();
  } catch (const std::system_error&) {
    OnReceived(Bytes::Empty);  // The socket broke while the packages were handled.
  }
}

void Transporter::processBytes(ByteView bytes) {
  for (bool more = true; more;) {
    switch (transportState_) {
      case TransportState::readHead: more = readHead(bytes); break;
      case TransportState::readBody: more = readBody(bytes); break;
      case TransportState::closed: return;
    }
  }
}

// `size` counts from the start of the package, head included. For a body of 10 bytes and a chunk
// of 6, the head takes 4 and the body read 2; that read then waits for 8 more to reach 14.
bool Transporter::Fill(ByteView& bytes, size_t size) {
  const ByteView piece = bytes.first(std::min(size - buffer_.size(), bytes.size()));
  buffer_.insert(buffer_.end(), piece.begin(), piece.end());
  bytes = bytes.subspan(piece.size());
  return buffer_.size() == size;
}

bool Transporter::readHead(ByteView& bytes) {
  if (!Fill(bytes, HeadLength)) return false;

  pkgLength_ = PackageProtocol::BodyLength(buffer_);
  if (pkgLength_ > maxBodyLength_) return Refuse();
  if (const size_t size = HeadLength + pkgLength_; size > expectedMaximum_) {
    Log::Warning("[Network] package size {0} exceeds default maximun size {1}", size, expectedMaximum_);
    expectedMaximum_ = size;
  }
  // Moves on only from `readHead`, so a `close` that came meanwhile from another thread is not
  // overwritten.
  Advance(TransportState::readHead, TransportState::readBody);
  return true;  // Even at the end of the chunk: the body may be empty.
}

bool Transporter::Refuse() {
  Log::Warning("[Network] refused a package whose body of {0} bytes is above the maximum of {1}", pkgLength_,
               maxBodyLength_);
  // Closing first keeps `OnReceived` from arming another receive afterwards.
  close();
  if (onDisconnect_) onDisconnect_();
  return false;
}

bool Transporter::readBody(ByteView& bytes) {
  if (!Fill(bytes, HeadLength + pkgLength_)) return false;

  Contain([this] { messageProcesser_(Bytes::Attach(buffer_)); });
  // The processor was given this very buffer, so it is emptied only now, and also after a
  // processor that threw.
  buffer_.clear();
  Advance(TransportState::readBody, TransportState::readHead);
  return !bytes.empty();
}

}  // namespace quillmoor::wire
