#pragma once

#include <string>
#include <vector>

#include "engine/core/event.hpp"
#include "engine/scene/component.hpp"

namespace engine {

class ClipPlayer;

/// Something that happens for a stretch of a cutscene. It sits on the cutscene's object or on an active one below.
/// Each `Trigger` is followed by exactly one `End` or `Stop`.
class TimelineAction : public Component {
 public:
  /// The timeline has reached `startTime`.
  virtual void Trigger() {}
  /// In every frame from the trigger to the end. `time` counts from `startTime` up to `duration`.
  virtual void UpdateTime(float time, float deltaTime) {}
  /// Its duration is over.
  virtual void End() {}
  /// The cutscene has stopped before that.
  virtual void Stop() {}

  float startTime = 0.0f;
  float duration = 0.0f;
};

/// Runs the timeline actions below it, in game time.
class Cutscene : public Component {
 public:
  /// The tag of its object, which names the cutscene to the game.
  const std::string& GetTag() const { return GetObject().GetTag(); }

  /// Starts from the beginning with its next update; nothing while it is playing.
  void Play();
  /// Stops the running actions and raises `finished` before it returns; nothing unless it is playing.
  void Stop();

  bool IsPlaying() const { return playing_; }
  float GetTime() const { return time_; }

  void Tick() override;
  /// Stops, so that nobody waits for ever on a cutscene that has been switched off or destroyed.
  void Disabled() override { Stop(); }

  float duration = 0.0f;  ///< Seconds. At 0 it lasts until its last action has ended.
  /// Raised once for each run, however that ends, and never inside `Play`.
  Event<> finished;

 private:
  enum class Progress { Waiting, Running, Over };

  struct Cue {
    Ref<TimelineAction> action;
    Progress progress = Progress::Waiting;
  };

  /// Gives false when an action has stopped this run.
  bool Run(std::size_t index, float deltaTime);

  std::vector<Cue> cues_;
  float time_ = 0.0f;
  float endTime_ = 0.0f;
  unsigned run_ = 0;  ///< Counts the stops.
  bool playing_ = false;
};

/// Plays a clip, which is how a cutscene moves its cameras and actors. Stopping the cutscene stops the clip.
class PlayClipAction : public TimelineAction {
 public:
  void Trigger() override;
  void Stop() override;

  Ref<ClipPlayer> player;
  std::string clipName;
};

/// Keeps an object active for its duration.
class ShowObjectAction : public TimelineAction {
 public:
  void Trigger() override { Show(true); }
  void End() override { Show(false); }
  void Stop() override { Show(false); }

  Ref<SceneObject> target;

 private:
  void Show(bool shown);
};

}  // namespace engine
