#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/value.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor::wire {

enum class MessageType : uint8_t { MSG_REQUEST, MSG_NOTIFY, MSG_RESPONSE, MSG_PUSH };
ENGINE_ENUM(MessageType, MSG_REQUEST, MSG_NOTIFY, MSG_RESPONSE, MSG_PUSH);

/// A route's name. Copies share the text, so a message can carry a name from the dictionary without allocating.
class Route {
 public:
  Route() = default;
  explicit Route(std::string_view name) : name_(std::make_shared<const std::string>(name)) {}

  operator std::string_view() const { return name_ ? std::string_view(*name_) : std::string_view(); }
  bool operator==(std::string_view name) const { return name == std::string_view(*this); }

 private:
  std::shared_ptr<const std::string> name_;
};

struct Message {
  MessageType type{};
  Route route;      ///< For a response, that of its request.
  uint32_t id = 0;  ///< Of a request and its response; otherwise 0.
  Value data;       ///< A JSON object, a pooled record, or none for a body that could not be read.
};

}  // namespace quillmoor::wire
