/*
 * Keeps an effect instance for a later stop, and leaves it alone once the owner that listed it has
 * given it up.
 */
#include "render/effects/held_fx.hpp"

#include "content/resources/resource_owner.hpp"
#include "foundation/collections/list_util.hpp"
#include "render/effects/fx_manager.hpp"

namespace quillmoor {
namespace {

bool Lists(Ref<ResourceOwner> owner, Ref<SceneObject> instance) {
  return owner && CommonExtern::ContainsElement(owner->fxList(), instance);
}

}  // namespace

void HeldFX::Hold(Ref<SceneObject> instance, Ref<ResourceOwner> owner) {
  if (instance != instance_) Stop();
  instance_ = instance;
  // An owner that does not list the instance is treated as no owner.
  owner_ = Lists(owner, instance) ? owner : nullptr;
}

void HeldFX::Stop() {
  // Looked up before the fields are cleared, as the answer depends on them.
  const Ref<SceneObject> held = instance();
  *this = {};
  if (held) FXManager::Instance().Stop(held);
}

Ref<SceneObject> HeldFX::instance() const { return owner_.Id() == 0 || Lists(owner_, instance_) ? instance_ : nullptr; }

}  // namespace quillmoor
