/*
 * Builds a message by moving its parts in, and prints it with "null" in place of a missing body or
 * type.
 */
#include "framework/registry/message.hpp"

#include "engine/core/format.hpp"

namespace quillmoor {

Message::Message(std::string name, Value body, std::optional<std::string> type)
    : name_(std::move(name)), type_(std::move(type)), body_(std::move(body)) {}

std::string Message::ToString() const {
  return Format("Notification Name: {0}\nBody:{1}\nType:{2}", name_, body_.IsNone() ? "null" : body_.ToString(),
                type_.value_or("null"));
}

}  // namespace quillmoor
