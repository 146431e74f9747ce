#include "rooms/story/cutscene_trigger.hpp"

#include "engine/animation/cutscene.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/events/messenger_events.hpp"
#include "rooms/story/cutscene_manager.hpp"

namespace quillmoor {

ENGINE_TYPE(CutsceneTrigger, Component) {
  type.Field("cutscene", &CutsceneTrigger::cutscene)
      .Field("startOn", &CutsceneTrigger::startOn)
      .Field("eventID", &CutsceneTrigger::eventID);
}

void CutsceneTrigger::Created() {
  if (!cutscene) cutscene = GetComponentInChildren<Cutscene>();
  Messenger::AddListener(MessengerEvents::LOADING_COMPLETED, this, &CutsceneTrigger::OnLoadingCompleted);
  Messenger::AddListener(MessengerEvents::ON_STAGE_COMPLETE, this, &CutsceneTrigger::OnStageComplete);
  Messenger::AddListener(MessengerEvents::CUTSCENE_EVENT, this, &CutsceneTrigger::OnCutsceneEvent);
}

void CutsceneTrigger::Destroyed() {
  Messenger::RemoveListener(MessengerEvents::LOADING_COMPLETED, this, &CutsceneTrigger::OnLoadingCompleted);
  Messenger::RemoveListener(MessengerEvents::ON_STAGE_COMPLETE, this, &CutsceneTrigger::OnStageComplete);
  Messenger::RemoveListener(MessengerEvents::CUTSCENE_EVENT, this, &CutsceneTrigger::OnCutsceneEvent);
}

void CutsceneTrigger::OnCutsceneEvent(const std::string& id) {
  if (id == eventID) PlayIf(StartOn::CutsceneEvent);
}

void CutsceneTrigger::PlayIf(StartOn occasion) {
  // A cutscene that is switched off would never end, and so hold the room for good.
  if (occasion == startOn && cutscene && cutscene->GetObject().IsActiveInHierarchy()) {
    CutsceneManager::Instance().Play(cutscene);
  }
}

}  // namespace quillmoor
