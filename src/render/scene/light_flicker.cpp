/*
 * Two components make the light on their object unsteady, one with smooth waves over time and the
 * other with fresh random values. Both look the light up in each tick and do nothing without one.
 */
#include "render/scene/light_flicker.hpp"

#include "engine/core/math/random.hpp"
#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/graphics/renderers/light.hpp"
#include "engine/scene/transform.hpp"

namespace quillmoor {

ENGINE_TYPE(LightFlicker, Component) {}

void LightFlicker::Tick() {
  const Ref<Light> light = GetComponent<Light>();
  if (!light) return;
  const Vector3 place = GetTransform().GetPosition();
  // The position's x and y shift the phases of the two waves, and their unequal rates keep the sum
  // from being a plain, even pulse.
  const float waves = std::sin(place.x + Time::Now() * 15.58213f) + std::sin(place.y + Time::Now() * 6.4624f);
  // The sum lies between -2 and 2, so the bracket lies between 0 and 1. A sum of 0 gives 0.5 *
  // 0.35 + 1.5 = 1.675.
  light->intensity = (waves * 0.25f + 0.5f) * 0.35f + 1.5f;
}

ENGINE_TYPE(flick_light_simple, Component) {
  using Self = flick_light_simple;
  type.Field("CampfireIntensityBaseValue", &Self::CampfireIntensityBaseValue)
      .Field("CampfireIntensityFlickerValue", &Self::CampfireIntensityFlickerValue)
      .Field("CampfireRangeBaseValue", &Self::CampfireRangeBaseValue)
      .Field("CampfireRangeFlickerValue", &Self::CampfireRangeFlickerValue);
}

void flick_light_simple::Tick() {
  const Ref<Light> light = GetComponent<Light>();
  if (!light) return;
  // Intensity and range are drawn separately, so a brighter frame need not reach further. The
  // defaults give 0.3 to 3.3 and 2 to 4.
  light->intensity = CampfireIntensityBaseValue + Random::Range(0.0f, CampfireIntensityFlickerValue);
  light->range = CampfireRangeBaseValue + Random::Range(0.0f, CampfireRangeFlickerValue);
}

}  // namespace quillmoor
