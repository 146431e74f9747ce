#pragma once

#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// Lets the light on its object waver between the intensities 1.5 and 1.85. Lights in different places are out of step.
class LightFlicker : public Component {
 public:
  void Tick() override;
};

/// Gives the light on its object a random intensity and range in every frame: the base plus up to the flicker value.
class flick_light_simple : public Component {
 public:
  void Tick() override;

  float CampfireIntensityBaseValue = 0.3f;
  float CampfireIntensityFlickerValue = 3.0f;
  float CampfireRangeBaseValue = 2.0f;
  float CampfireRangeFlickerValue = 2.0f;
};

}  // namespace quillmoor
