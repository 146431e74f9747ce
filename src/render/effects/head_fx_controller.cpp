/*
 * Gives each playing effect a slot object under a pivot above the character and spaces the slots
 * out in a row. Play takes a slot, asks FXManager for the effect and lays the row out without
 * waiting for the instance; OnFXArrived later hands that to the slot's HeldFX. Slots are reused,
 * so slotIndex ties an arrival to the play that asked for it.
 */
#include "render/effects/head_fx_controller.hpp"

#include "content/resources/resource_owner.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/graphics/camera.hpp"
#include "foundation/collections/scratch_list.hpp"
#include "foundation/settings/game_global_settings.hpp"
#include "foundation/util/collider_util.hpp"
#include "render/camera/game_main_camera.hpp"
#include "render/effects/fx_manager.hpp"

namespace quillmoor {

ENGINE_TYPE(HeadFXController, Component) {}

void HeadFXController::Created() {
  const GameGlobalSettings::HeadFXArgs& args = GameGlobalSettings::Instance->characterOptions.headFXArgs;
  root_ = UtilEx::GetFloatingPivot(GetTransform(), "HeadFXPivot", args.heightOffset);
  fxSpace_ = args.fxSpace;
}

void HeadFXController::Tick() {
  if (const Ref<Camera> camera = GameMainCamera::Instance().camera()) {
    root_->LookAt(camera->GetTransform().GetPosition());
  }
}

void HeadFXController::Play(std::string_view fxName) {
  const std::size_t place = TakeSlot();
  Slot& slot = slots_[place];
  slot.fx.stateFXName = fxName;
  slot.fx.isPlaying = true;
  // The callback keeps the slot's place and not a reference, because slots_ may grow and move its
  // elements before the effect arrives.
  const auto onArrived = [this, place, slotIndex = slot.slotIndex](Ref<SceneObject> instance) {
    OnFXArrived(slots_[place], slotIndex, instance);
  };
  FXManager::Instance().Play(slot.fx.ExportFXInfo(slot.slotGo, false), Guarded(this, onArrived));
  LayOut();
}

std::size_t HeadFXController::TakeSlot() {
  const std::size_t place =
      std::ranges::find_if(slots_, [](const Slot& slot) { return !slot.fx.isPlaying; }) - slots_.begin();
  // A slot object is created only when all present ones are playing: with three slots and the
  // second free, place is 1 and nothing is added.
  if (place == slots_.size()) slots_.emplace_back().slotGo = SceneObject::Create("Slot", root_);
  slots_[place].slotIndex = nextSlotIndex_++;
  return place;
}

// An effect whose slot was stopped or given to a newer play while it loaded is stopped on arrival.
void HeadFXController::OnFXArrived(Slot& slot, int slotIndex, Ref<SceneObject> instance) {
  if (slot.fx.isPlaying && slot.slotIndex == slotIndex) {
    slot.shown.Hold(instance, GetComponent<ResourceOwner>());
  } else {
    FXManager::Instance().Stop(instance);
  }
}

void HeadFXController::Stop(std::string_view fxName) {
  const auto slot = std::ranges::find_if(
      slots_, [fxName](const Slot& each) { return each.fx.isPlaying && each.fx.stateFXName == fxName; });
  if (slot == slots_.end()) return;
  slot->fx.Reset();
  slot->shown.Stop();
  LayOut();
}

/// The pivot faces the camera, so the earliest effect, at its positive x, is seen on the left.
void HeadFXController::LayOut() {
  ScratchList<const Slot*> playing;
  for (const Slot& slot : slots_) {
    if (slot.fx.isPlaying) playing.push_back(&slot);
  }
  std::ranges::sort(playing, {}, &Slot::slotIndex);

  // Three effects start at place 1 and get x = 1, 0 and -1 times the spacing; two get 0.5 and
  // -0.5.
  float place = static_cast<float>(playing.size()) * 0.5f - 0.5f;
  for (const Slot* slot : playing) slot->slotGo->GetTransform().SetLocalPosition({place-- * fxSpace_, 0.0f, 0.0f});
}

}  // namespace quillmoor
