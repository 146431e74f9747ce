#pragma once

#include <string>

#include "engine/core/types/enum.hpp"
#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace engine {
class Cutscene;
}

namespace quillmoor {

/// Has the `CutsceneManager` play a cutscene whenever an event is raised.
class CutsceneTrigger : public Component {
 public:
  enum class StartOn { LoadingCompleted, StageComplete, CutsceneEvent };

  void Created() override;
  void Destroyed() override;

  Ref<Cutscene> cutscene;  ///< By default the first on or below this object.
  StartOn startOn = StartOn::LoadingCompleted;
  std::string eventID;  ///< The text that a "CutsceneEvent" must carry.

 private:
  void OnLoadingCompleted() { PlayIf(StartOn::LoadingCompleted); }
  void OnStageComplete() { PlayIf(StartOn::StageComplete); }
  void OnCutsceneEvent(const std::string& id);
  void PlayIf(StartOn occasion);
};
ENGINE_ENUM(CutsceneTrigger::StartOn, LoadingCompleted, StageComplete, CutsceneEvent)

}  // namespace quillmoor
