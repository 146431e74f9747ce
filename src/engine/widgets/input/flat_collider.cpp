/*
 * Keeps each collider in a shared list while it is enabled, which is what picking walks through.
 */
#include "engine/widgets/input/flat_collider.hpp"

#include "engine/core/types/describe.hpp"
#include "engine/widgets/base/enabled_list.hpp"

namespace engine {

ENGINE_TYPE(FlatCollider, Component) { type.Field("offset", &FlatCollider::offset).Field("size", &FlatCollider::size); }

// A view of the live list, not a copy: enabling or disabling a collider inside a loop over it can
// invalidate the loop.
std::span<const Ref<FlatCollider>> FlatCollider::All() { return EnabledList<FlatCollider>::Items(); }

void FlatCollider::Enabled() { EnabledList<FlatCollider>::Join(*this); }

void FlatCollider::Disabled() { EnabledList<FlatCollider>::Leave(*this); }

}  // namespace engine
