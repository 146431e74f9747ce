/*
 * Senses the surroundings of a machine by sound, distance, sight and speed, and answers through
 * Evaluate whether the condition holds. Apart from the speed trigger, which looks objects up by
 * tag, the triggers take their candidates from objectFinder and measure from the machine that is
 * passed in. Cached sources, a sight deadline and the last positions of tagged objects are kept
 * between evaluations, so their results depend on earlier calls. Two triggers also feed a chase:
 * one writes a SeekState's target, the other moves a tagged marker.
 */
#include "statemachine/stock/sense_triggers.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/physics/physics.hpp"
#include "statemachine/runner/ai_behaviors.hpp"
#include "statemachine/stock/stock_movement_states.hpp"

namespace quillmoor {

ENGINE_TYPE(AudioTrigger, BaseTrigger) {
  type.Field("audioCachePoint", &AudioTrigger::audioCachePoint)
      .Field("volumeTriggerLevel", &AudioTrigger::volumeTriggerLevel)
      .Field("setAudioTransformAsSeekTarget", &AudioTrigger::setAudioTransformAsSeekTarget)
      .Field("seekState", &AudioTrigger::seekState);
}

ENGINE_TYPE(DistanceTrigger, BaseTrigger) {
  type.Field("distanceThreshold", &DistanceTrigger::distanceThreshold)
      .Field("negotiationMode", &DistanceTrigger::negotiationMode);
}

ENGINE_TYPE(WithinDistanceTrigger, DistanceTrigger) {}
ENGINE_TYPE(BeyondDistanceTrigger, DistanceTrigger) {}

ENGINE_TYPE(IsObstructedFromPlayers, BaseTrigger) {
  type.Field("maximumCheckDistance", &IsObstructedFromPlayers::maximumCheckDistance);
}

ENGINE_TYPE(LineOfSightTrigger, BaseTrigger) {
  type.Field("sightTransformOverride", &LineOfSightTrigger::sightTransformOverride);
}

ENGINE_TYPE(NoPlayerInSightTrigger, BaseTrigger) {
  type.Field("triggerAfterTime", &NoPlayerInSightTrigger::triggerAfterTime);
}

ENGINE_TYPE(SpeedExceededTrigger, BaseTrigger) {
  type.Field("speedThreshold", &SpeedExceededTrigger::speedThreshold)
      .Field("speedObjectsTag", &SpeedExceededTrigger::speedObjectsTag)
      .Field("seekObjectTag", &SpeedExceededTrigger::seekObjectTag)
      .Field("maxDistanceFromAI", &SpeedExceededTrigger::maxDistanceFromAI)
      .Field("keepSeekObjectAliveDuration", &SpeedExceededTrigger::keepSeekObjectAliveDuration);
}

void AudioTrigger::Created() {
  BaseTrigger::Created();
  CollectSourcesAt(CachePoint::Awake);
}

void AudioTrigger::Init(AIBehaviors& fsm) { CollectSourcesAt(CachePoint::StateChanged); }

// Created, Init and Evaluate each call this with their own moment, and only the one that equals
// audioCachePoint refills the list. Sources that appear after that moment go unheard until the
// next refill. Without a finder the old list stays.
void AudioTrigger::CollectSourcesAt(CachePoint point) {
  if (point != audioCachePoint || !objectFinder) return;
  audioSources_.clear();
  for (const Ref<Transform>& object : objectFinder->GetTransforms()) {
    if (const auto source = object ? object->GetComponent<AudioSource>() : nullptr) audioSources_.push_back(source);
  }
}

// Keeps a running minimum, so a source must be both nearer than the best so far and audible to
// replace it. The distance test comes first and spares farther sources the sampling in IsHeard.
bool AudioTrigger::Evaluate(AIBehaviors& fsm) {
  CollectSourcesAt(CachePoint::EveryFrame);
  Ref<Transform> nearest;
  float least = Math::kInfinity;
  for (const Ref<AudioSource>& source : audioSources_) {
    // A cached source may be gone by now, since the list can be older than this evaluation.
    if (!source) continue;
    const float distance = Distance(fsm.GetTransform().GetPosition(), source->GetTransform().GetPosition());
    if (distance >= least || !IsHeard(*source, distance)) continue;
    least = distance;
    nearest = source->GetTransform();
  }
  // SeekState::Reason searches by tag only while its target is empty, so a target written here
  // takes precedence over that search.
  if (nearest && setAudioTransformAsSeekTarget && seekState) seekState->seekTarget = nearest;
  return static_cast<bool>(nearest);
}

bool AudioTrigger::IsHeard(const AudioSource& source, float distance) const {
  // Linear rolloff falls from 1 at minDistance to 0 at maxDistance: with 1 and 11, a source 6 away
  // gets 0.5. Any other rolloff gives 1 up to a distance of 2, then the inverse of distance minus
  // 1, so 0.25 at 5. The inner max keeps the divisor from reaching zero or below.
  const float attenuation = source.rolloff == SoundRolloff::Linear
                                ? 1.0f - Math::InverseLerp(source.minDistance, source.maxDistance, distance)
                                : 1.0f / std::max(distance - 1.0f, 1.0f);
  std::array<float, 64> samples;
  source.GetOutputData(samples);
  // One loud sample is enough, and abs counts negative swings too. At an attenuation of 0.5 and a
  // level of 0.01, a sample of -0.03 passes as 0.015.
  return std::ranges::any_of(samples,
                             [&](float sample) { return std::abs(sample) * attenuation > volumeTriggerLevel; });
}

bool DistanceTrigger::Evaluate(AIBehaviors& fsm) {
  const auto objects = objectFinder->GetTransforms();
  // Needed for the All mode, because all_of is true for an empty range.
  if (objects.empty()) return false;
  // A null object counts as a mismatch: Any passes over it, while in All a single one makes the
  // trigger fail.
  const auto matches = [&](Ref<Transform> object) {
    return object && Matches(Distance(fsm.GetTransform().GetPosition(), object->GetPosition()));
  };
  const DistanceNegotiation mode =
      negotiationMode == DistanceNegotiation::Default ? defaultNegotiation() : negotiationMode;
  return mode == DistanceNegotiation::All ? std::ranges::all_of(objects, matches)
                                          : std::ranges::any_of(objects, matches);
}

// One visible player within range settles the answer as false at once. Players out of range are
// ignored, and if none is left the result stays false, so being alone does not count as being
// obstructed.
bool IsObstructedFromPlayers::Evaluate(AIBehaviors& fsm) {
  const Vector3 eye = fsm.GetSightPosition();
  bool obstructed = false;
  for (const Ref<Transform>& player : objectFinder->GetTransforms()) {
    if (!player || Distance(eye, player->GetPosition()) > maximumCheckDistance) continue;
    const auto blocker = Physics::Linecast(eye, player->GetPosition(), fsm.raycastLayers);
    // The line ends at the player, so it may hit the player's own collider; a hit inside the
    // player's hierarchy therefore counts as a clear view.
    if (!blocker || blocker->collider->GetTransform().IsChildOf(*player)) return false;
    obstructed = true;
  }
  return obstructed;
}

bool LineOfSightTrigger::Evaluate(AIBehaviors& fsm) {
  return fsm.GetClosestPlayerWithinSight(objectFinder->GetTransforms(), true, sightTransformOverride).target != nullptr;
}

// A sighting clears timerStarted_, and the first evaluation without one sets the deadline; later
// ones leave it alone. With triggerAfterTime at 3 and sight lost at 10, it passes once the time is
// beyond 13.
bool NoPlayerInSightTrigger::Evaluate(AIBehaviors& fsm) {
  if (fsm.GetClosestPlayerWithinSight(objectFinder->GetTransforms()).target) return timerStarted_ = false;
  if (!std::exchange(timerStarted_, true)) triggerTime_ = Time::Now() + triggerAfterTime;
  return Time::Now() > triggerTime_;
}

// Drops positions from an earlier stay, which would otherwise be compared with the present ones
// over the wrong span of time.
void SpeedExceededTrigger::Init(AIBehaviors& fsm) {
  positions_.clear();
  previousCheckTime_ = Time::Now();
}

bool SpeedExceededTrigger::Evaluate(AIBehaviors& fsm) {
  const float elapsed = Time::Now() - previousCheckTime_;
  for (const Ref<SceneObject>& object : SceneObject::FindAllWithTag(speedObjectsTag)) {
    const Vector3 position = object->GetTransform().GetPosition();
    // An object seen for the first time has no earlier position, so it is only recorded and can be
    // judged from the next evaluation on.
    if (const auto known = positions_.find(object);
        known != positions_.end() && IsSpeeding(known->second, position, elapsed)) {
      StartTask(Mark(object->GetTransform()));
      return true;
    }
    positions_[object] = position;
  }
  previousCheckTime_ = Time::Now();
  return false;
}

// Compares distances instead of dividing by elapsed, which may be zero. At a threshold of 4 and
// 0.5 seconds, an object must have moved more than 2 units. The range is measured from the
// trigger's own transform, and a negative threshold works like its positive value.
bool SpeedExceededTrigger::IsSpeeding(Vector3 before, Vector3 position, float elapsed) const {
  return Distance(position, GetTransform().GetPosition()) <= maxDistanceFromAI &&
         Distance(before, position) > std::abs(speedThreshold) * elapsed;
}

// Runs on over many frames after Evaluate has returned, so it takes the speeder by value as a Ref.
// The delayed Destroy limits the marker's life and thereby ends the loop; if the speeder vanishes
// first, the marker stays at its last position until then.
Task<> SpeedExceededTrigger::Mark(Ref<Transform> speeder) {
  const Ref<SceneObject> marker = SceneObject::Create("Speed Seek Object");
  marker->SetTag(seekObjectTag);
  Destroy(marker, keepSeekObjectAliveDuration);
  while (marker && speeder) {
    marker->GetTransform().SetPosition(speeder->GetPosition());
    co_await NextFrame();
  }
}

}  // namespace quillmoor
