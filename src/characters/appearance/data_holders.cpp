/*
 * Registers three small data carriers with the engine's type system. One of them also acts: on its
 * first frame it passes its asset's bytes to the active pathfinder, if both exist.
 */
#include "characters/appearance/data_holders.hpp"

#include "engine/core/types/describe.hpp"
#include "engine/navigation/pathfinder.hpp"

namespace quillmoor {

ENGINE_TYPE(RecastGraphLoader, Component) { type.Field("recastNavMesh", &RecastGraphLoader::recastNavMesh); }
ENGINE_TYPE(AnimCurveLoader, Component) { type.Field("animCurve", &AnimCurveLoader::animCurve); }
ENGINE_TYPE(StringHolder, Asset) { type.Field("dependencies", &StringHolder::dependencies); }

void RecastGraphLoader::FirstTick() {
  const Ref<Pathfinder> pathfinder = Pathfinder::Active();
  if (recastNavMesh && pathfinder) pathfinder->Load(recastNavMesh->bytes);
}

}  // namespace quillmoor
