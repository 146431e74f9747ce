#pragma once

#include <optional>
#include <string_view>

#include "engine/core/value.hpp"
#include "net/codec/encoder.hpp"

namespace quillmoor::wire {

/// The type names of the description files.
namespace Util {

/// Whether it names a number.
bool isSimpleType(std::string_view type);
/// Any name that is not a number of at most 32 bits or a double is laid out like a message.
WireType containType(std::string_view type);
/// Turns the bytes of a number from one byte order into the other.
void Reverse(std::span<uint8_t> bytes);

}  // namespace Util

/// One field of a parsed description, which it points into.
struct FieldDescription {
  /// None unless `entry` has an option, a type and a tag.
  static std::optional<FieldDescription> From(const Value& entry);

  bool IsRequired() const { return option == "required"; }
  bool IsRepeated() const { return option == "repeated"; }

  std::string_view option;
  std::string_view type;
  uint32_t tag = 0;
};

/// One direction's parsed descriptions: those of the routes, and the message types that all routes share.
class Descriptions {
 public:
  explicit Descriptions(const JsonObject& parsed);

  /// These give null when there is no such description.
  const JsonObject* OfRoute(std::string_view route) const { return protos_.Get(route).GetIf<JsonObject>(); }
  /// Looks among the types nested in `owner`, then among the shared ones.
  const JsonObject* OfType(std::string_view type, const JsonObject& owner) const;

 private:
  JsonObject protos_;
};

}  // namespace quillmoor::wire
