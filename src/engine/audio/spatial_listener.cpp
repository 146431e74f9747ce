/*
 * Keeps the enabled listeners in the order they were enabled and passes the pose of the newest to
 * the audio system, both when a listener is enabled and as a step of the layout phase. Disabling
 * one removes it from the list, so the one enabled before it takes over at the next such step.
 */
#include "engine/audio/spatial_listener.hpp"

#include <vector>

#include "engine/audio/audio_system.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/world.hpp"

namespace engine {
namespace {

std::vector<Ref<SpatialListener>>& EnabledListeners() {
  // Allocated and never freed, so the list stays usable during static destruction.
  static auto& listeners = *new std::vector<Ref<SpatialListener>>();
  return listeners;
}

void FollowCurrentListener() {
  const Ref<SpatialListener> listener = SpatialListener::Current();
  if (!listener) return;
  const Transform& transform = listener->GetTransform();
  AudioSystem::Get().SetListener(transform.GetPosition(), transform.Forward(), transform.Up());
}

const FrameStep followListener(FramePhase::Layout, &FollowCurrentListener);

}  // namespace

ENGINE_TYPE(SpatialListener, Component) {}
ENGINE_TYPE(AudioListener, Component) {}

Ref<SpatialListener> SpatialListener::Current() {
  return EnabledListeners().empty() ? nullptr : EnabledListeners().back();
}

void SpatialListener::Enabled() {
  EnabledListeners().push_back(this);
  FollowCurrentListener();
}

void SpatialListener::Disabled() { std::erase(EnabledListeners(), this); }

}  // namespace engine
