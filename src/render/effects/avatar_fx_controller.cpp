/*
 * Asks the FXManager for one effect per record and files each instance in fxs_ under its record's
 * index when it arrives. Since an instance may arrive after a later stop, each request remembers
 * the stopCount_ of its time, and StopFXs raises the count to disown whatever is still on its way.
 */
#include "render/effects/avatar_fx_controller.hpp"

#include "engine/core/types/describe.hpp"
#include "foundation/util/data_access.hpp"
#include "foundation/util/hierarchy_util.hpp"
#include "render/effects/fx_manager.hpp"

namespace quillmoor {

ENGINE_TYPE(AvatarFXController, Component) { type.Field("fxDatas", &AvatarFXController::fxDatas); }

void AvatarFXController::PlayFXs(const ScriptTable& names) {
  StopFXs();
  CalcFXNames(names);
  // The shorter list sets the limit: three records and two names play the first two records.
  for (std::size_t i = 0; i < std::min(fxDatas.size(), fxNames_.size()); ++i) {
    // The name is written into the record and stays there, so a later empty name plays this one
    // again.
    if (!fxNames_[i].empty()) fxDatas[i].stateFXName = fxNames_[i];
    const auto onArrived = [self = Ref(this), i, stopCount = stopCount_](Ref<SceneObject> instance) {
      // A request made at count 1 that arrives after StopFXs has raised it to 2 is stopped at
      // once, as it is when the controller is gone.
      if (!self || self->stopCount_ != stopCount) return FXManager::Instance().Stop(instance);
      self->OnFXArrived(i, instance);
    };
    FXManager::Instance().Play(fxDatas[i].ExportFXInfo(GetObject(), false), GetTransform(), onArrived);
  }
}

void AvatarFXController::OnFXArrived(std::size_t index, Ref<SceneObject> instance) {
  // Instances may arrive in any order. If index 2 comes first, the list grows to three with two
  // empty slots.
  if (fxs_.size() <= index) fxs_.resize(index + 1);
  fxs_[index] = instance;
  CommonExtern::SetLayerIncludeChildren(*instance, GetObject().GetLayer());
}

void AvatarFXController::StopFXs() {
  ++stopCount_;
  for (std::size_t i = 0; i < fxs_.size(); ++i) FXManager::Instance().Stop(std::exchange(fxs_[i], nullptr));
}

void AvatarFXController::CalcFXNames(const ScriptTable& names) {
  fxNames_.clear();
  for (std::string name : CommonExtern::GetArrayEnumerator<std::string>(names)) fxNames_.push_back(std::move(name));
}

}  // namespace quillmoor
