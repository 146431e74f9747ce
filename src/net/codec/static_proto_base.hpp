#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "foundation/prelude.hpp"

namespace engine {
class Value;
}

namespace quillmoor::wire {

class Bytes;
class Decoder;
class Encoder;

/// A message body that is compiled rather than described: it has the layout of a described body, but encodes itself
/// straight from typed members. Each field is present or absent; field number n has the presence bit 1 << (n - 1).
///
/// Records come from their type's `CheckedObjectPool`. Whoever holds one last calls `Release`, once.
class StaticProtoBase {
 public:
  virtual ~StaticProtoBase() = default;

  /// The present fields, in a pooled buffer.
  Bytes Encode() const;
  /// Reads fields up to the end of the bytes. Throws `ProtocolError` when they are malformed; the record must be
  /// released then too.
  void Decode(std::span<const uint8_t> bytes);

  void SetField(uint32_t bit) { fields_ |= bit; }
  bool HasField(uint32_t bit) const { return (fields_ & bit) != 0; }
  /// Makes every field absent. The values stay, and nested records are not released.
  void Clear() { fields_ = 0; }

  /// Returns the record and the records inside it to their pools.
  virtual void Release() = 0;
  /// A pooled copy of the whole tree.
  virtual std::shared_ptr<StaticProtoBase> Clone() const = 0;
  /// Reads one tag and its value. A field that the record does not know is skipped.
  virtual void DecodeFields(Decoder& in) = 0;
  /// Writes the present fields in the order of their numbers.
  virtual void EncodeFields(Encoder& out) const = 0;
  virtual size_t GuessSize() const { return 512; }

 private:
  uint32_t fields_ = 0;
};

/// Releases a message body if it is a pooled record.
void ReleaseIfRecord(const Value& body);

}  // namespace quillmoor::wire
