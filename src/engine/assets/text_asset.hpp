#pragma once

#include <string>
#include <string_view>

#include "engine/core/asset.hpp"

namespace engine {

/// A file's bytes, unchanged: a text, or anything that its user decodes.
class TextAsset : public Asset {
 public:
  /// The bytes without a leading UTF-8 byte order mark.
  std::string_view Text() const;

  std::string bytes;
};

}  // namespace engine
