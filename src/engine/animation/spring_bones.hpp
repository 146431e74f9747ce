#pragma once

#include "engine/scene/component.hpp"

namespace engine {

/// Says how freely the hair and cloth below its object may swing. It holds the setting and moves no bone itself.
class SpringBones : public Component {
 public:
  float dynamicRatio = 1.0f;  ///< From 0, rigid, to 1.
};

}  // namespace engine
