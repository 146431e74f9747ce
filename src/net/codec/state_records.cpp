/*
 * Encodes, decodes, copies and releases the pooled replication records from one list of fields per
 * type. Each operation visits that list and hands the member to the codec chosen by its C++ type,
 * which recurses for lists and nested records. Presence bits decide which members count: values
 * left from earlier use stay in memory but are ignored. Nested records belong to their owner, so
 * releasing the outermost one returns the whole tree.
 */
#include "net/codec/state_records.hpp"

#include <bit>

#include "foundation/pools/checked_object_pool.hpp"
#include "net/codec/decoder.hpp"
#include "net/protocol_error.hpp"

namespace quillmoor::Proto {
namespace {

using wire::Decoder;
using wire::Encoder;
using wire::WireType;

/// Far above any real list of arguments. Pools never shrink and are searched from the front, so a peer must not be
/// able to fill one.
constexpr uint32_t kMaxNestedRecords = 1024;

// Turns a presence bit into its field number: 1 << 9 has nine trailing zeros, which gives field
// 10. The argument must have exactly one bit set.
uint32_t NumberOf(uint32_t bit) { return static_cast<uint32_t>(std::countr_zero(bit)) + 1; }

/// How a member of each type is written, read, copied and released.
template <class T>
struct FieldCodec;

template <class T, WireType Type, auto EncodeValue, auto DecodeValue>
struct PlainCodec {
  static constexpr WireType kWireType = Type;
  // No limit of its own for plain elements, because they take nothing from a pool.
  static constexpr uint32_t kMaxCount = UINT32_MAX;
  static void Write(Encoder& out, const T& value) { (out.*EncodeValue)(value); }
  static void Read(Decoder& in, T& value) { value = (in.*DecodeValue)(); }
  static void Copy(const T& source, T& target) { target = source; }
  static void Release(T&) {}
};

template <>
struct FieldCodec<int> : PlainCodec<int, WireType::Varint, &Encoder::encodeSInt32, &Decoder::decodeSInt32> {};
template <>
struct FieldCodec<float> : PlainCodec<float, WireType::Fixed32, &Encoder::encodeFloat, &Decoder::decodeFloat> {};
template <>
struct FieldCodec<double> : PlainCodec<double, WireType::Fixed64, &Encoder::encodeDouble, &Decoder::decodeDouble> {};
template <>
struct FieldCodec<std::string>
    : PlainCodec<std::string, WireType::Sized, &Encoder::encodeString, &Decoder::decodeString> {};

template <class Record>
struct FieldCodec<std::shared_ptr<Record>> {
  using Pointer = std::shared_ptr<Record>;
  static constexpr WireType kWireType = WireType::Sized;
  static constexpr uint32_t kMaxCount = kMaxNestedRecords;

  // A null record is written as an empty body, which keeps its place in a list. Reading turns an
  // empty body back into null, so a record with no field present also arrives as null.
  static void Write(Encoder& out, const Pointer& record) {
    out.encodeSized([&] {
      if (record) record->EncodeFields(out);
    });
  }

  /// The record joins its owner before it is decoded, so that the owner's release finds it after a failure.
  static void Read(Decoder& in, Pointer& record) {
    // Forgets any stale pointer before the first read that can throw, so a failure here leaves
    // null rather than a record that may belong to someone else.
    record = nullptr;
    const wire::ByteView bytes = in.decodeSized();
    if (bytes.empty()) return;
    record = Record::Alloc();
    record->Decode(bytes);
  }

  static void Copy(const Pointer& source, Pointer& target) {
    // Clone takes its copy from the pool of the same record type, so the downcast holds.
    target = source ? std::static_pointer_cast<Record>(source->Clone()) : nullptr;
  }

  static void Release(Pointer& record) {
    // Moving the pointer out leaves the member null, so a second release through it does nothing.
    // The local keeps the record alive during the call.
    if (const Pointer released = std::move(record)) released->Release();
  }
};

/// A repeated field has one tag and a count, whatever its elements are.
template <class T>
struct FieldCodec<std::vector<T>> {
  using Element = FieldCodec<T>;
  static constexpr WireType kWireType = Element::kWireType;

