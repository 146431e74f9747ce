/*
 * Runs a state machine of clips, with one mixer for each layer. `Start` builds the running layers
 * from the described ones and puts idle layers into their first state; the calls that need a
 * current state go through it, so they work before the first frame. Each frame, a layer tests its
 * transitions against its current state, enters at most one new state and advances its mixer,
 * which moves the object and sends events. `layers` and `running_` are matched by index.
 */
#include "engine/animation/animator.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/types/describe.hpp"
#include "engine/scene/transform.hpp"

namespace engine {
namespace {

/// Stands in for a missing clip, so that the state still counts time, one length in a second.
Ref<AnimationClip> EmptyClip() {
  // All animators share this one clip, so settings for a single state belong in its `ClipState`,
  // not here.
  static AssetRef<AnimationClip> clip;
  if (!clip) {
    clip = MakeAsset<AnimationClip>();
    // At speed 1, an exit time of 0.5 therefore comes after half a second.
    clip->length = 1.0f;
  }
  return clip;
}

}  // namespace

void Animator::Start() {
  // Only layers not yet built are added, so later calls pass straight through, and edits to a
  // built layer's states go unnoticed.
  while (running_.size() < layers.size()) {
    const Layer& layer = layers[running_.size()];
    ClipMixer& mixer = running_.emplace_back().mixer;
    for (const State& state : layer.states) {
      // Names must be unique within a layer: `Add` reuses a state of the same name and replaces
      // its clip.
      ClipState& added = mixer.Add(state.name, state.clip ? Ref<AnimationClip>(state.clip) : EmptyClip());
      added.speed = state.speed;
      // With `Once`, the mixer would stop and rewind the state at its end while it was still the
      // layer's current one. Clamping holds the last pose and lets time run on for exit times.
      if (added.GetClip()->wrapMode == ClipWrap::Once) added.wrapMode = ClipWrap::ClampForever;
    }
  }
  for (RunningLayer& layer : running_) {
    // Also restarts layers that `Disabled` has cleared. A layer without states stays without a
    // current one.
    if (!layer.current && !layer.mixer.States().empty()) Enter(layer, *layer.mixer.States().front(), 0.0f);
  }
}

void Animator::Enter(RunningLayer& layer, ClipState& state, float seconds) {
  layer.current = &state;
  layer.mixer.FadeTo(state, seconds, GetTransform());
  // A state that plays backwards begins at its end. Entering the state that is already current
  // rewinds it, as both are the same `ClipState`.
  state.time = state.speed < 0.0f ? state.GetLength() : 0.0f;
}

bool Animator::CrossFade(std::string_view stateName, float seconds) {
  Start();
  for (RunningLayer& layer : running_) {
    if (ClipState* state = layer.mixer.Find(stateName)) {
      Enter(layer, *state, seconds);
      return true;
    }
  }
  Log::Warning("The animator of {0} has no state named \"{1}\"", GetName(), stateName);
  return false;
}

Animator::StateInfo Animator::GetCurrentState(int layer) {
  Start();
  const ClipState* state = layer >= 0 && layer < std::ssize(running_) ? running_[layer].current : nullptr;
  if (!state) return {};
  // A clip of no length has no fraction to give, so its progress is set to 1.
  const float progress = state->GetLength() > 0.0f ? state->GetNormalizedTime() : 1.0f;
  // Progress is counted in the direction of play: at speed -1, a 2-second clip standing at 0.5 is
  // 0.75 done.
  return {state->GetName(), state->speed < 0.0f ? 1.0f - progress : progress, state->GetLength()};
}

int Animator::GetInteger(std::string_view name) const {
  const auto found = std::ranges::find(parameters, name, &Parameter::name);
  return found == parameters.end() ? 0 : found->value;
}

void Animator::SetInteger(std::string_view name, int value) {
  if (const auto found = std::ranges::find(parameters, name, &Parameter::name); found != parameters.end()) {
    found->value = value;
  } else {
    parameters.push_back({std::string(name), value});
  }
}

void Animator::Disabled() {
  // Still enabled here means that the object was deactivated, so the layers are reset. If the
  // component itself was switched off, everything is kept for it to resume.
  if (!IsEnabled()) return;
  for (RunningLayer& layer : running_) {
    layer.mixer.StopAll();
    layer.current = nullptr;
  }
}

void Animator::Animate(float deltaTime) {
  // Advancing a layer can run game code, which may switch this animator off, so that is asked
  // again before each layer.
  for (int index = 0; index < std::ssize(layers) && IsActiveAndEnabled(); ++index) {
    // This must come before the next line, because it makes sure that `running_` has the layer.
    const StateInfo current = GetCurrentState(index);
    RunningLayer& layer = running_[index];
    for (const Transition& transition : layers[index].transitions) {
      ClipState* next = IsDue(transition, current) ? layer.mixer.Find(transition.to) : nullptr;
      // A transition to an unknown state is passed over, and later ones still get their chance.
      if (!next) continue;
      Enter(layer, *next, transition.duration);
      break;
    }
    // A negative speed counts as 0. The state just entered already moves in this frame.
    layer.mixer.Advance(deltaTime * std::max(speed, 0.0f), GetTransform(), ClipWrap::ClampForever);
  }
}

bool Animator::IsDue(const Transition& transition, const StateInfo& current) const {
  // With an empty `from`, the current state is not entered again, which would otherwise restart it
  // every frame. A named `from` may equal `to`.
  if (transition.from.empty() ? transition.to == current.name : transition.from != current.name) return false;
  if (transition.exitTime && current.normalizedTime < *transition.exitTime) return false;
  // An empty list holds, so a transition with neither conditions nor exit time is due at once.
  return std::ranges::all_of(transition.conditions, [this](const Condition& condition) { return Holds(condition); });
}

bool Animator::Holds(const Condition& condition) const {
  // A parameter that was never set reads as 0, so `IsFalse` holds for it.
  const int value = GetInteger(condition.parameter);
  switch (condition.test) {
    using enum Condition::Test;
    case IsTrue: return value != 0;
    case IsFalse: return value == 0;
    case Equals: return value == condition.value;
    case NotEquals: return value != condition.value;
    case Greater: return value > condition.value;
    case Less: return value < condition.value;
  }
  return false;
}

ENGINE_RECORD(Animator::State) {
  using State = Animator::State;
  type.Field("name", &State::name).Field("clip", &State::clip).Field("speed", &State::speed);
}

ENGINE_RECORD(Animator::Parameter) {
  type.Field("name", &Animator::Parameter::name).Field("value", &Animator::Parameter::value);
}

ENGINE_RECORD(Animator::Condition) {
  using Condition = Animator::Condition;
  type.Field("parameter", &Condition::parameter).Field("test", &Condition::test).Field("value", &Condition::value);
}

ENGINE_RECORD(Animator::Transition) {
  using Transition = Animator::Transition;
  type.Field("from", &Transition::from)
      .Field("to", &Transition::to)
      .Field("conditions", &Transition::conditions)
      .Field("exitTime", &Transition::exitTime)
      .Field("duration", &Transition::duration);
}

ENGINE_RECORD(Animator::Layer) {
  type.Field("states", &Animator::Layer::states).Field("transitions", &Animator::Layer::transitions);
}

// The running layers are not described here; `Start` makes them from these fields.
ENGINE_TYPE(Animator, AnimatedComponent) {
  type.Field("layers", &Animator::layers).Field("parameters", &Animator::parameters).Field("speed", &Animator::speed);
}

}  // namespace engine
