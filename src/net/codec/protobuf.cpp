/*
 * Chooses, for each message body, between a compiled record and the description-driven codec.
 * Encoding goes by the type of the value it is given, while decoding goes by whether the route has
 * a registered factory. The factory table is shared by the whole process and guarded by its own
 * mutex, so a route must be registered before its first body arrives to be decoded as a record.
 */
#include "net/codec/protobuf.hpp"

#include <map>
#include <mutex>

#include "engine/core/log.hpp"
#include "net/codec/json_helper.hpp"
#include "net/protocol_error.hpp"

namespace quillmoor::wire {
namespace {

struct FactoryTable {
  std::mutex mutex;
  std::map<std::string, StaticTypes::Factory, std::less<>> byRoute;
};

// The table is never destroyed, so threads that still decode during process exit find it intact.
FactoryTable& Factories() {
  static auto* const table = new FactoryTable;
  return *table;
}

}  // namespace

void StaticTypes::Set(std::string_view route, Factory factory) {
  FactoryTable& table = Factories();
  const std::scoped_lock lock(table.mutex);
  // Registering a route again replaces its factory.
  table.byRoute[std::string(route)] = factory;
}

StaticTypes::Factory StaticTypes::Find(std::string_view route) {
  FactoryTable& table = Factories();
  const std::scoped_lock lock(table.mutex);
  const auto found = table.byRoute.find(route);
  return found == table.byRoute.end() ? nullptr : found->second;
}

Protobuf::Protobuf(const JsonObject& encodeProtos, const JsonObject& decodeProtos)
    : encoder_(encodeProtos), decoder_(decodeProtos) {}

Bytes Protobuf::encode(std::string_view route, const Value& msg) const {
  // Records first: a battle sends them many times a frame, and each test of a type costs a walk of its bases.
  if (const auto* record = msg.GetIf<StaticProtoBase>()) return record->Encode();
  if (const auto* object = msg.GetIf<JsonObject>()) return encoder_.encode(route, *object);
  if (msg.IsNone()) return encoder_.encode(route, {});
  JsonHelper::CheckNotScriptTable(msg);
  return msg.As<const StaticProtoBase&>().Encode();  // Throws, naming what was given.
}

Value Protobuf::decode(std::string_view route, ByteView body) const {
  try {
    return decodeOrThrow(route, body);
  } catch (const ProtocolError& error) {
    Log::Error("[Wire] malformed body for route:{0}, {1}", route, error);
    return {};
  }
}

Value Protobuf::decodeOrThrow(std::string_view route, ByteView body) const {
  const StaticTypes::Factory factory = StaticTypes::Find(route);
  if (!factory) return decoder_.decode(route, body);
  const auto record = factory();
  try {
    record->Decode(body);
  } catch (...) {
    // The caller never receives this record, so it has to go back to its pool here, along with the
    // nested records read so far.
    record->Release();
    throw;
  }
  return record;
}

}  // namespace quillmoor::wire
