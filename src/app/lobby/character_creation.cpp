/*
 * Moves the camera root from its present pose to that of a child object whose name arrives in a
 * messenger event. The event handler records both ends and restarts the clock; the ticks then
 * advance the time and set a pose between the two until the duration is reached.
 */
#include "app/lobby/character_creation.hpp"

#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"
#include "foundation/events/messenger.hpp"
#include "foundation/events/messenger_events.hpp"
#include "foundation/util/hierarchy_util.hpp"

namespace quillmoor {

using MessengerEvents::ON_CHARACTER_CREATION_LOOK_POS;

ENGINE_TYPE(CharacterCreation, Component) {
  type.Field("cameraRoot", &CharacterCreation::cameraRoot)
      .Field("duration", &CharacterCreation::duration)
      .Field("positionCurve", &CharacterCreation::positionCurve)
      .Field("rotationCurve", &CharacterCreation::rotationCurve);
}

void CharacterCreation::Created() {
  Messenger::AddListener(ON_CHARACTER_CREATION_LOOK_POS, this, &CharacterCreation::OnCharacterCreationLookPos);
}

void CharacterCreation::Tick() {
  if (!cameraRoot || !isChanging_) return;
  time_ += Time::Delta();
  // The flag is cleared before the last step, so that step uses exactly 1 however far the frame
  // overshot. With a duration of 1 and a time of 1.02 the division is skipped, as it is for a
  // duration of 0.
  isChanging_ = time_ < duration;
  Interpolate(isChanging_ ? time_ / duration : 1.0f);
}

void CharacterCreation::Destroyed() {
  Messenger::RemoveListener(ON_CHARACTER_CREATION_LOOK_POS, this, &CharacterCreation::OnCharacterCreationLookPos);
}

void CharacterCreation::OnCharacterCreationLookPos(const std::string& modelName) {
  const Ref<SceneObject> viewpoint = CommonExtern::FindChild(&GetObject(), modelName, /*activeOnly=*/false);
  if (!viewpoint || !cameraRoot) return;
  // The start is read afresh from the camera, so a request in mid-glide sets out from wherever the
  // camera has got to.
  from_ = PointInfo::From(*cameraRoot);
  to_ = PointInfo::From(viewpoint->GetTransform());
  time_ = 0.0f;
  isChanging_ = true;
}

void CharacterCreation::Interpolate(float t) const {
  cameraRoot->SetPose(Lerp(from_.pos, to_.pos, positionCurve.Evaluate(t)),
                      Lerp(from_.rot, to_.rot, rotationCurve.Evaluate(t)));
}

}  // namespace quillmoor