  // The elements follow the count without tags of their own: the list 3, 5 is written as 2, 3, 5.
  static void Write(Encoder& out, const std::vector<T>& elements) {
    out.encodeUInt32(static_cast<uint32_t>(elements.size()));
    for (const T& element : elements) Element::Write(out, element);
  }

  static void Read(Decoder& in, std::vector<T>& elements) {
    elements.clear();
    const uint32_t count = in.decodeCount();
    // Checked before the first element is allocated. A count of 1024 nested records still passes;
    // 1025 throws.
    if (count > Element::kMaxCount) throw wire::ProtocolError("A record has too many nested records");
    while (elements.size() < count) Element::Read(in, elements.emplace_back());
  }

  static void Copy(const std::vector<T>& source, std::vector<T>& target) {
    target.clear();
    for (const T& element : source) Element::Copy(element, target.emplace_back());
  }

  static void Release(std::vector<T>& elements) {
    for (T& element : elements) Element::Release(element);
    elements.clear();
  }
};

}  // namespace

template <class Record>
std::shared_ptr<Record> PooledRecord<Record>::Alloc() {
  auto record = CheckedObjectPool<Record>::Instance().Alloc();
  // A reused record may still carry the presence bits of its last use.
  record->Clear();
  return record;
}

template <class Record>
void PooledRecord<Record>::Release() {
  // An absent member may still point at a record that has long had another owner.
  Record::ForEachField([this]<class T>(uint32_t bit, T Record::* member) {
    if (HasField(bit)) FieldCodec<T>::Release(Self().*member);
  });
  Clear();
  // Comes last, since another thread may receive the record as soon as it is back in the pool.
  CheckedObjectPool<Record>::Instance().Free(&Self());
}

template <class Record>
std::shared_ptr<wire::StaticProtoBase> PooledRecord<Record>::Clone() const {
  const auto copy = Alloc();
  Record::ForEachField([&]<class T>(uint32_t bit, T Record::* member) {
    if (!HasField(bit)) return;
    FieldCodec<T>::Copy(Self().*member, (*copy).*member);
    copy->SetField(bit);
  });
  return copy;
}

template <class Record>
void PooledRecord<Record>::DecodeFields(Decoder& in) {
  const Decoder::Tag tag = in.decodeTag();
  bool known = false;
  Record::ForEachField([&]<class T>(uint32_t bit, T Record::* member) {
    if (NumberOf(bit) != tag.fieldNumber) return;
    known = true;
    // A field that arrives twice keeps its last value. The nested records of the earlier one go
    // back to their pools first, as reading would merely overwrite the pointers.
    if (HasField(bit)) FieldCodec<T>::Release(Self().*member);
    // Set before the value is read: if reading throws, Release visits present fields only, and
    // must find the nested records that were already attached.
    SetField(bit);
    FieldCodec<T>::Read(in, Self().*member);
  });
  if (!known) in.Skip(tag.type);
}

template <class Record>
void PooledRecord<Record>::EncodeFields(Encoder& out) const {
  Record::ForEachField([&]<class T>(uint32_t bit, T Record::* member) {
    if (!HasField(bit)) return;
    out.encodeTag(NumberOf(bit), FieldCodec<T>::kWireType);
    FieldCodec<T>::Write(out, Self().*member);
  });
}

// The member templates are defined in this file, and the header declares these instantiations
// extern. A new record type needs a line in both places to link.
template class PooledRecord<ParamInfo>;
template class PooledRecord<RemoteCharState>;
template class PooledRecord<OnCharStageChage>;

RemoteCharState::Args& RemoteCharState::StartArgs() {
  if (HasField(kArgs)) FieldCodec<Args>::Release(args_);
  // Still needed when the field was absent: the list may hold old pointers, which are dropped
  // without a release because their records may have new owners.
  args_.clear();
  SetField(kArgs);
  return args_;
}

}  // namespace quillmoor::Proto
