/*
 * Collects the enabled actions below the object as cues, sorts them by start time and drives each
 * from Waiting through Running to Over. Actions may stop or restart the cutscene from inside their
 * callbacks, so progress is recorded before each call and a changed run_ tells the loop to give
 * up.
 */
#include "engine/animation/cutscene.hpp"

#include <algorithm>

#include "engine/animation/clip_player.hpp"
#include "engine/core/contain.hpp"
#include "engine/core/stable_sort.hpp"
#include "engine/core/time.hpp"
#include "engine/core/types/describe.hpp"

namespace engine {

void Cutscene::Play() {
  if (std::exchange(playing_, true)) return;
  time_ = 0.0f;
  float lastEnd = 0.0f;
  for (const auto& action : GetComponentsInChildren<TimelineAction>()) {
    if (!action->IsEnabled()) continue;
    cues_.push_back({action});
    lastEnd = std::max(lastEnd, action->startTime + action->duration);
  }
  StableSort(cues_, [](const Cue& cue) { return cue.action->startTime; });
  // Without a set duration, actions of 0 + 2 and 1.5 + 3 seconds give an end of 4.5.
  endTime_ = duration > 0.0f ? duration : lastEnd;
}

void Cutscene::Stop() {
  if (!std::exchange(playing_, false)) return;
  ++run_;
  // The list is moved out first, so a Play from inside an action's Stop fills a new one without
  // disturbing this loop.
  for (const Cue& cue : std::exchange(cues_, {})) {
    if (cue.action && cue.progress == Progress::Running) Contain([&] { cue.action->Stop(); });
  }
  finished();
}

void Cutscene::Tick() {
  if (!playing_) return;
  const float deltaTime = Time::Delta();
  // Clamping still lets an action that ends exactly at endTime_ get its End below, before Stop.
  time_ = std::min(time_ + deltaTime, endTime_);
  for (std::size_t index = 0; index < cues_.size(); ++index) {
    if (!Run(index, deltaTime)) return;
  }
  if (time_ >= endTime_) Stop();
}

bool Cutscene::Run(std::size_t index, float deltaTime) {
  // A copy, since a callback may empty or refill cues_.
  const auto [action, progress] = cues_[index];
  if (!action || progress == Progress::Over || time_ < action->startTime) return true;

  const unsigned run = run_;
  const auto goesOn = [&] { return run_ == run && action; };
  if (progress == Progress::Waiting) {
    // Set before Trigger, so that a cutscene stopped from inside it still sends this action its
    // Stop.
    cues_[index].progress = Progress::Running;
    Contain([&] { action->Trigger(); });
  }
  // A long frame can do everything at once: with start 1 and duration 0.5, a step from 0.9 to 1.8
  // triggers, updates with 0.5 and ends.
  if (goesOn()) Contain([&] { action->UpdateTime(std::min(time_ - action->startTime, action->duration), deltaTime); });
  if (goesOn() && time_ >= action->startTime + action->duration) {
    cues_[index].progress = Progress::Over;
    Contain([&] { action->End(); });
  }
  return run_ == run;
}

void PlayClipAction::Trigger() {
  if (!player) return;
  // Rewinds first, because Play lets a clip that is already playing go on where it is.
  player->Stop(clipName);
  player->Play(clipName);
}

void PlayClipAction::Stop() {
  if (player) player->Stop(clipName);
}

void ShowObjectAction::Show(bool shown) {
  if (target) target->SetActive(shown);
}

ENGINE_TYPE(Cutscene, Component) { type.Field("duration", &Cutscene::duration); }

ENGINE_TYPE(TimelineAction, Component) {
  type.Field("startTime", &TimelineAction::startTime).Field("duration", &TimelineAction::duration);
}

ENGINE_TYPE(PlayClipAction, TimelineAction) {
  type.Field("player", &PlayClipAction::player).Field("clipName", &PlayClipAction::clipName);
}

ENGINE_TYPE(ShowObjectAction, TimelineAction) { type.Field("target", &ShowObjectAction::target); }

}  // namespace engine
