#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/types/enum.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor::wire {

/// Bytes that are only read, and only during the call.
using ByteView = std::span<const uint8_t>;

/// A network buffer: an array with a separate length and a life-cycle state. Copies name the same buffer.
///
/// A handle remembers which allocation it came from. Once that was freed the handle reads as `Freed` for good, even
/// after the pool has handed the array to someone else. Using it then is logged.
class Bytes {
 public:
  enum class State { Init, Freed, InUse };

  /// No array and length 0.
  Bytes() = default;
  /// A new array that belongs to no pool. It is in the state `Init`.
  explicit Bytes(size_t size);

  /// A view of an array that stays the caller's. A `length` of -1 takes all of it.
  static Bytes Attach(std::span<uint8_t> data, int length = -1);

  static const Bytes Empty;

  /// The whole array, whose size is the capacity.
  std::span<uint8_t> Buffer() const;
  size_t Length() const;
  size_t Count() const { return Length(); }
  /// The first `Length()` bytes.
  std::span<uint8_t> Span() const;
  operator ByteView() const { return Span(); }

  // These throw `std::out_of_range` beyond the capacity; they never reallocate.
  uint8_t& operator[](size_t index) const;
  void Add(uint8_t byte);
  void Resize(size_t length);
  void Clear() { Resize(0); }

  /// Whether there is an array of at least one byte.
  bool valid() const;
  State state() const;

  /// Logs an error unless the buffer is in use or has no array.
  void CheckState() const;
  /// Whether this call freed the buffer: false when it was freed already, through this handle or a copy of it, on
  /// whichever thread.
  bool SetFreed();
  /// Drops the array and marks the buffer freed. Not for pooled buffers, whose arrays are recycled.
  void Release();

  bool operator==(const Bytes& other) const;

 private:
  friend class MemoryPool;
  struct Block;

  std::span<uint8_t> Items() const;
  size_t Size() const;

  std::shared_ptr<Block> block_;  ///< Empty for a view.
  uint64_t lease_ = 0;
  std::span<uint8_t> view_;
  size_t viewLength_ = 0;
  State viewState_ = State::Init;
};
ENGINE_ENUM(Bytes::State, Init, Freed, InUse);

/// Text into and out of buffers. The game's text is UTF-8 already, so nothing is converted.
namespace EncodingUTF8 {

/// A pooled copy of the text.
Bytes GetBytes(std::string_view text);
std::string GetString(ByteView data, size_t offset, size_t length);

}  // namespace EncodingUTF8

inline ByteView AsBytes(std::string_view text) { return {reinterpret_cast<const uint8_t*>(text.data()), text.size()}; }
inline std::string_view AsText(ByteView bytes) { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }

}  // namespace quillmoor::wire
