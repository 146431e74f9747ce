/*
 * Gives an error as text, such as "timed out (101)", without forcingKey.
 */
#include "sdk/services/publisher_sdk.hpp"

#include "engine/core/format.hpp"

namespace quillmoor {

std::string PublisherError::ToString() const { return engine::Format("{0} ({1})", message, code); }

}  // namespace quillmoor
