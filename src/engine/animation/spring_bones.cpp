/*
 * Registers the swing setting as a field named dynamicRatio.
 */
#include "engine/animation/spring_bones.hpp"

#include "engine/core/types/describe.hpp"

namespace engine {

ENGINE_TYPE(SpringBones, Component) { type.Field("dynamicRatio", &SpringBones::dynamicRatio); }

}  // namespace engine
