#pragma once

#include "engine/scene/transform.hpp"
#include "foundation/vocabulary/effect_records.hpp"
#include "render/effects/held_fx.hpp"

namespace quillmoor {

/// Shows the icons of a character's status effects in a row above its head: centred, facing the camera, and in the
/// order in which they began.
class HeadFXController : public Component {
 public:
  /// A name that is played twice takes two places.
  void Play(std::string_view fxName);
  /// Frees one place of that name, if there is any.
  void Stop(std::string_view fxName);

  void Created() override;
  void Tick() override;

 private:
  struct Slot {
    Ref<SceneObject> slotGo;
    BaseFX fx;
    HeldFX shown;       ///< A despawned character gives its effects back before its status effects end.
    int slotIndex = 0;  ///< Rises with every effect that is started, so it also tells one play from the next.
  };

  std::size_t TakeSlot();
  void OnFXArrived(Slot& slot, int slotIndex, Ref<SceneObject> instance);
  void LayOut();

  Ref<Transform> root_;
  float fxSpace_ = 0.0f;
  std::vector<Slot> slots_;  ///< Never shrinks.
  int nextSlotIndex_ = 0;
};

}  // namespace quillmoor
