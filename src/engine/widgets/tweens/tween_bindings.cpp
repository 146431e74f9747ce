/*
 * Makes the tweens and their two enums available to scripts. Playback is bound once, on `Tween`,
 * while the value tweens share a template that adds what differs by value type.
 */
#include "engine/script/binding.hpp"
#include "engine/widgets/tweens/tweens.hpp"

namespace engine {
namespace {

template <class T>
void BindValueTween(ScriptBinder& type) {
  // `T` has to derive from `ValueTween`, which supplies `Begin`. Writing "value" changes the
  // object directly and leaves the tween's progress as it is.
  type.DescribedFields().Function("Begin", &T::Begin).Property("value", &T::GetValue, &T::SetValue);
}

}  // namespace

SCRIPT_ENUM(Easing);
SCRIPT_ENUM(TweenStyle);

SCRIPT_CLASS(Tween) {
  // Writing "progress" goes through `Sample`, so it is clamped and shown at once. "isForward" has
  // no setter; the direction changes through the play functions.
  type.DescribedFields()
      .Property("isForward", &Tween::IsForward)
      .Property("progress", &Tween::GetProgress, &Tween::Sample)
      .Field("onFinished", &Tween::onFinished)
      .Function("Play", &Tween::Play)
      .Function("PlayForward", &Tween::PlayForward)
      .Function("PlayReverse", &Tween::PlayReverse)
      .Function("ResetToBeginning", &Tween::ResetToBeginning)
      .Function("SetOnFinished", &Tween::SetOnFinished)
      .Function("SetOnFinishedOnce", &Tween::SetOnFinishedOnce);
}

SCRIPT_CLASS(PositionTween) { BindValueTween<PositionTween>(type); }
SCRIPT_CLASS(RotationTween) { BindValueTween<RotationTween>(type); }
SCRIPT_CLASS(ScaleTween) { BindValueTween<ScaleTween>(type); }
SCRIPT_CLASS(AlphaTween) { BindValueTween<AlphaTween>(type); }
SCRIPT_CLASS(WidthTween) { BindValueTween<WidthTween>(type); }
SCRIPT_CLASS(HeightTween) { BindValueTween<HeightTween>(type); }

}  // namespace engine
