#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animated_component.hpp"
#include "engine/animation/clip_mixer.hpp"

namespace engine {

/// A state machine of clips. It changes state when told to, or by its own transitions, which test its parameters.
/// Disabling it freezes it; deactivating its object takes every layer back to its first state.
class Animator : public AnimatedComponent {
 public:
  struct State {
    std::string name;
    AssetRef<AnimationClip> clip = {};  ///< A state without one moves nothing. A clip that plays once holds its end.
    float speed = 1.0f;
  };

  /// An int, or a bool as 0 or 1.
  struct Parameter {
    std::string name;
    int value = 0;
  };

  struct Condition {
    enum class Test { IsTrue, IsFalse, Equals, NotEquals, Greater, Less };

    std::string parameter;
    Test test = Test::IsTrue;
    int value = 0;
  };

  /// The first one whose conditions all hold is taken, at most one in a frame.
  struct Transition {
    std::string from;  ///< Empty for any state but `to`.
    std::string to;
    std::vector<Condition> conditions = {};
    std::optional<float> exitTime = {};  ///< The normalised time that the state must have reached.
    float duration = 0.0f;               ///< Seconds of cross-fade.
  };

  /// Begins in its first state. Where two layers drive the same property, the later one wins.
  struct Layer {
    std::vector<State> states;
    std::vector<Transition> transitions = {};
  };

  struct StateInfo {
    std::string_view name;        ///< Empty for a layer that does not exist or has no states.
    float normalizedTime = 0.0f;  ///< In lengths of the clip; it keeps growing past 1.
    float length = 0.0f;
  };

  /// Enters the state, on the first layer that has it, from its beginning. An unknown name warns and gives false.
  bool Play(std::string_view stateName) { return CrossFade(stateName, 0.0f); }
  bool CrossFade(std::string_view stateName, float seconds);
  /// During a cross-fade, the state that is being entered.
  StateInfo GetCurrentState(int layer = 0);

  /// A parameter that has never been set is 0, or false.
  int GetInteger(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  bool GetBool(std::string_view name) const { return GetInteger(name) != 0; }
  void SetBool(std::string_view name, bool value) { SetInteger(name, value); }

  void Disabled() override;

  std::vector<Layer> layers;  ///< Not to be changed once the animator has run.
  std::vector<Parameter> parameters;
  float speed = 1.0f;

 private:
  struct RunningLayer {
    ClipMixer mixer;
    ClipState* current = nullptr;
  };

  void Animate(float deltaTime) override;
  /// Makes the layers' states on first use, and starts the layers that are in none.
  void Start();
  void Enter(RunningLayer& layer, ClipState& state, float seconds);
  bool IsDue(const Transition& transition, const StateInfo& current) const;
  bool Holds(const Condition& condition) const;

  std::vector<RunningLayer> running_;
};
ENGINE_ENUM(Animator::Condition::Test, IsTrue, IsFalse, Equals, NotEquals, Greater, Less)

}  // namespace engine
