#pragma once

#include <stdexcept>

namespace quillmoor::wire {

/// Something that cannot be put on the wire, or that came off it and breaks the protocol.
class ProtocolError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace quillmoor::wire
