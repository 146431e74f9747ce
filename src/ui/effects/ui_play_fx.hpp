#pragma once

#include <memory>
#include <string>

#include "engine/core/math/geometry.hpp"
#include "engine/core/types/enum.hpp"
#include "engine/scene/component.hpp"
#include "foundation/prelude.hpp"

namespace quillmoor {

/// Plays an effect on a UI object at one moment of its life, or on an event, and stops it at another.
/// It knows only its last play: an earlier instance that is still running is left alone.
class UIPlayFX : public Component {
 public:
  enum class Conditon { None, WhenEnabled, WhenDisabled, WhenStarted, WhenDestroyed, OnEvent };

  void Play();
  /// An effect that is still loading is stopped when it arrives.
  void Stop();
  /// Acts as if that moment had come. What it stops is the play before this one.
  void Check(Conditon con);

  /// That of the last play, once it has loaded.
  Ref<SceneObject> fxInstance() const;

  void Created() override;
  void Enabled() override { Check(Conditon::WhenEnabled); }
  void FirstTick() override { Check(Conditon::WhenStarted); }
  void Disabled() override { Check(Conditon::WhenDisabled); }
  void Destroyed() override;

  std::string fxName;
  float fxDepth = 10.0f;      ///< The world z at which it plays.
  Ref<SceneObject> uiObject;  ///< By default its own.
  bool follow = false;
  Conditon startCondition = Conditon::WhenEnabled;
  Conditon stopCondition = Conditon::WhenDisabled;
  std::string eventName;  ///< For the start condition `OnEvent`.

 private:
  struct Playback;

  Plane fxPlane_;
  std::shared_ptr<Playback> last_;  ///< Shared with its load, which may outlive the component.
};
ENGINE_ENUM(UIPlayFX::Conditon, None, WhenEnabled, WhenDisabled, WhenStarted, WhenDestroyed, OnEvent)

}  // namespace quillmoor
